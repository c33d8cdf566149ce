#pragma once
// Waiting routines: C++20 coroutines owned by the scheduler and destroyed with their component.
//
//   rt::Routine Blink() {
//       co_await rt::WaitSeconds{1.4f};   // game time: stands still at time scale 0
//       co_await rt::NextFrame{};
//       co_await rt::EndOfFrame{};
//   }
//   startRoutine(Blink());
//
// A routine runs at once up to its first wait. It is never resumed after its component is
// destroyed or its object deactivated; its frame is destroyed then.
#include <coroutine>
#include <cstddef>
#include <utility>

namespace rt {

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame };

namespace detail {
// Routine frames come from free lists by size, so that a routine started in play (a countdown's
// next second) reuses a finished one's frame instead of allocating.
void* takeRoutineFrame(std::size_t size);
void giveRoutineFrame(void* frame, std::size_t size) noexcept;
}  // namespace detail

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        float seconds = 0.0f;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
        static void* operator new(std::size_t size) { return detail::takeRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { detail::giveRoutineFrame(frame, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine frame to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

namespace detail {
template <WaitKind Kind>
struct WaitAwaiter {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = Kind;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

struct WaitSeconds : detail::WaitAwaiter<WaitKind::Seconds> {
    explicit WaitSeconds(float s) { seconds = s; }
};
struct NextFrame : detail::WaitAwaiter<WaitKind::NextFrame> {};
struct EndOfFrame : detail::WaitAwaiter<WaitKind::EndOfFrame> {};

}  // namespace rt
