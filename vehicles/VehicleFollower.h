#pragma once
// What a vehicle needs of the camera that chases it: to be told which object to follow. The
// follow camera implements it, so the vehicles need not know the cameras.
#include "platform/core/SceneObject.h"

class VehicleFollower {
public:
    virtual void follow(rt::SceneObject& object) = 0;

protected:
    ~VehicleFollower() = default;
};
