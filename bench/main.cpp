// The benchmark program: the usual console output, then one table of each measured time against
// its baseline from this same run. Defaults keep a whole run well under a minute; any flag given
// on the command line overrides them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/RatioReport.h"

namespace bench {
namespace {
std::vector<RatioRow>& rows() {
    static std::vector<RatioRow> all;
    return all;
}
}  // namespace

bool addRatio(RatioRow row) {
    rows().push_back(std::move(row));
    return true;
}

const std::vector<RatioRow>& ratioRows() { return rows(); }

}  // namespace bench

namespace {

std::string formatSeconds(double seconds) {
    char text[32];
    if (seconds >= 1e-3) std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
    else std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    return text;
}

// Keeps the median of each benchmark's repetitions (or its only run) and prints the ratio table
// once every benchmark has run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (median || single) seconds_[run.run_name.str()] = secondsPerIteration(run);
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-44s %12s %12s %8s %6s\n", "ratio (median of repetitions)", "time", "baseline", "ratio",
                    "goal");
        for (const bench::RatioRow& row : bench::ratioRows()) printRow(row);
    }

private:
    static double secondsPerIteration(const Run& run) {
        return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }

    const double* find(const std::string& name) const {
        auto it = seconds_.find(name);
        return it == seconds_.end() ? nullptr : &it->second;
    }

    void printRow(const bench::RatioRow& row) const {
        const double* measured = find(row.measured);
        const double* baseline = find(row.baseline);
        const double* subtracted = row.subtracted.empty() ? nullptr : find(row.subtracted);
        if (!measured || !baseline || (!row.subtracted.empty() && !subtracted)) {
            std::printf("%-44s %12s\n", row.label.c_str(), "not run");
            return;
        }
        const double time = *measured - (subtracted ? *subtracted : 0.0);
        const double ratio = time / *baseline;
        std::printf("%-44s %12s %12s %7.2fx %5.2fx %s\n", row.label.c_str(), formatSeconds(time).c_str(),
                    formatSeconds(*baseline).c_str(), ratio, row.goal, ratio <= row.goal ? "met" : "MISSED");
    }

    std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
    // Defaults first, so that the same flags given on the command line win.
    std::vector<std::string> defaults{"--benchmark_min_time=0.1", "--benchmark_repetitions=5",
                                      "--benchmark_report_aggregates_only=true"};
    std::vector<char*> args{argv[0]};
    for (std::string& flag : defaults) args.push_back(flag.data());
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
