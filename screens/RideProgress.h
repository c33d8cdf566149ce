#pragma once
// The bike level's progress bar: how far the bike has come from where the level started it
// towards the level's finish, measured along the line between them (0 at the start, 1 at the
// finish, held between). A bike respawned at a checkpoint is followed on; it never runs backwards
// past the start's 0.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"

namespace rt {
class Slider;
}
class Motorcycle_Controller;

class RideProgress : public rt::Component {
public:
    rt::Ref<rt::Slider> bar;

    void update() override;
    // The fraction of the way from `start` to `finish` that `at` has come, between 0 and 1.
    static float along(const rt::Vec3& start, const rt::Vec3& finish, const rt::Vec3& at);

    static void describe(rt::ClassBuilder<RideProgress>& c);

private:
    // The bike's body, found again when the bike was replaced.
    rt::SceneObject* bikeBody();

    rt::Ref<Motorcycle_Controller> bike_;
    rt::Ref<rt::SceneObject> finish_;
    bool measured_ = false;
    rt::Vec3 start_{0, 0, 0};
};
