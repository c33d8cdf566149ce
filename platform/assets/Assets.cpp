/*
 * Turns an asset path into a shared, typed object. get() looks in one cache and, on a miss, calls
 * the load() specialisation for that type, which finds the file through fileFor() and either
 * builds the object or writes a message. Materials call back into get() for their texture, so a
 * texture named by several materials comes from the same cache. Templates are parsed against the
 * project settings, which are read from the same root when the Assets object is constructed.
 */
#include "platform/assets/Assets.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "platform/assets/LoadContext.h"
#include "platform/assets/ProjectSettings.h"
#include "platform/assets/SceneFile.h"
#include "platform/assets/SpriteSheet.h"
#include "platform/assets/Template.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/render/FontFace.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// Length of a PCM WAV file in seconds; 0 when it cannot be read (the clip still plays as silence).
float wavLength(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    char header[44];
    if (!in.read(header, sizeof header) || std::string(header, 4) != "RIFF") return 0.0f;
    auto u32 = [&](int at) {
        // Each byte goes through unsigned char first, since a plain char of 0x80 or more may be
        // negative and would spread its sign over the higher bytes. Bytes 10 B1 02 00 give
        // 0x0002B110 = 176400.
        return static_cast<uint32_t>(static_cast<unsigned char>(header[at])) |
               static_cast<uint32_t>(static_cast<unsigned char>(header[at + 1])) << 8 |
               static_cast<uint32_t>(static_cast<unsigned char>(header[at + 2])) << 16 |
               static_cast<uint32_t>(static_cast<unsigned char>(header[at + 3])) << 24;
    };
    const uint32_t byteRate = u32(28);
    // Data bytes over bytes per second: 352800 / 176400 = 2 seconds. A zero rate gives 0 instead
    // of a division by zero.
    return byteRate ? static_cast<float>(u32(40)) / static_cast<float>(byteRate) : 0.0f;
}

}  // namespace

// project_ is read from root_, not from the parameter, which has been moved from by then; this
// needs root_ declared before project_ in the class.
Assets::Assets(std::string root) : root_(std::move(root)), project_(ProjectSettings::load(root_)) {}

std::string defaultAssetsDir() {
    const char* env = std::getenv("STUNTGAME_ASSETS");
    return env && *env ? env : STUNTGAME_ASSETS_DIR;
}

bool isAssetPath(const std::string& path) {
    // A leading slash must be refused because fs::path's "/" operator drops the left side when the
    // right is absolute, so root_ would be lost.
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string::npos) return false;
    for (const auto& part : fs::path(path)) {
        // Compared part by part, so "a..b/c" passes, while "a/../b" is refused even though it
        // would end inside the folder.
        if (part == "..") return false;
    }
    return true;
}

std::string Assets::fileFor(const std::string& path, std::initializer_list<const char*> extensions) const {
    if (!isAssetPath(path)) return {};
    std::error_code ignored;  // a name the file system refuses (too long, ...) names no file
    const fs::path base = fs::path(root_) / path;
    if (fs::is_regular_file(base, ignored)) return base.string();
    for (const char* ext : extensions) {
        fs::path candidate = base;
        // += appends to the name as it stands, without a separator and without replacing anything:
        // "jump.v2" becomes "jump.v2.wav".
        candidate += ext;
        if (fs::is_regular_file(candidate, ignored)) return candidate.string();
    }
    return {};
}

void Assets::logRefused(const std::string& error) { Log::error(error); }

template <class A>
std::shared_ptr<A> Assets::get(const std::string& path, std::string* error) {
    // The type is part of the key, so one path can be cached as two kinds, and the static cast on
    // a hit matches the type that was stored.
    const std::string key = std::string(typeid(A).name()) + ":" + path;
    if (auto it = cache_.find(key); it != cache_.end()) return std::static_pointer_cast<A>(it->second);
    std::string why;
    std::shared_ptr<A> loaded = load<A>(path, why);
    if (loaded) {
        // Failures are not cached, so a later get() of the same path tries the disk again. The
        // cache's own pointer keeps a loaded asset alive when its users let go.
        cache_[key] = loaded;
    } else if (error) {
        *error = why;
    }
    return loaded;
}

std::string Assets::missing(const char* kind, const std::string& path, const char* extension) const {
    if (!isAssetPath(path))
        return std::string("no ") + kind + " \"" + path + "\": the path is outside the assets folder";
    return std::string("no ") + kind + " \"" + path + "\" (looked for " + root_ + "/" + path + extension + ")";
}

// Must stay above load<Material>, which uses get<Texture>: a specialisation has to be declared
// before the first use that would instantiate it.
template <>
std::shared_ptr<Texture> Assets::load<Texture>(const std::string& path, std::string& error) {
    const std::string file = fileFor(path, {".png", ".jpg"});
    if (!file.empty()) return std::make_shared<Texture>(path, file);
    // A frame of a sprite sheet: "SHEET/NAME".
    const fs::path asPath(path);
    // "ui/icons/star" looks for ui/icons.json and ui/icons.png, then for the frame "star". The
    // whole path is checked first because "a/.." is refused while its parent "a" would pass. A
    // path without a slash has an empty parent, which fileFor() turns down.
    const std::string sheet = isAssetPath(path) ? fileFor(asPath.parent_path().string(), {".json"}) : std::string();
    const std::string picture = sheet.empty() ? std::string() : fileFor(asPath.parent_path().string(), {".png"});
    if (sheet.empty() || picture.empty()) {
        error = missing("texture", path, ".png");
        return nullptr;
    }
    auto frame = readSpriteFrame(sheet, asPath.filename().string(), error);
    return frame ? std::make_shared<Texture>(path, picture, frame) : nullptr;
}

template <>
std::shared_ptr<AudioClip> Assets::load<AudioClip>(const std::string& path, std::string& error) {
    const std::string file = fileFor(path, {".wav", ".ogg"});
    if (file.empty()) {
        error = missing("sound", path, ".wav");
        return nullptr;
    }
    return std::make_shared<AudioClip>(path, file, wavLength(file));
}

template <>
std::shared_ptr<Material> Assets::load<Material>(const std::string& path, std::string& error) {
    const std::string file = fileFor(path, {".json"});
    auto refuse = [&](const std::string& why) {
        error = why;
        return std::shared_ptr<Material>();
    };
    if (file.empty()) return refuse(missing("material", path, ".json"));
    std::ifstream in(file);
    // Parse errors and values of the wrong type both arrive as exceptions, so one handler turns
    // either into a refusal that names the file.
    try {
        const auto j = nlohmann::json::parse(in);
        auto material = std::make_shared<Material>(path);
        for (const auto& [key, value] : j.items()) {
            if (key != "color" && key != "shader" && key != "mainTexture" && key != "tile")
                return refuse(file + ": " + key + ": unknown key");
        }
        if (j.contains("color")) {
            const auto c = j.at("color").get<std::vector<float>>();
            if (c.size() < 3 || c.size() > 4) return refuse(file + ": color: expected [r, g, b] or [r, g, b, a]");
            material->color = {c[0], c[1], c[2], c.size() == 4 ? c[3] : 1.0f};
        }
        material->tile = j.value("tile", 0.0f);
        if (material->tile < 0) return refuse(file + ": tile: expected metres, at least 0");
        material->shader = j.value("shader", std::string("standard"));
        if (material->shader != "standard" && material->shader != "unlit" && material->shader != "skybox") {
            return refuse(file + ": shader: expected \"standard\", \"unlit\" or \"skybox\"");
        }
        if (j.contains("mainTexture")) {
            std::string textureError;
            // The texture path counts from the assets folder, not from the material's. If the
            // texture is refused, so is the material, with the texture's message after its own.
            auto texture = get<Texture>(j.at("mainTexture").get<std::string>(), &textureError);
            if (!texture) return refuse(file + ": mainTexture: " + textureError);
            material->setMainTexture(texture);
        }
        return material;
    } catch (const std::exception& e) {
        return refuse(file + ": " + e.what());
    }
}

template <>
std::shared_ptr<FontFace> Assets::load<FontFace>(const std::string& path, std::string& error) {
    const std::string file = fileFor(path, {".ttf", ".otf"});
    if (file.empty()) {
        error = missing("font", path, ".ttf");
        return nullptr;
    }
    return std::make_shared<FontFace>(path, file);
}

template <>
std::shared_ptr<Template> Assets::load<Template>(const std::string& path, std::string& error) {
    const std::string file = fileFor(path, {".json"});
    if (file.empty()) {
        error = missing("template", path, ".json");
        return nullptr;
    }
    try {
        return std::make_shared<Template>(path, parseTemplateFile(file, project_));
    } catch (const LoadFailure& e) {
        error = e.what();
        return nullptr;
    }
}

// get() is defined in this file alone, so each kind declared extern in the header needs its
// instantiation here, or its users fail to link.
template std::shared_ptr<Texture> Assets::get<Texture>(const std::string&, std::string*);
template std::shared_ptr<AudioClip> Assets::get<AudioClip>(const std::string&, std::string*);
template std::shared_ptr<Material> Assets::get<Material>(const std::string&, std::string*);
template std::shared_ptr<Template> Assets::get<Template>(const std::string&, std::string*);
template std::shared_ptr<FontFace> Assets::get<FontFace>(const std::string&, std::string*);

}  // namespace rt
