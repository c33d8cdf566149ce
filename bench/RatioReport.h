#pragma once
// Pairs of benchmarks whose ratio the benchmark program prints after the run. The machines are
// shared and noisy, so a time means little alone; a ratio against a baseline measured in the same
// run is what a goal is set on. Figures are counters a benchmark reports (draw calls, peak
// memory, times real time), against another benchmark's counter where there is a baseline.
// With --report=FILE the program also writes both tables into FILE (docs/performance.md).
#include <optional>
#include <string>
#include <vector>

namespace bench {

struct RatioRow {
    std::string label;
    std::string measured;    // benchmark name
    std::string subtracted;  // optional benchmark whose time is taken off `measured`
    std::string baseline;    // benchmark name
    double goal;             // measured / baseline should stay at or under this; 0: no goal
};

struct FigureRow {
    std::string label;
    std::string measured;  // benchmark name
    std::string counter;   // its counter
    std::string baseline;  // optional benchmark whose counter of the same name is the baseline
    std::string unit;
    std::optional<double> goal;
    bool goalIsMinimum;  // the figure should be at least the goal, else at most
};

// Called from the benchmark files' static initialisers; returns true so it can seed a constant.
bool addRatio(RatioRow row);
bool addFigure(FigureRow row);
const std::vector<RatioRow>& ratioRows();
const std::vector<FigureRow>& figureRows();

// The shipped scenes' names, sorted.
std::vector<std::string> shippedScenes();

}  // namespace bench
