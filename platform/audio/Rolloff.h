#pragma once
// How loud a sound is at a distance from the listener, as a factor of its volume: 1 up to
// `minDistance`; beyond it either falling in a straight line to 0 at `maxDistance` (linear), or
// as minDistance / distance (the inverse-distance law) until `maxDistance`, where it stops
// falling. Every output plays by this one model, so the recording backend hears what OpenAL does.
namespace rt {

float rolloffGain(float distance, float minDistance, float maxDistance, bool linear);

}  // namespace rt
