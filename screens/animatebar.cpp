/*
 * Asks for the ad once in start, then checks the image's fill every frame and completes the bar
 * itself. After the snap the fill stays above the threshold, so later frames just set the same
 * full value again.
 */
#include "screens/animatebar.h"

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Animator.h"
#include "platform/ui/Image.h"
#include "services/AdsManager.h"

namespace {
// Compared in double precision: a fill of 0.95f reads as 0.949999988 and does not snap yet.
constexpr double kSnapFill = 0.95;
}  // namespace

void animatebar::describe(rt::ClassBuilder<animatebar>& c) { c.field("_image", &animatebar::_image); }

void animatebar::start() {
    if (AdsManager* ads = AdsManager::instance.get()) ads->ShowInterstitialAds();
}

void animatebar::update() {
    rt::Image* image = _image.get();
    if (!image || static_cast<double>(image->fillAmount()) < kSnapFill) return;
    image->setFillAmount(1.0f);
    // Left enabled, the animation could write its own fill over the full value on a later frame.
    if (rt::Animator* animation = image->object().getComponent<rt::Animator>()) animation->setEnabled(false);
}

RT_REGISTER_COMPONENT(animatebar)
