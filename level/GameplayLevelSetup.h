#pragma once
// Sets up the coin-store family's level scene: switches on the level numbered "LeveNo" (from 1; a
// scene opened without a pick plays level 1), stands the vehicle stored under "vehicle_id" on that
// level's start with the coin collector on board, and starts the level's countdown with the time
// the level allows.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class TimeCounter;

namespace rt {
class Text;
}

class GameplayLevelSetup : public rt::Component {
public:
    std::vector<rt::Ref<rt::SceneObject>> Levels;       // one per level number, all inactive in the scene
    std::vector<rt::Ref<rt::SceneObject>> StartPoints;  // where the vehicle stands on each level
    std::vector<int> LevelSeconds;                      // the time each level allows
    std::vector<rt::Ref<rt::SceneObject>> Vehicles;     // one per vehicle id, all inactive in the scene
    rt::Ref<rt::SceneObject> CoinCollector;             // inactive; rides on the chosen vehicle
    rt::Ref<TimeCounter> Timer;
    rt::Ref<rt::Text> LevelLabel;

    void start() override;

    // The level being played, from 1; 0 when none was set up.
    int levelNumber() const { return level_; }
    int levelCount() const { return static_cast<int>(Levels.size()); }
    rt::SceneObject* vehicle() const { return vehicle_.get(); }

    static void describe(rt::ClassBuilder<GameplayLevelSetup>& c);

private:
    int chosenVehicle() const;
    void placeVehicle(int index, const rt::SceneObject& startPoint);
    void startTimer(int seconds) const;

    int level_ = 0;
    rt::Ref<rt::SceneObject> vehicle_;
};
