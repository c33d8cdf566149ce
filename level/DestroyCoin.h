#pragma once
// A coin on the track. The vehicle's coin collector touching it plays the pick-up sound and
// effect; the coin vanishes at once and is removed 1.5 s later, when the sound has played.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace rt {
class AudioClip;
class AudioSource;
class Renderer;
class SphereCollider;
class Template;
}  // namespace rt

class DestroyCoin : public rt::Component {
public:
    std::shared_ptr<rt::Template> particalsforcoin;
    std::shared_ptr<rt::AudioClip> CoinAudio;
    // Taken from the coin's own object on start.
    rt::Ref<rt::AudioSource> PlayAudio;
    rt::Ref<rt::Renderer> Rend;
    rt::Ref<rt::SphereCollider> SC;

    void start() override;
    void onTriggerEnter(rt::Collider& other) override;

    static void describe(rt::ClassBuilder<DestroyCoin>& c);

private:
    void RemoveCoin();
};
