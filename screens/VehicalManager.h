#pragma once
// The gameplay side of the garage: activates the vehicle stored under "VehicleNumber". The
// vehicles are all inactive in the scene; a number with no entry activates none.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class VehicalManager : public rt::Component {
public:
    std::vector<rt::Ref<rt::SceneObject>> vehicals;

    void start() override;

    static void describe(rt::ClassBuilder<VehicalManager>& c);
};
