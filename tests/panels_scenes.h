#pragma once
// A world whose scenes "CarStuntGame", "GamePlay", "MainMenu" and "Vehical SelectionExport" are
// the small panel scenes of tests/assets (panels_*), so that every scene load the panels ask for
// lands on a scene a test can look into. The rest of tests/assets, other scenes included, is
// shared as it is.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

#include "TestWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace panels {

namespace fs = std::filesystem;

// Made once per test process, removed when it ends.
class StandInAssets {
public:
    StandInAssets() : root_(fs::path(::testing::TempDir()) / ("panels_assets_" + std::to_string(::getpid()))) {
        const fs::path shared = STUNTGAME_TEST_ASSETS_DIR;
        fs::remove_all(root_);
        fs::create_directories(root_ / "scenes");
        for (const auto& entry : fs::directory_iterator(shared)) {
            if (entry.path().filename() != "scenes") fs::create_symlink(entry.path(), root_ / entry.path().filename());
        }
        for (const auto& entry : fs::directory_iterator(shared / "scenes")) {
            fs::create_symlink(entry.path(), root_ / "scenes" / entry.path().filename());
        }
        for (const auto& [scene, file] : kStandIns) {
            fs::create_symlink(shared / "scenes" / (std::string(file) + ".json"),
                               root_ / "scenes" / (std::string(scene) + ".json"));
        }
    }
    ~StandInAssets() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    std::string dir() const { return root_.string(); }

private:
    static constexpr std::array<std::pair<const char*, const char*>, 4> kStandIns{{
        {"CarStuntGame", "panels_stunt"},
        {"GamePlay", "panels_gameplay"},
        {"MainMenu", "panels_menu"},
        {"Vehical SelectionExport", "panels_garage"},
    }};
    fs::path root_;
};

inline const std::string& assetsDir() {
    static const StandInAssets assets;
    static const std::string dir = assets.dir();
    return dir;
}

class PanelScene : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        rt::WorldOptions options;
        options.assetsDir = assetsDir();
        world = std::make_unique<rt::World>(std::move(options));
    }

    // Loads the scene and runs its first frame.
    void open(const std::string& scene) {
        ASSERT_TRUE(world->loadSceneNow(scene));
        frames(1);
    }

    // Any live object by name, active or not.
    rt::SceneObject& obj(const std::string& name) const {
        for (const auto& o : world->objects()) {
            if (o->name() == name && !o->isDestroying()) return *o;
        }
        throw std::runtime_error("no object \"" + name + "\"");
    }
    bool isOn(const std::string& name) const { return obj(name).activeInHierarchy(); }
    std::string text(const std::string& name) const { return obj(name).getComponent<rt::Text>()->text; }

    // A click as the player's finger makes it: the button's bindings, refused when it cannot be clicked.
    void press(const std::string& button) {
        rt::Button* b = obj(button).getComponent<rt::Button>();
        ASSERT_NE(b, nullptr) << button;
        ASSERT_TRUE(b->click()) << button << ": " << b->whyNotClickable();
    }

    // Runs frames until the game clock has moved on by `seconds`.
    void runGameSeconds(double seconds) {
        const double end = world->time().time + seconds;
        while (world->time().time < end) frames(1);
    }
    float timeScale() const { return world->time().timeScale; }
};

}  // namespace panels
