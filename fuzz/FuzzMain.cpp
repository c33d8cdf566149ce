// A libFuzzer executable for one entry point, chosen when it is built (STUNTGAME_FUZZ_TARGET).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "fuzz/FuzzEntries.h"
#include "platform/core/Log.h"

namespace {

void (*entry)(std::string_view) = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::prepareProcess();
    for (const fuzz::Target& target : fuzz::targets()) {
        if (std::strcmp(target.name, STUNTGAME_FUZZ_TARGET) == 0) entry = target.run;
    }
    if (!entry) __builtin_trap();  // built for a target that does not exist
    return 0;
}

// An exception that escapes is a fault: libFuzzer reports the abort it ends in as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    entry(std::string_view(reinterpret_cast<const char*>(data), size));
    rt::Log::clear();  // the lines are kept for tests; millions of inputs would fill the memory
    return 0;
}
