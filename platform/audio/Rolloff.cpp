#include "platform/audio/Rolloff.h"

#include <algorithm>

namespace rt {

float rolloffGain(float distance, float minDistance, float maxDistance, bool linear) {
    // Editor values out of order read as the nearest sound ones: no negative range, max not below min.
    const float near = std::max(minDistance, 0.0f);
    const float far = std::max(maxDistance, near);
    if (distance <= near) return 1.0f;
    if (linear) return distance >= far ? 0.0f : 1.0f - (distance - near) / (far - near);
    const float clamped = std::min(distance, far);
    return clamped > 0.0f ? near / clamped : 0.0f;
}

}  // namespace rt
