// Each class registers its own cross-scene state in its description, so a class-wide field added
// to game code and not registered there is state the automation driver, the replays and the
// tests' reset cannot reach: this reads the game's headers for such fields.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ToolRun.h"
#include "platform/core/StaticFields.h"

namespace {

namespace fs = std::filesystem;

const char* const kGameFolders[] = {"audio", "cameras", "level",    "persistence",
                                    "props", "screens", "services", "vehicles"};

struct ClassWideField {
    std::string owner;  // the class that declares it
    bool ownerIsTemplate;
    std::string name;
};

std::vector<std::string> gameHeaders() {
    std::vector<std::string> texts;
    for (const char* folder : kGameFolders) {
        for (const auto& entry : fs::recursive_directory_iterator(sourceRoot() / folder)) {
            if (entry.path().extension() != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            texts.push_back(text.str());
        }
    }
    return texts;
}

// `static inline` fields of the classes declared at the top of a header (a mutex guards state;
// it is none itself).
std::vector<ClassWideField> classWideFields(const std::string& header) {
    static const std::regex classHead(R"(^(class|struct)\s+(\w+)[^;]*$)");
    static const std::regex field(R"(^\s+static\s+inline\s+([^=;{]+?)\s+(\w+)\s*(=|;|\{))");
    std::vector<ClassWideField> found;
    std::string owner;
    bool ownerIsTemplate = false;
    std::istringstream lines(header);
    std::string previous, line;
    for (; std::getline(lines, line); previous = line) {
        std::smatch m;
        if (std::regex_search(line, m, classHead)) {
            owner = m[2];
            ownerIsTemplate = previous.rfind("template", 0) == 0;
        } else if (!owner.empty() && std::regex_search(line, m, field)) {
            const std::string type = m[1];
            if (type.find("constexpr") == std::string::npos && type.find("mutex") == std::string::npos)
                found.push_back({owner, ownerIsTemplate, m[2]});
        }
    }
    return found;
}

// The classes deriving from `base<Themselves>`, whose own copies of the base's fields they are.
std::vector<std::string> derivedOf(const std::string& base, const std::vector<std::string>& headers) {
    const std::regex derived("class\\s+(\\w+)\\s*(final\\s*)?:\\s*public\\s+" + base + "<(\\w+)>");
    std::vector<std::string> names;
    for (const std::string& header : headers) {
        for (std::sregex_iterator it(header.begin(), header.end(), derived), end; it != end; ++it)
            if ((*it)[1] == (*it)[3]) names.push_back((*it)[1]);
    }
    return names;
}

TEST(ClassWideFields, AreAllCrossSceneStateReachableByName) {
    const std::vector<std::string> headers = gameHeaders();
    std::set<std::string> expected;
    for (const std::string& header : headers) {
        for (const ClassWideField& f : classWideFields(header)) {
            if (!f.ownerIsTemplate) {
                expected.insert(f.owner + "." + f.name);
                continue;
            }
            for (const std::string& owner : derivedOf(f.owner, headers)) expected.insert(owner + "." + f.name);
        }
    }
    // The walk read the headers: a field that was once left out, and one of a template base.
    ASSERT_TRUE(expected.count("BodyTriggerFail.instance"));
    ASSERT_TRUE(expected.count("GameManager._instance"));
    for (const std::string& name : expected)
        EXPECT_TRUE(rt::StaticFields::get(name).has_value()) << name << " is not registered in its class's description";
}

}  // namespace
