#pragma once
// A zone by the finish: anything entering it starts the crowd's clapping and sets off fireworks
// at the spot tagged "Flayer".
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace rt {
class AudioSource;
class Template;
}  // namespace rt

class onTriggerClappingPlay : public rt::Component {
public:
    rt::Ref<rt::AudioSource> clappingSound;  // on the object tagged "Clapping", found on start
    std::shared_ptr<rt::Template> Flayers;   // the resource "Fireworks", loaded on start
    rt::Ref<rt::SceneObject> FlayerPos;      // tagged "Flayer", found on start

    void start() override;
    void onTriggerEnter(rt::Collider& other) override;

    static void describe(rt::ClassBuilder<onTriggerClappingPlay>& c);
};
