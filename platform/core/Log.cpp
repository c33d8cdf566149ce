/*
 * Sends each log line to up to three places: the in-memory journal, a log file and standard error.
 * One shared Journal holds the lines and the settings, so a change of echo, journal or file
 * applies from the next write on.
 */
#include "platform/core/Log.h"

#include "platform/core/OwnerOnlyFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace rt {
namespace {
struct Journal {
    std::vector<LogLine> lines;
    bool kept = true;
    Log::Echo echo = Log::Echo::Errors;
    std::ofstream file;
};
// Built on first use, so a line logged during static initialisation finds it ready.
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

void Log::write(LogLevel level, std::string_view text, std::string_view more) {
    auto& j = journal();
    if (j.kept) {
        // Trimming in blocks avoids shifting the vector on every write: at 20,000 lines the oldest
        // 10,000 go, and this line becomes number 10,001.
        if (j.lines.size() >= 2 * kKeptLines) j.lines.erase(j.lines.begin(), j.lines.end() - kKeptLines);
        std::string line(text);
        line += more;
        j.lines.push_back({level, std::move(line)});
    }
    // Whole lines, should the game crash.
    if (j.file.is_open()) j.file << prefix(level) << text << more << std::endl;
    if (j.echo == Echo::All || (j.echo == Echo::Errors && level == LogLevel::Error)) {
        // The precision arguments bound each piece, because a string_view need not end in a null
        // character.
        std::fprintf(stderr, "%s%.*s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data(),
                     static_cast<int>(more.size()), more.data());
    }
}

std::vector<LogLine> Log::take() {
    std::vector<LogLine> out;
    out.swap(journal().lines);
    return out;
}

// This is the live vector, not a copy: a later write, take or clear changes what the caller sees
// and can invalidate its iterators.
const std::vector<LogLine>& Log::peek() { return journal().lines; }
void Log::clear() { journal().lines.clear(); }
void Log::setEcho(Echo echo) { journal().echo = echo; }
void Log::keepJournal(bool keep) { journal().kept = keep; }

// The previous file is closed first, so after a failure no log file is kept, not even the old one.
bool Log::keepIn(const std::string& path) {
    auto& file = journal().file;
    if (file.is_open()) file.close();
    // Owner-only, as everything the game writes: made here, so that the stream opens it as it is.
    const int fd = openOwnerOnlyFile(path, O_WRONLY | O_TRUNC);
    if (fd < 0) return false;
    ::close(fd);
    file.open(path, std::ios::out | std::ios::trunc);
    return file.is_open();
}

}  // namespace rt
