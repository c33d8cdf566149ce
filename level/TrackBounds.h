#pragma once
// Ends an attempt whose vehicle has left the world: fallen more than `fallDepth` below the lowest
// static scenery, or gone more than `margin` beyond it sideways. A motorbike crashes there as on
// any contact (BodyTrigger); a car with a health bar fails as when its health is gone
// (BodyTriggerFail). Otherwise such a vehicle falls until its clock runs out, or for ever.
// The scenery's box is measured once the level's objects are switched on (at the first check).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

class Motorcycle_Controller;

class TrackBounds : public rt::Component {
public:
    float margin = 10.0f;    // metres beyond the scenery's sides
    float fallDepth = 5.0f;  // metres below its lowest point
    float interval = 0.25f;  // seconds of game time between checks

    void start() override;
    void Check();

    // The box of every active, solid collider without a rigid body (the static scenery).
    static bool staticSceneryBox(rt::World& world, rt::Vec3& min, rt::Vec3& max);
    bool outside(const rt::Vec3& position) const;

    static void describe(rt::ClassBuilder<TrackBounds>& c);

private:
    rt::Ref<Motorcycle_Controller> bike_;
    bool measured_ = false;
    rt::Vec3 min_{0, 0, 0}, max_{0, 0, 0};
};
