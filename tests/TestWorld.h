#pragma once
// A world for tests: assets from tests/assets, an in-memory saved game, cross-scene state back
// at its start values, the log captured instead of printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/ProjectSettings.h"
#include "platform/assets/SceneFile.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/StaticFields.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"

#ifndef STUNTGAME_TEST_ASSETS_DIR
#define STUNTGAME_TEST_ASSETS_DIR "tests/assets"
#endif

// The game's scenes by name, sorted.
inline std::vector<std::string> shippedSceneNames() {
    return rt::sceneNames(rt::ProjectSettings::load(rt::defaultAssetsDir()));
}

class TestWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        rt::Log::setEcho(false);
        rt::Log::clear();
        rt::StaticFields::resetAll();
        world = makeWorld();
    }
    void TearDown() override {
        world.reset();
        rt::StaticFields::resetAll();
    }

    static std::unique_ptr<rt::World> makeWorld(std::unique_ptr<rt::PreferenceStore> prefs = nullptr) {
        rt::WorldOptions options;
        options.assetsDir = STUNTGAME_TEST_ASSETS_DIR;
        options.prefs = std::move(prefs);
        auto made = std::make_unique<rt::World>(std::move(options));
        made->audio().keepJournal(true);
        return made;
    }

    // Swaps the test assets for the game's own (shipped scenes and templates).
    void useShippedAssets() {
        world.reset();
        rt::WorldOptions options;
        options.assetsDir = rt::defaultAssetsDir();
        world = std::make_unique<rt::World>(std::move(options));
        world->audio().keepJournal(true);
    }

    void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) world->frame(dt);
    }

    // The first object of that name, inactive ones included (lookups by name see active ones only).
    rt::SceneObject* named(const std::string& name) const {
        for (const auto& o : world->objects()) {
            if (o->name() == name && !o->isDestroying()) return o.get();
        }
        return nullptr;
    }

    // The scenes whose loads these log lines show were asked for: the test assets hold none of the
    // menus' and gameplay scenes, so each asked load leaves one error line naming its scene.
    static std::vector<std::string> scenesAsked(const std::vector<std::string>& lines) {
        std::vector<std::string> scenes;
        const std::string head = "scene \"", tail = "\" not loaded";
        for (const auto& line : lines) {
            const size_t end = line.find(tail);
            if (line.rfind(head, 0) == 0 && end != std::string::npos)
                scenes.push_back(line.substr(head.size(), end - head.size()));
        }
        return scenes;
    }
    static bool loadAsked(const std::vector<std::string>& lines, const std::string& scene) {
        const std::vector<std::string> asked = scenesAsked(lines);
        return std::find(asked.begin(), asked.end(), scene) != asked.end();
    }
    // The same, for the log lines written since the last call.
    static bool loadAsked(const std::string& scene) { return loadAsked(logLines(), scene); }

    // Log lines written since the last call.
    static std::vector<std::string> logLines() {
        std::vector<std::string> out;
        for (const auto& line : rt::Log::take()) out.push_back(line.text);
        return out;
    }

    std::unique_ptr<rt::World> world;
};
