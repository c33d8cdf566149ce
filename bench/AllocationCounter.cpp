// The program's operator new and delete over malloc and free, counting the allocations of a
// thread while an AllocationCounter lives on it. With STUNTGAME_ALLOCATION_TRACE set, each
// counted allocation also writes its call stack to standard error (run it through c++filt), to
// find where a frame allocates.
#include "bench/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// A count, not a flag, so counters can nest: when an inner one goes, the outer one still counts.
thread_local int t_counters = 0;
// Only ever grows; each counter subtracts the value it started from, so none needs to reset it.
thread_local uint64_t t_allocations = 0;
thread_local bool t_tracing = false;  // inside the tracer, whose own allocations are not counted

bool traceWanted() {
    // The environment is read once, on the first call; later changes to it have no effect.
    static const bool wanted = std::getenv("STUNTGAME_ALLOCATION_TRACE") != nullptr;
    return wanted;
}

void count(std::size_t size) {
    // An allocation made by the tracer through operator new comes back here; without the flag it
    // would be counted and could trace itself without end.
    if (t_counters == 0 || t_tracing) return;
    ++t_allocations;
    if (!traceWanted()) return;
    t_tracing = true;
    void* frames[32];
    const int depth = ::backtrace(frames, 32);
    std::fprintf(stderr, "allocation of %zu bytes:\n", size);
    // The next call writes straight to the descriptor, past the stdio buffer, so the heading is
    // flushed first to stay above its stack.
    std::fflush(stderr);
    ::backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    t_tracing = false;
}

void* allocate(std::size_t size) {
    count(size);
    // malloc(0) may return null, which operator new would take for failure, so an empty request
    // asks for one byte.
    return std::malloc(size ? size : 1);
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    count(size);
    const std::size_t align = static_cast<std::size_t>(alignment);
    void* p = nullptr;
    // posix_memalign needs at least pointer alignment: with 8-byte pointers, a request for 4 is
    // raised to 8. It reports failure by its return value, turned into null here.
    return ::posix_memalign(&p, align < sizeof(void*) ? sizeof(void*) : align, size ? size : 1) == 0 ? p : nullptr;
}

}  // namespace

namespace bench {

AllocationCounter::AllocationCounter() : start_(t_allocations) { ++t_counters; }
// The count is per thread, so a counter has to be destroyed on the thread that made it.
AllocationCounter::~AllocationCounter() { --t_counters; }
// With 10 allocations at the start and 13 now, this gives 3; it must be called on the counter's
// own thread.
uint64_t AllocationCounter::count() const { return t_allocations - start_; }
bool AllocationCounter::tracing() { return traceWanted(); }

}  // namespace bench

void* operator new(std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
// Forwards to the single-object form, so an array is counted once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    if (void* p = allocateAligned(size, alignment)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) { return operator new(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocateAligned(size, alignment);
}

// Blocks from malloc and posix_memalign are both released by free, so every form below can ignore
// size and alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
