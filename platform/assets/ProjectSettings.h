#pragma once
// Project-wide names from assets/project.json: the first scene, the tags and the named layers.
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

private:
    std::string root_;
    std::string firstScene_ = "MainMenu";
    std::vector<std::string> tags_{"Untagged"};
    std::vector<std::string> layers_{"Default"};
};

}  // namespace rt
