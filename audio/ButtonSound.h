#pragma once
// Put on a button: every press plays the click from the shared source of the object tagged
// "ButtonSoundObject", on top of whatever the button's own handlers do.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace rt {
class AudioSource;
class AudioClip;
class Button;
}  // namespace rt

class ButtonSound : public rt::Component {
public:
    rt::Ref<rt::SceneObject> PlayButtonSoundObjetc;
    rt::Ref<rt::AudioSource> Source;
    std::shared_ptr<rt::AudioClip> Sound;

    // The button this component sits beside.
    rt::Button* button() const;

    void start() override;
    void PlaySound();

    static void describe(rt::ClassBuilder<ButtonSound>& c);
};
