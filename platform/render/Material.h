#pragma once
// A material: a colour and named textures ("_MainTex" is the main one). Materials are shared
// assets: changing one shows on every renderer that uses it.
#include <map>
#include <memory>
#include <string>

#include "platform/math/Math.h"

namespace rt {

class Texture;

class Material {
public:
    explicit Material(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }

    Color color;
    std::string shader = "standard";  // "standard", "unlit" or "skybox"
    // Metres of the world one repeat of the main texture covers, laid on each face by its
    // object's size; 0: the mesh's own texture coordinates, stretched over the face.
    float tile = 0.0f;

    void setTexture(const std::string& property, std::shared_ptr<Texture> texture) {
        textures_[property] = std::move(texture);
    }
    std::shared_ptr<Texture> texture(const std::string& property) const {
        auto it = textures_.find(property);
        return it == textures_.end() ? nullptr : it->second;
    }
    std::shared_ptr<Texture> mainTexture() const { return texture("_MainTex"); }
    void setMainTexture(std::shared_ptr<Texture> t) { setTexture("_MainTex", std::move(t)); }

private:
    std::string path_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace rt
