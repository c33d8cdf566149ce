#pragma once
// Set-up of "CarStuntGame" on start: environment and skybox by level range, the level root and
// the vehicle's start position, from the mode and level chosen in the menus.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace rt {
class Material;
}

class LevelManager : public rt::Component {
public:
    std::vector<rt::Ref<rt::SceneObject>> modes;                // [0] environment one, [1] environment two
    std::vector<rt::Ref<rt::SceneObject>> enviornmentHandling;  // the three environment sets
    std::vector<rt::Ref<rt::SceneObject>> levels;               // level roots by level index
    std::vector<rt::Ref<rt::SceneObject>> positionsCar;         // start markers by level index
    rt::Ref<rt::SceneObject> positionsCarFreeMod;
    rt::Ref<rt::SceneObject> ourCar;
    std::vector<std::shared_ptr<rt::Material>> skyBoxForUse;  // one per environment set
    int i = 0;

    void start() override;
    // Environment set for a level index of environment two; -1 when there is none.
    static int environmentFor(int levelIndex);

    static void describe(rt::ClassBuilder<LevelManager>& c);

private:
    void setUpEnvironmentOne();
    void setUpEnvironmentTwo();
    void showEnvironment(int k);
};
