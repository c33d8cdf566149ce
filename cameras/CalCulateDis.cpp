/*
 * Both markers are looked up by tag and their distance measured once at start; from then on every
 * update moves the start marker, measures what is left and writes the covered fraction to the
 * slider.
 */
#include "cameras/CalCulateDis.h"

#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/ui/Slider.h"

namespace {
constexpr float kMarkerSpeed = 0.5f;  // units per second along the start marker's right axis
}

void CalCulateDis::describe(rt::ClassBuilder<CalCulateDis>& c) {
    c.field("StartPos", &CalCulateDis::StartPos)
        .field("EndPos", &CalCulateDis::EndPos)
        .field("maxdist", &CalCulateDis::maxdist)
        .field("currentdis", &CalCulateDis::currentdis)
        .field("KnobPos", &CalCulateDis::KnobPos)
        .field("mainslider", &CalCulateDis::mainslider);
    c.method("CalculateDisTFo", &CalCulateDis::CalculateDisTFo);
}

void CalCulateDis::start() {
    EndPos = world().findWithTag("Finish");
    StartPos = world().findWithTag("StartPos");
    // Must be measured before the marker first moves, since every later fraction is taken against
    // this length.
    if (StartPos && EndPos) maxdist = glm::distance(StartPos->transform().position(), EndPos->transform().position());
}

void CalCulateDis::CalculateDisTFo() {
    // A start marker on the finish has no distance to measure progress against.
    if (!mainslider || !StartPos || !EndPos || maxdist <= 0.0f) return;
    if (mainslider->value() >= 1.0f) return;
    StartPos->transform().translate({kMarkerSpeed * world().time().deltaTime, 0.0f, 0.0f});
    currentdis = glm::distance(StartPos->transform().position(), EndPos->transform().position());
    // With a full length of 40 and 30 left, this gives (40 - 30) / 40 = 0.25.
    KnobPos = (maxdist - currentdis) / maxdist;
    mainslider->setValue(KnobPos);
}

RT_REGISTER_COMPONENT(CalCulateDis)
