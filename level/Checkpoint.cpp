/*
 * The checkpoints share one static record of the last one passed and its score, which
 * onTriggerEnter writes and Reset reads. Each pass also recolours that checkpoint's marker and
 * plays its sound. Reset is static and belongs to no single checkpoint, so it takes the bike
 * template from the one held in `moto` and the position from `lastPoint`.
 */
#include "level/Checkpoint.h"

#include "platform/assets/Template.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "vehicles/Motorcycle_Controller.h"

void Checkpoint::describe(rt::ClassBuilder<Checkpoint>& c) {
    c.field("motorcyclePrefab", &Checkpoint::motorcyclePrefab)
        .field("tagToCheck", &Checkpoint::tagToCheck)
        .field("activatedColor", &Checkpoint::activatedColor)
        .field("objectToChangeColor", &Checkpoint::objectToChangeColor)
        .field("audioSource", &Checkpoint::audioSource);
    c.crossScene("lastPoint", &Checkpoint::lastPoint)
        .crossScene("moto", &Checkpoint::moto)
        .crossScene("scoreAtLastPoint", &Checkpoint::scoreAtLastPoint);
}

void Checkpoint::start() {
    audioSource = object().getComponent<rt::AudioSource>();
    moto = &object();
    if (objectToChangeColor && objectToChangeColor->material)
        activated_ = std::make_shared<rt::Material>(*objectToChangeColor->material);
}

void Checkpoint::onTriggerEnter(rt::Collider& other) {
    // Touching the current checkpoint again changes nothing, so a bike put back here by Reset does
    // not overwrite the saved score. Riding back to an earlier checkpoint does make that one the
    // last.
    if (lastPoint == &object()) return;
    if (!other.object().compareTag(tagToCheck)) return;
    lastPoint = &object();
    showActivated();
    if (audioSource) audioSource->play();
    scoreAtLastPoint = Motorcycle_Controller::score;
}

// The marker gets a material of its own, so the checkpoints not yet passed keep their colour:
// the one it shows at that moment, in the activated colour (copied into the one made at start,
// which holds the same textures, so that a pass allocates nothing).
void Checkpoint::showActivated() {
    if (!objectToChangeColor || !objectToChangeColor->material) return;
    if (!activated_) activated_ = std::make_shared<rt::Material>(*objectToChangeColor->material);
    // On a later pass the marker already wears this material, so there is nothing to copy and only
    // the colour is set.
    if (activated_ != objectToChangeColor->material) *activated_ = *objectToChangeColor->material;
    activated_->color = activatedColor;
    objectToChangeColor->material = activated_;
}

void Checkpoint::Reset() {
    rt::World* w = rt::World::current();
    const Checkpoint* holder = moto ? moto->getComponent<Checkpoint>() : nullptr;
    if (!w || !lastPoint || !holder || !holder->motorcyclePrefab) {
        rt::Log::error("Checkpoint.Reset: no checkpoint passed or no bike template; the bike is kept");
        return;
    }
    if (rt::SceneObject* bike = w->findWithTag("Player")) w->destroy(*bike);
    w->instantiate(*holder->motorcyclePrefab, lastPoint->transform().position(), rt::identityRotation());
    // Points won since the checkpoint are lost: passed with 300 and crashed with 450, the new bike
    // starts with 300.
    Motorcycle_Controller::score = scoreAtLastPoint;
}

RT_REGISTER_COMPONENT(Checkpoint)
