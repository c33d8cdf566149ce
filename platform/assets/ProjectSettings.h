#pragma once
// Project-wide names from assets/project.json: the first scene, the tags, the named layers and
// the scenes whose file is not named after them.
#include <map>
#include <string>
#include <vector>

namespace rt {

class ProjectSettings {
public:
    // Reads <assetsDir>/project.json; a missing or bad file logs one error and keeps the defaults.
    static ProjectSettings load(const std::string& assetsDir);

    const std::string& firstScene() const { return firstScene_; }
    // The assets folder the settings were read from.
    const std::string& root() const { return root_; }
    bool hasTag(const std::string& tag) const;
    // The layer's number, or -1 when no layer has that name.
    int layer(const std::string& name) const;
    std::string layerName(int layer) const;
    const std::vector<std::string>& tags() const { return tags_; }
    // The file under scenes/ (without ".json") that holds a scene: its own name unless
    // "sceneFiles" maps it to another, as for names that differ only in case, which cannot both
    // be file names on a case-insensitive file system. Empty for a name that is another scene's
    // mapped file: that file is reached only by its scene's name.
    std::string sceneFile(const std::string& scene) const;
    // The scene a file under scenes/ holds: the reverse of sceneFile.
    std::string sceneOfFile(const std::string& file) const;

private:
    std::string root_;
    std::string firstScene_ = "MainMenu";
    std::vector<std::string> tags_{"Untagged"};
    std::vector<std::string> layers_{"Default"};
    std::map<std::string, std::string> sceneFiles_;
};

}  // namespace rt
