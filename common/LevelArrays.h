#pragma once
// Safe access to the editor-filled arrays of the level set-up: an index with no entry is logged
// once and leaves the scene as it was, instead of reading past the array.
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"

namespace level {

template <class V>
bool hasEntry(const std::vector<V>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size());
}

// The entry that a level index plays: the index itself, or, past the last level, the levels
// again from the first (the finish moves the index on, so "Next" after the last level starts the
// round again instead of opening an empty track); -1 for an index below 0 or no levels at all.
template <class V>
int levelEntry(const std::vector<V>& levels, int index) {
    if (index < 0 || levels.empty()) return -1;
    return index % static_cast<int>(levels.size());
}

// Logs "<owner>: no <arrayName> entry for index <index> (<size> configured); nothing set up".
void logMissingEntry(const char* owner, const char* arrayName, int index, size_t size);

// Switches an object on or off; an empty reference does nothing.
void setActive(const rt::Ref<rt::SceneObject>& object, bool active);

}  // namespace level
