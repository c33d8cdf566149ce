#pragma once
// The body zone of the vehicles with a health bar and a level countdown. Each body contact takes
// `Demage` off `health`; the level fails once health is below 0 (loading overlay, then the fail
// panel) or once the countdown is down to 1 s. Both checks run every 0.5 s for the life of the
// component.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace rt {
class Image;
}

class BodyTriggerFail : public rt::Component {
public:
    // Cross-scene state: it keeps its value across scene loads for the whole run.
    static inline bool finish = false;                // the vehicle has reached the finish in "GamePlay"
    static inline rt::Ref<BodyTriggerFail> instance;  // the level's own, registered on start

    rt::Ref<rt::Image> Health;
    float Demage = 0.3f;
    float health = 1.0f;
    rt::Ref<rt::SceneObject> LevelFailCall;
    std::vector<rt::Ref<rt::SceneObject>> WheelsRbActive;
    rt::Ref<rt::SceneObject> BlastAudio;
    rt::Ref<rt::SceneObject> FireOn;
    rt::Ref<rt::SceneObject> Loading_fail;
    bool isLevelFailed = false;

    // The level is lost (health gone or the countdown run out before any finish), whether or not
    // its fail panel is up yet.
    bool levelLost() const;

    void start() override;
    void onTriggerEnter(rt::Collider& other) override;

    // The level is lost as when the health is gone (a car that has left the world, TrackBounds);
    // nothing once the level is decided.
    void wreck();

    void FailPnlForTime();
    void CallFail();
    void loading();
    void levelFailPnl();
    rt::Routine FailPnl();

    static void describe(rt::ClassBuilder<BodyTriggerFail>& c);

private:
    void scatterWheels();
    enum class FailCause { None, Time, Health, Finished };
    // Whether the level ends by `cause`: the first cause seen is the only one (a finish counts as
    // one, so a finish and a failure in the same moment are decided once).
    bool failsBy(FailCause cause);

    // The checks repeat while their condition holds; a wheel needs its crash collider only once.
    bool wheelsHaveCrashColliders_ = false;
    FailCause failCause_ = FailCause::None;
};
