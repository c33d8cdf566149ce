#pragma once
// Runs one of the game's generator tools (tools/*.py) from a test, as a developer would.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

struct ToolRun {
    int exitCode;
    std::string output;  // standard output and error together
};

// The source tree: assets/ and tools/ beside each other.
inline std::filesystem::path sourceRoot() { return std::filesystem::path(STUNTGAME_ASSETS_DIR).parent_path(); }

inline std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// python3 tools/<tool> <arguments>.
inline ToolRun runTool(const std::string& tool, const std::string& arguments) {
    const std::string command = "python3 " + quoted(sourceRoot() / "tools" / tool) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, "cannot start " + command};
    ToolRun run{0, ""};
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
