#pragma once
// What both particle triggers do: stop and then play the particle system of the object, and
// play its audio source when it has one.
namespace rt {
class SceneObject;
}

void restartParticlesAndSound(rt::SceneObject& object);
