/*
 * Pairs the fuzz target names with their entry functions and silences the process before the first
 * input.
 */
#include <cstdlib>

#include "fuzz/FuzzEntries.h"
#include "platform/core/Log.h"

namespace fuzz {

const std::vector<Target>& targets() {
    static const std::vector<Target> all = {{"scene", sceneFile},
                                            {"script", automationScript},
                                            {"replay", replayFile},
                                            {"ghost", ghostFile},
                                            {"savegame", savedGame}};
    return all;
}

// The final 0 keeps an ALSOFT_DRIVERS value that the environment already has.
void prepareProcess() {
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    rt::Log::setEcho(false);
}

}  // namespace fuzz
