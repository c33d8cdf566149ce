#pragma once
// A checkpoint zone on a motorbike track. The bike passing it makes it the last checkpoint, with
// the stunt score of that moment; a restart from it (Reset, run by the fail panel's checkpoint
// button) replaces the bike with a new one from the bike template, standing at the checkpoint.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Math.h"

namespace rt {
class AudioSource;
class Material;
class Renderer;
class Template;
}  // namespace rt

class Checkpoint : public rt::Component {
public:
    // Cross-scene state: it keeps its value across scene loads for the whole run. Both references
    // read as empty once their scene is gone, so a new scene starts without a checkpoint.
    static inline rt::Ref<rt::SceneObject> lastPoint;  // last checkpoint passed
    // The checkpoint whose bike template a restart creates (the last checkpoint to start).
    static inline rt::Ref<rt::SceneObject> moto;
    static inline int scoreAtLastPoint = 0;  // stunt score when the last checkpoint was passed

    std::shared_ptr<rt::Template> motorcyclePrefab;
    std::string tagToCheck = "Player";
    rt::Color activatedColor{0, 1, 0, 1};
    rt::Ref<rt::Renderer> objectToChangeColor;
    rt::Ref<rt::AudioSource> audioSource;  // on this checkpoint's own object, taken on start

    void start() override;
    void onTriggerEnter(rt::Collider& other) override;
    // Replaces the bike tagged "Player" with a new one at the last checkpoint, facing the world's
    // default direction, with the score it had there. Without a live checkpoint and template the
    // bike is kept: throwing it away with nothing to put back would end the attempt.
    static void Reset();

    static void describe(rt::ClassBuilder<Checkpoint>& c);

private:
    void showActivated();

    // The marker's own material once passed, made at start and copied into again at every pass.
    std::shared_ptr<rt::Material> activated_;
};
