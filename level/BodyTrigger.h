#pragma once
// The rider's body zone on the motorbike (a trigger collider; the bike's root carries the
// Motorcycle_Controller). Touching anything but the finish, a checkpoint or a coin crashes the
// bike: the wheels fly off, crash sounds and fire start, and 1.4 s later the fail panel opens,
// with the checkpoint-restart button when a checkpoint was passed. Touching the finish first
// ends control and keeps the fail panel shut for a later crash.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"

namespace rt {
class AudioClip;
class AudioSource;
class Text;
}  // namespace rt

class BodyTrigger : public rt::Component {
public:
    // Cross-scene state: it keeps its value across scene loads for the whole run.
    static inline bool finish = false;  // the bike's body has reached the finish in "CarStuntGame"

    std::vector<rt::Ref<rt::SceneObject>> WheelsRbActive;
    rt::Ref<rt::SceneObject> BlastAudio;
    rt::Ref<rt::SceneObject> FireOn;
    rt::Ref<rt::SceneObject> TouchControlsOff;
    rt::Ref<rt::SceneObject> GameFail;
    rt::Ref<rt::SceneObject> ButonForCKPT;
    rt::Ref<rt::SceneObject> GamePlay;
    rt::Ref<rt::SceneObject> GetIt;
    std::shared_ptr<rt::AudioClip> bonesCrackSound, hitSound, oohCrowdSound;
    rt::Ref<rt::AudioSource> bonesCrackSC, hitSC, oohCrowdSC;
    rt::Ref<rt::Text> winText, crashText;
    rt::Color winTextColor, crashTextColor;

    void awake() override;
    void start() override;
    void onTriggerEnter(rt::Collider& other) override;

    void Failpnl();
    void FailpnlTwoSec();
    void CechkButn();
    // The crash of a body contact (also for a bike that has left the world, TrackBounds).
    void crashBike();

    static void describe(rt::ClassBuilder<BodyTrigger>& c);

private:
    void findSceneObjects();
    void hideAndColourTexts();
    void keepClearOfParent();
    void addCrashSounds();
    void stopAtFinish();
    void showFailPanel();
    void bankCoinsAndMute();
};

namespace level {

// Throws a crashed vehicle's wheel off: a sphere collider of its own (when `addCollider`), a
// rigid body if it has none, a push of its forward direction × `push` × the frame time, no
// parent and no joint any more.
void throwOffWheel(rt::SceneObject& wheel, float push, bool addCollider);

}  // namespace level
