#pragma once
// The finish zone of "CarStuntGame": a vehicle entering it uncrashed starts the celebration,
// advances the level, unlocks the next one, slows the game to a quarter speed and banks the
// attempt's coins; the completion panel follows 0.52 s of game time later. The vehicle leaving
// the zone with its coin collider stops where it is. An Animator on the finish object, held by
// the scene (startsEnabled false), plays from the finish on, so its events run after it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class LevelFinishScrpt : public rt::Component {
public:
    // Cross-scene state: it keeps its value across scene loads for the whole run.
    static inline bool ChangeAngle = false;  // the follow camera is to swing to its finish angle

    rt::Ref<rt::SceneObject> TouchControlsOff;     // found on start
    rt::Ref<rt::SceneObject> Bike;                 // the vehicle's "body", found on start
    rt::Ref<rt::SceneObject> GameCom;              // the completion panel
    rt::Ref<rt::SceneObject> GamplayPenal;         // the in-play panel, found on start
    std::vector<rt::Ref<rt::SceneObject>> maxPar;  // celebration effects; [0] and [1] found on start
    rt::Ref<rt::SceneObject> AudioClapping;

    void start() override;
    void onTriggerEnter(rt::Collider& other) override;
    void onTriggerExit(rt::Collider& other) override;
    void OffCelebPref();
    void CallCompl();

    static void describe(rt::ClassBuilder<LevelFinishScrpt>& c);

private:
    void AfterGameCom();  // run by the scene's animation event only
    void setCelebrationActive(bool active);
    void playFinishAnimation();
};
