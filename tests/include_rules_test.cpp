// The directions the tree's includes may point (docs/architecture.md): the runtime knows no game
// code, only its backends see a library's headers, game code reaches the runtime through its
// public headers, and the game's foundation folders know nothing of the folders above them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "ToolRun.h"

namespace {

namespace fs = std::filesystem;

const std::set<std::string> kFoundation = {"audio", "common", "persistence", "services"};

std::set<std::string> joined(std::initializer_list<std::set<std::string>> sets) {
    std::set<std::string> all;
    for (const auto& s : sets) all.insert(s.begin(), s.end());
    return all;
}

// The folders each folder's files may include from (besides its own). The gameplay folders go one
// way, vehicles below level and screens below cameras; level and screens still read each other.
const std::map<std::string, std::set<std::string>>& allowedFolders() {
    static const std::map<std::string, std::set<std::string>> allowed = {
        {"platform", {}},
        {"audio", {"platform"}},
        {"common", {"platform"}},
        {"persistence", {"platform"}},
        {"services", {"platform", "persistence"}},
        {"vehicles", joined({{"platform"}, kFoundation})},
        {"level", joined({{"platform", "vehicles", "screens"}, kFoundation})},
        {"screens", joined({{"platform", "vehicles", "level"}, kFoundation})},
        {"cameras", joined({{"platform", "vehicles", "level", "screens"}, kFoundation})},
        {"props", joined({{"platform", "vehicles", "level", "screens", "cameras"}, kFoundation})},
        {"app", joined({{"platform", "props", "vehicles", "level", "screens", "cameras"}, kFoundation})},
    };
    return allowed;
}

// The runtime's backends: the only files that see SDL, GL, Bullet, OpenAL or SQLite, and the
// only platform files game code may not include.
const char* const kBackends[] = {"platform/physics/bullet/", "platform/audio/openal/",      "platform/window/",
                                 "platform/render/gl/",      "platform/prefs/SqliteStore.", "platform/web/"};

bool isBackend(const std::string& path) {
    for (const char* backend : kBackends)
        if (path.rfind(backend, 0) == 0) return true;
    return false;
}

struct Include {
    std::string file;  // relative to the source root
    int line;
    std::string target;
    bool quoted;
};

std::vector<Include> includesOf(const std::string& folder) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot() / folder)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string file = entry.path().lexically_relative(sourceRoot()).generic_string();
        std::ifstream in(entry.path());
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            std::smatch m;
            if (std::regex_search(text, m, include)) found.push_back({file, line, m[2], m[1] == "\""});
        }
    }
    return found;
}

TEST(IncludeRules, FoldersIncludeOnlyTheFoldersBelowThem) {
    int seen = 0;
    for (const auto& [folder, allowed] : allowedFolders()) {
        for (const Include& inc : includesOf(folder)) {
            if (!inc.quoted) continue;
            ++seen;
            const std::string target = inc.target.substr(0, inc.target.find('/'));
            const bool inTree = fs::is_directory(sourceRoot() / target);  // not a library's folder
            const bool ownOrAllowed = !inTree || target == folder || allowed.count(target);
            EXPECT_TRUE(ownOrAllowed) << inc.file << ":" << inc.line << " includes " << inc.target << ": " << folder
                                      << "/ may not include from " << target << "/";
        }
    }
    EXPECT_GT(seen, 0);
}

TEST(IncludeRules, OnlyBackendsSeeTheLibrariesAndGameCodeNoBackend) {
    const std::regex library(R"(^(SDL|epoxy/|btBullet|Bullet|LinearMath/|AL/|sqlite3))");
    for (const auto& [folder, allowed] : allowedFolders()) {
        for (const Include& inc : includesOf(folder)) {
            if (!inc.quoted && std::regex_search(inc.target, library))
                EXPECT_TRUE(isBackend(inc.file)) << inc.file << ":" << inc.line << " includes <" << inc.target << ">";
            // app/ builds the window and picks the backends; game code only uses the runtime.
            if (inc.quoted && folder != "platform" && folder != "app")
                EXPECT_FALSE(isBackend(inc.target)) << inc.file << ":" << inc.line << " includes " << inc.target;
        }
    }
}

}  // namespace
