/*
 * Builds the error line for an index without an entry, and switches objects behind a null check so
 * that callers can pass unset references.
 */
#include "common/LevelArrays.h"

#include "platform/core/Log.h"

namespace level {

void logMissingEntry(const char* owner, const char* arrayName, int index, size_t size) {
    rt::Log::error(std::string(owner) + ": no " + arrayName + " entry for index " + std::to_string(index) + " (" +
                   std::to_string(size) + " configured); nothing set up");
}

void setActive(const rt::Ref<rt::SceneObject>& object, bool active) {
    if (object) object->setActive(active);
}

}  // namespace level
