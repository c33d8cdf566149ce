#include "cameras/CalCulateDis.h"

#include <algorithm>

#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/ui/Slider.h"

void CalCulateDis::describe(rt::ClassBuilder<CalCulateDis>& c) {
    c.field("StartPos", &CalCulateDis::StartPos)
        .field("EndPos", &CalCulateDis::EndPos)
        .field("maxdist", &CalCulateDis::maxdist)
        .field("currentdis", &CalCulateDis::currentdis)
        .field("KnobPos", &CalCulateDis::KnobPos)
        .field("mainslider", &CalCulateDis::mainslider);
    c.method("CalculateDisTFo", &CalCulateDis::CalculateDisTFo);
}

float CalCulateDis::along(const rt::Vec3& start, const rt::Vec3& finish, const rt::Vec3& at) {
    const rt::Vec3 way = finish - start;
    const float length2 = glm::dot(way, way);
    if (length2 <= 0.0f) return 0.0f;
    return std::clamp(glm::dot(at - start, way) / length2, 0.0f, 1.0f);
}

// The markers are looked up at the first frame rather than on start, once the level set-up has
// switched on this level's start and finish (the only active ones); the vehicle again whenever
// it was replaced.
void CalCulateDis::CalculateDisTFo() {
    if (!mainslider) return;
    if (!StartPos) StartPos = world().findWithTag("StartPos");
    if (!EndPos) EndPos = world().findWithTag("Finish");
    if (!rider_) rider_ = world().findWithTag("Body");
    if (!StartPos || !EndPos || !rider_) return;
    const rt::Vec3 start = StartPos->transform().position();
    const rt::Vec3 finish = EndPos->transform().position();
    const rt::Vec3 at = rider_->transform().position();
    maxdist = glm::distance(start, finish);
    currentdis = glm::distance(at, finish);
    KnobPos = along(start, finish, at);
    mainslider->setValue(KnobPos);
}

RT_REGISTER_COMPONENT(CalCulateDis)
