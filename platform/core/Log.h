#pragma once
// Debug log lines. Every line goes into an in-memory journal that tests and the automation driver
// read back (the last 10,000 to 20,000 lines: it never grows past that), into the log file when
// one is kept, and to standard error as far as the echo says (a player's run echoes errors only;
// --verbose everything; tests nothing).
#include <string>
#include <vector>

namespace rt {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void info(const std::string& text) { write(LogLevel::Info, text); }
    static void warning(const std::string& text) { write(LogLevel::Warning, text); }
    static void error(const std::string& text) { write(LogLevel::Error, text); }
    static void write(LogLevel level, const std::string& text);

    // Lines written since the last call (the journal is emptied).
    static std::vector<LogLine> take();
    // Lines written since the last `take`, left in place.
    static const std::vector<LogLine>& peek();
    static void clear();
    enum class Echo { All, Errors, None };
    static void setEcho(Echo echo);
    // All (the default) or None.
    static void setEcho(bool echo) { setEcho(echo ? Echo::All : Echo::None); }
    // Also writes every line to this file, emptied first; false when it cannot be opened.
    static bool keepIn(const std::string& path);
};

}  // namespace rt
