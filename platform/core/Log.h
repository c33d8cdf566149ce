#pragma once
// Debug log lines. Every line goes into an in-memory journal that tests and the automation driver
// read back (the last 10,000 to 20,000 lines: it never grows past that; a run without a script
// keeps none), into the log file when one is kept, and to standard error as far as the echo says
// (errors only unless told otherwise: --verbose echoes everything, tests nothing). A line may
// come in two pieces, joined only where it is kept, so that a line written to the file alone
// allocates nothing.
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void info(std::string_view text, std::string_view more = {}) { write(LogLevel::Info, text, more); }
    static void warning(std::string_view text, std::string_view more = {}) { write(LogLevel::Warning, text, more); }
    static void error(std::string_view text, std::string_view more = {}) { write(LogLevel::Error, text, more); }
    static void write(LogLevel level, std::string_view text, std::string_view more = {});

    // Lines written since the last call (the journal is emptied).
    static std::vector<LogLine> take();
    // Lines written since the last `take`, left in place.
    static const std::vector<LogLine>& peek();
    static void clear();
    // Whether lines go into the journal (the default); the game without a script has no reader.
    static void keepJournal(bool keep);
    enum class Echo { All, Errors, None };
    // Errors is the default.
    static void setEcho(Echo echo);
    static void setEcho(bool echo) { setEcho(echo ? Echo::All : Echo::None); }
    // Also writes every line to this file, emptied first; false when it cannot be opened.
    static bool keepIn(const std::string& path);
};

}  // namespace rt
