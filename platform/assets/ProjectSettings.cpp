/*
 * Loads the project's names once and answers lookups on them, translating between scene and file
 * names and between layer names and numbers. A load yields either the file's settings or the
 * defaults, not a mixture.
 */
#include "platform/assets/ProjectSettings.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace rt {

ProjectSettings ProjectSettings::load(const std::string& assetsDir) {
    ProjectSettings settings;
    settings.root_ = assetsDir;
    const std::string file = assetsDir + "/project.json";
    std::ifstream in(file);
    if (!in) {
        Log::error(file + ": missing; using the default project settings");
        return settings;
    }
    try {
        const auto json = nlohmann::json::parse(in);
        settings.firstScene_ = json.at("firstScene").get<std::string>();
        settings.tags_ = json.at("tags").get<std::vector<std::string>>();
        settings.layers_ = json.at("layers").get<std::vector<std::string>>();
        // Layer numbers are positions in this list, so they run from 0 to at most 31.
        if (settings.layers_.size() > 32) throw std::runtime_error("more than 32 layers");
        if (json.contains("sceneFiles"))
            settings.sceneFiles_ = json.at("sceneFiles").get<std::map<std::string, std::string>>();
    } catch (const std::exception& e) {
        Log::error(file + ": " + e.what() + "; using the default project settings");
        // Starts afresh because `settings` may be half filled, for instance when "firstScene" was
        // read and "tags" then failed. The root is kept so that paths still resolve.
        ProjectSettings defaults;
        defaults.root_ = assetsDir;
        return defaults;
    }
    return settings;
}

std::string ProjectSettings::sceneFile(const std::string& scene) const {
    // With {"Level": "level_2"}, "Level" gives "level_2", "level_2" gives an empty string and
    // "Menu" gives "Menu". The scene's own mapping is tried first, so a name that is both a mapped
    // scene and another's file still resolves.
    if (const auto mapped = sceneFiles_.find(scene); mapped != sceneFiles_.end()) return mapped->second;
    const bool anotherScenesFile =
        std::any_of(sceneFiles_.begin(), sceneFiles_.end(), [&](const auto& entry) { return entry.second == scene; });
    return anotherScenesFile ? std::string() : scene;
}

std::string ProjectSettings::sceneOfFile(const std::string& file) const {
    const auto entry =
        std::find_if(sceneFiles_.begin(), sceneFiles_.end(), [&](const auto& mapped) { return mapped.second == file; });
    return entry == sceneFiles_.end() ? file : entry->first;
}

bool ProjectSettings::hasTag(const std::string& tag) const {
    return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

int ProjectSettings::layer(const std::string& name) const {
    auto it = std::find(layers_.begin(), layers_.end(), name);
    // Reordering the list in project.json renumbers the layers.
    return it == layers_.end() ? -1 : static_cast<int>(it - layers_.begin());
}

std::string ProjectSettings::layerName(int layer) const {
    return layer >= 0 && layer < static_cast<int>(layers_.size()) ? layers_[layer] : std::string();
}

}  // namespace rt
