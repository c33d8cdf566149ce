#include "level/Checkpoint.h"

#include "platform/assets/Template.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Registration.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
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
}

void Checkpoint::onTriggerEnter(rt::Collider& other) {
    if (lastPoint == &object()) return;
    if (!other.object().compareTag(tagToCheck)) return;
    lastPoint = &object();
    showActivated();
    if (audioSource) audioSource->play();
    scoreAtLastPoint = Motorcycle_Controller::score;
}

// The marker gets a material of its own, so the checkpoints not yet passed keep their colour.
void Checkpoint::showActivated() {
    if (!objectToChangeColor || !objectToChangeColor->material) return;
    auto own = std::make_shared<rt::Material>(*objectToChangeColor->material);
    own->color = activatedColor;
    objectToChangeColor->material = std::move(own);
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
    Motorcycle_Controller::score = scoreAtLastPoint;
}

RT_REGISTER_COMPONENT(Checkpoint)
