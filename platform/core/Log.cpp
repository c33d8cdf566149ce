#include "platform/core/Log.h"

#include <cstdio>

namespace rt {
namespace {
struct Journal {
    std::vector<LogLine> lines;
    bool echo = true;
};
Journal& journal() {
    static Journal j;
    return j;
}
const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    default: return "";
    }
}
}  // namespace

// A game that runs for hours keeps its recent lines only.
constexpr size_t kKeptLines = 10000;

void Log::write(LogLevel level, const std::string& text) {
    auto& j = journal();
    if (j.lines.size() >= 2 * kKeptLines) j.lines.erase(j.lines.begin(), j.lines.end() - kKeptLines);
    j.lines.push_back({level, text});
    if (j.echo) std::fprintf(stderr, "%s%s\n", prefix(level), text.c_str());
}

std::vector<LogLine> Log::take() {
    std::vector<LogLine> out;
    out.swap(journal().lines);
    return out;
}

const std::vector<LogLine>& Log::peek() { return journal().lines; }
void Log::clear() { journal().lines.clear(); }
void Log::setEcho(bool echo) { journal().echo = echo; }

}  // namespace rt
