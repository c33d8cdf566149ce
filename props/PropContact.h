#pragma once
// What the contact props share: is the touching object the vehicle, which rigid body moves it,
// and how a prop comes loose.
#include "platform/physics/Collider.h"

namespace rt {
class RigidBody;
class SceneObject;
}  // namespace rt

namespace props {

inline constexpr const char* kPlayerTag = "Player";
inline constexpr const char* kFrontWheelName = "front wheel";

bool touchedByPlayer(const rt::Collision& collision);

// The body the touching collider belongs to: on its own object or its nearest parent (a vehicle's
// tagged collider may sit on a child of the body it moves).
rt::RigidBody* touchingBody(const rt::Collision& collision);

// Stops the touching body dead: kinematic, it only follows its transform, which nothing moves.
void freezeTouchingBody(const rt::Collision& collision);

// Gives an object a rigid body unless it has one already (an object holds at most one), so it
// falls and tumbles under physics.
void addBodyOnce(rt::SceneObject& object);

}  // namespace props
