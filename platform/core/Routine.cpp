#include "platform/core/Routine.h"

#include <array>
#include <new>

namespace rt::detail {
namespace {

// Under the address sanitizer every frame is its own allocation, so that a frame used after
// its routine ended is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kReuseFrames = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kReuseFrames = false;
#else
constexpr bool kReuseFrames = true;
#endif
#else
constexpr bool kReuseFrames = true;
#endif

// A finished frame's first bytes link it to the next free one of its size. Each routine function
// has its own frame size; the game's few dozen fit, and any size past them is not reused.
struct FreeFrame {
    FreeFrame* next;
};
struct FreeList {
    std::size_t size = 0;
    FreeFrame* first = nullptr;
};
constexpr std::size_t kSizes = 128;
thread_local std::array<FreeList, kSizes> t_free;

FreeList* listFor(std::size_t size) {
    for (FreeList& list : t_free) {
        if (list.size == size) return &list;
        if (list.size == 0) {
            list.size = size;
            return &list;
        }
    }
    return nullptr;
}

}  // namespace

void* takeRoutineFrame(std::size_t size) {
    if (FreeList* list = kReuseFrames ? listFor(size) : nullptr; list && list->first) {
        FreeFrame* frame = list->first;
        list->first = frame->next;
        return frame;
    }
    return ::operator new(size < sizeof(FreeFrame) ? sizeof(FreeFrame) : size);
}

void giveRoutineFrame(void* frame, std::size_t size) noexcept {
    FreeList* list = kReuseFrames ? listFor(size) : nullptr;
    if (!list) {
        ::operator delete(frame);
        return;
    }
    list->first = new (frame) FreeFrame{list->first};
}

}  // namespace rt::detail
