#pragma once
// Assets loaded by path and shared: every user of a material holds the same object, so a texture
// swap shows on all of them at once. Paths are relative to the assets folder and name the kind's
// folder: "materials/Sky1" is assets/materials/Sky1.json. Resources ("loaded by path" from code)
// live under assets/resources/. A bad or missing asset is logged and refused, never fatal.
#include <map>
#include <memory>
#include <string>

#include "platform/assets/ProjectSettings.h"

namespace rt {

class Material;
class Texture;
class AudioClip;
class Template;
class FontFace;

class Assets {
public:
    explicit Assets(std::string root);
    const std::string& root() const { return root_; }
    const ProjectSettings& project() const { return project_; }

    // nullptr with a message in `error` when the asset cannot be had. Loaded once, then shared.
    template <class A>
    std::shared_ptr<A> get(const std::string& path, std::string* error = nullptr);
    // Same, under the resources folder; a failure is logged.
    template <class A>
    std::shared_ptr<A> resource(const std::string& path) {
        std::string error;
        auto found = get<A>("resources/" + path, &error);
        if (!found) logRefused(error);
        return found;
    }

    // The file for an asset path: the path itself when it names a file, else the first of the
    // kind's extensions that exists; empty when there is none.
    std::string fileFor(const std::string& path, std::initializer_list<const char*> extensions) const;

private:
    // Reads the asset's file; one specialisation per kind of asset, in Assets.cpp.
    template <class A>
    std::shared_ptr<A> load(const std::string& path, std::string& error);
    std::string missing(const char* kind, const std::string& path, const char* extension) const;
    static void logRefused(const std::string& error);
    std::string root_;
    ProjectSettings project_;
    std::map<std::string, std::shared_ptr<void>> cache_;
};

extern template std::shared_ptr<Texture> Assets::get<Texture>(const std::string& path, std::string* error);
extern template std::shared_ptr<AudioClip> Assets::get<AudioClip>(const std::string& path, std::string* error);
extern template std::shared_ptr<Material> Assets::get<Material>(const std::string& path, std::string* error);
extern template std::shared_ptr<Template> Assets::get<Template>(const std::string& path, std::string* error);
extern template std::shared_ptr<FontFace> Assets::get<FontFace>(const std::string& path, std::string* error);

// Whether `path` names something inside the assets folder: relative, and no ".." on the way.
bool isAssetPath(const std::string& path);

// The assets folder of this build (STUNTGAME_ASSETS env var, else the source tree's assets/).
std::string defaultAssetsDir();

}  // namespace rt
