#pragma once
// Pairs of benchmarks whose ratio the benchmark program prints after the run. The machines are
// shared and noisy, so a time means little alone; a ratio against a baseline measured in the same
// run is what a goal is set on.
#include <string>
#include <vector>

namespace bench {

struct RatioRow {
    std::string label;
    std::string measured;    // benchmark name
    std::string subtracted;  // optional benchmark whose time is taken off `measured`
    std::string baseline;    // benchmark name
    double goal;             // measured / baseline should stay at or under this
};

// Called from the benchmark files' static initialisers; returns true so it can seed a constant.
bool addRatio(RatioRow row);
const std::vector<RatioRow>& ratioRows();

}  // namespace bench
