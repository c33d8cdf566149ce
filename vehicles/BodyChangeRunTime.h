#pragma once
// On the gameplay bike: switches on the body variant of the bike chosen for play ("BikeIs").
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class BodyChangeRunTime : public rt::Component {
public:
    std::vector<rt::Ref<rt::SceneObject>> body;  // per bike 0 to 2

    void start() override;

    static void describe(rt::ClassBuilder<BodyChangeRunTime>& c);
};
