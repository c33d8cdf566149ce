/*
 * Declares a trigger component with one particle template and two tyre references; the template is
 * instantiated once at each tyre that is set.
 */
#pragma once
// A burst at both tyres whenever anything enters the trigger.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace rt {
class Template;
}

class OntriggerParticals : public rt::Component {
public:
    // Serves both tyres; while it is null no burst appears.
    std::shared_ptr<rt::Template> ParticalsForTrigger;
    rt::Ref<rt::SceneObject> Tyre01;
    rt::Ref<rt::SceneObject> Tyre02;

    void onTriggerEnter(rt::Collider& other) override;

    static void describe(rt::ClassBuilder<OntriggerParticals>& c);

private:
    void burstAt(const rt::Ref<rt::SceneObject>& tyre);
};
