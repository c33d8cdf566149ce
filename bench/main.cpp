// The benchmark program: the usual console output, then one table of each measured time against
// its baseline from this same run and one of the figures the benchmarks counted. Defaults keep a
// whole run to a few minutes; any flag given on the command line overrides them. --report=FILE
// also writes both tables into FILE, between its two marker lines (the rest of the file is left
// as it is).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/PeakMemory.h"
#include "bench/RatioReport.h"
#include "platform/assets/ProjectSettings.h"
#include "platform/assets/SceneFile.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"

namespace bench {
namespace {
std::vector<RatioRow>& rows() {
    static std::vector<RatioRow> all;
    return all;
}
std::vector<FigureRow>& figures() {
    static std::vector<FigureRow> all;
    return all;
}
}  // namespace

bool addRatio(RatioRow row) {
    rows().push_back(std::move(row));
    return true;
}

bool addFigure(FigureRow row) {
    figures().push_back(std::move(row));
    return true;
}

const std::vector<RatioRow>& ratioRows() { return rows(); }
const std::vector<FigureRow>& figureRows() { return figures(); }

std::vector<std::string> shippedScenes() { return rt::sceneNames(rt::ProjectSettings::load(rt::defaultAssetsDir())); }

}  // namespace bench

namespace {

std::string formatSeconds(double seconds) {
    char text[32];
    if (seconds >= 1e-3) std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
    else std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    return text;
}

std::string formatNumber(double value, const std::string& unit) {
    char text[48];
    const bool whole = value >= 100 || value == static_cast<double>(static_cast<long>(value));
    std::snprintf(text, sizeof text, whole ? "%.0f%s%s" : "%.2f%s%s", value, unit.empty() ? "" : " ", unit.c_str());
    return text;
}

std::string formatRatio(double ratio) {
    char text[32];
    std::snprintf(text, sizeof text, ratio >= 100 ? "%.0fx" : "%.2fx", ratio);
    return text;
}

// One line of either table, as text.
struct Line {
    std::string label, ours, baseline, ratio, goal, verdict;
};

Line notRun(const std::string& label) { return {label, "not run", "", "", "", ""}; }

std::string verdict(double value, double goal, bool goalIsMinimum) {
    return (goalIsMinimum ? value >= goal : value <= goal) ? "met" : "MISSED";
}

// Keeps the median of each benchmark's repetitions (or its only run), its time and its counters,
// and makes both tables once every benchmark has run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (!median && !single) continue;
            const std::string name = run.run_name.str();
            seconds_[name] = secondsPerIteration(run);
            for (const auto& [counter, value] : run.counters) counters_[name][counter] = value.value;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const bench::RatioRow& row : bench::ratioRows()) ratioLines_.push_back(ratioLine(row));
        for (const bench::FigureRow& row : bench::figureRows()) figureLines_.push_back(figureLine(row));
        print("ratio (median of repetitions)", "time", ratioLines_);
        print("figure", "value", figureLines_);
    }

    // The two tables in Markdown.
    std::string markdown() const {
        std::ostringstream out;
        out << "| what | ours | baseline | ratio | goal | |\n|---|---|---|---|---|---|\n";
        for (const Line& line : ratioLines_) row(out, line);
        out << "\n| figure | ours | baseline | ratio | goal | |\n|---|---|---|---|---|---|\n";
        for (const Line& line : figureLines_) row(out, line);
        return out.str();
    }

private:
    static double secondsPerIteration(const Run& run) {
        return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }

    const double* find(const std::string& name) const {
        auto it = seconds_.find(name);
        return it == seconds_.end() ? nullptr : &it->second;
    }

    const double* counter(const std::string& name, const std::string& counter) const {
        auto run = counters_.find(name);
        if (run == counters_.end()) return nullptr;
        auto it = run->second.find(counter);
        return it == run->second.end() ? nullptr : &it->second;
    }

    Line ratioLine(const bench::RatioRow& row) const {
        const double* measured = find(row.measured);
        const double* baseline = find(row.baseline);
        const double* subtracted = row.subtracted.empty() ? nullptr : find(row.subtracted);
        if (!measured || !baseline || (!row.subtracted.empty() && !subtracted)) return notRun(row.label);
        const double time = *measured - (subtracted ? *subtracted : 0.0);
        const double ratio = time / *baseline;
        return {row.label,
                formatSeconds(time),
                formatSeconds(*baseline),
                formatRatio(ratio),
                row.goal > 0 ? "<= " + formatRatio(row.goal) : "",
                row.goal > 0 ? verdict(ratio, row.goal, false) : ""};
    }

    Line figureLine(const bench::FigureRow& row) const {
        const double* value = counter(row.measured, row.counter);
        const double* baseline = row.baseline.empty() ? nullptr : counter(row.baseline, row.counter);
        if (!value || (!row.baseline.empty() && !baseline)) return notRun(row.label);
        return {row.label,
                formatNumber(*value, row.unit),
                baseline ? formatNumber(*baseline, row.unit) : "",
                baseline ? formatRatio(*value / *baseline) : "",
                row.goal ? (row.goalIsMinimum ? ">= " : "<= ") + formatNumber(*row.goal, row.unit) : "",
                row.goal ? verdict(*value, *row.goal, row.goalIsMinimum) : ""};
    }

    static void print(const char* title, const char* what, const std::vector<Line>& lines) {
        std::printf("\n%-46s %14s %14s %9s %14s\n", title, what, "baseline", "ratio", "goal");
        for (const Line& l : lines)
            std::printf("%-46s %14s %14s %9s %14s %s\n", l.label.c_str(), l.ours.c_str(), l.baseline.c_str(),
                        l.ratio.c_str(), l.goal.c_str(), l.verdict.c_str());
    }

    static void row(std::ostringstream& out, const Line& l) {
        out << "| " << l.label << " | " << l.ours << " | " << l.baseline << " | " << l.ratio << " | " << l.goal << " | "
            << l.verdict << " |\n";
    }

    std::map<std::string, double> seconds_;
    std::map<std::string, std::map<std::string, double>> counters_;
    std::vector<Line> ratioLines_, figureLines_;
};

constexpr const char* kBeginMarker = "<!-- benchmark tables: written by `make bench`, do not edit by hand -->";
constexpr const char* kEndMarker = "<!-- end of benchmark tables -->";

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string machineLine() {
    std::string model = "unknown processor";
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);) {
        if (line.rfind("model name", 0) == 0) {
            model = line.substr(line.find(':') + 2);
            break;
        }
    }
    char date[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(date, sizeof date, "%Y-%m-%d", std::gmtime(&now));
    // A shared machine's load moves the times (less so the ratios): it is said with them.
    std::string load = "unknown";
    std::ifstream("/proc/loadavg") >> load;
    return std::string("Run of ") + date + " on " + model + ", " + std::to_string(sysconf(_SC_NPROCESSORS_ONLN)) +
           " cores, load average " + load + " when it ended.\n";
}

// Puts the tables between the markers of `path`, or at its end (with the markers) when it has
// none; false when the file cannot be written.
bool writeReport(const std::string& path, const std::string& tables) {
    std::string text = readFile(path);
    const std::string section = std::string(kBeginMarker) + "\n" + machineLine() + "\n" + tables + kEndMarker;
    const size_t begin = text.find(kBeginMarker);
    const size_t end = text.find(kEndMarker);
    if (begin != std::string::npos && end != std::string::npos && end > begin)
        text.replace(begin, end + std::string(kEndMarker).size() - begin, section);
    else text += (text.empty() ? "" : "\n") + section + "\n";
    std::ofstream out(path, std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// Takes --report=FILE out of the arguments; "" when it is not there.
std::string takeReportPath(std::vector<char*>& args) {
    const std::string flag = "--report=";
    for (auto it = args.begin(); it != args.end(); ++it) {
        const std::string arg = *it;
        if (arg.rfind(flag, 0) == 0) {
            args.erase(it);
            return arg.substr(flag.size());
        }
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == bench::kPeakMemoryFlag) return bench::reportPeakMemory(argv[2]);
    // Defaults first, so that the same flags given on the command line win.
    // The repetitions of all benchmarks interleave, so both sides of a ratio share a busy machine's moments.
    std::vector<std::string> defaults{"--benchmark_min_time=0.1", "--benchmark_repetitions=5",
                                      "--benchmark_report_aggregates_only=true",
                                      "--benchmark_enable_random_interleaving=true"};
    std::vector<char*> args{argv[0]};
    for (std::string& flag : defaults) args.push_back(flag.data());
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    const std::string reportPath = takeReportPath(args);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (!reportPath.empty() && !writeReport(reportPath, reporter.markdown())) {
        std::fprintf(stderr, "cannot write the report to '%s'\n", reportPath.c_str());
        return 1;
    }
    return 0;
}
