/*
 * Runs delayed method calls in order of due time and resumes waiting coroutines phase by phase.
 * One counter numbers both calls and waits; a pass notes its value at the start and skips whatever
 * was numbered later. Calls and routines may call back in here, so entries are only marked or
 * emptied on the spot and erased once nothing depends on their positions. A waiting routine's
 * handle sits in its slot, and moves to a local copy while the body runs; settle then puts it back
 * or destroys it.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"

namespace rt {

// Room for the calls and routines a scene usually has waiting, so that scheduling in play
// allocates nothing.
Scheduler::Scheduler() {
    constexpr size_t kUsualWaiting = 64;
    calls_.reserve(kUsualWaiting);
    routines_.reserve(kUsualWaiting);
}

Scheduler::~Scheduler() {
    for (auto& r : routines_) {
        // Destroying a suspended frame runs the destructors of its locals without resuming the
        // body.
        if (r.handle) r.handle.destroy();
    }
}

// `due` is a point on the clock that runDueCalls gets as `now`, not a delay.
void Scheduler::schedule(Component& owner, const MethodInfo& method, double due, float interval) {
    calls_.push_back({Ref<Component>(&owner), &method, due, interval, nextSeq_++});
}

void Scheduler::cancel(const Component& owner, const std::string* name) {
    for (auto& c : calls_) {
        // Only marked, because a method run by runDueCalls may cancel calls while that loop holds
        // an index; the end of the run erases them.
        if (c.owner.get() == &owner && (!name || c.method->name == *name)) c.cancelled = true;
    }
}

bool Scheduler::isScheduled(const Component& owner, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.owner.get() == &owner && c.method->name == name;
    });
}

void Scheduler::runDueCalls(double now) {
    const uint64_t queuedBefore = nextSeq_;  // calls queued while running wait for the next run
    for (;;) {
        size_t best = std::numeric_limits<size_t>::max();
        // The search starts afresh after each call, since that call may have cancelled others.
        // Equal due times go to the lower seq, the one queued first.
        for (size_t i = 0; i < calls_.size(); ++i) {
            const Call& c = calls_[i];
            if (c.cancelled || c.seq >= queuedBefore || c.due > now) continue;
            if (best == std::numeric_limits<size_t>::max() || c.due < calls_[best].due ||
                (c.due == calls_[best].due && c.seq < calls_[best].seq)) {
                best = i;
            }
        }
        if (best == std::numeric_limits<size_t>::max()) break;
        Call& chosen = calls_[best];
        Component* owner = chosen.owner.get();
        if (!owner || owner->isDestroying()) {
            // Without the mark the next search would pick this same call again, and the loop would
            // not end.
            chosen.cancelled = true;
            continue;
        }
        // The next due time is settled before the method runs, so a method that cancels its own
        // repeat has the last word.
        if (chosen.interval > 0.0f) {
            // With due 1.0, interval 0.5 and now 2.1 it runs for 1.0, 1.5 and 2.0, then waits at
            // 2.5. Its seq stays the same, so it remains eligible within this run.
            chosen.due += chosen.interval;  // catches up when a frame spans several intervals
        } else if (chosen.interval == 0.0f) {
            // At most once a run: the next double up (adding a tiny number to `now` would round away).
            chosen.due = std::nextafter(now, std::numeric_limits<double>::infinity());
        } else {
            chosen.cancelled = true;
        }
        const MethodInfo& method = *chosen.method;  // the call may queue more work and move the vector
        method.call(*owner, MethodArg{});
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }), calls_.end());
}

void Scheduler::startRoutine(Component& owner, Routine routine, std::string name, double now, uint64_t frame) {
    Routine::Handle handle = routine.release();
    if (!handle) return;
    const uint64_t id = nextRoutineId_++;
    // The slot holds no handle while the routine runs up to its first wait (it may stop itself).
    routines_.push_back(
        {Ref<Component>(&owner), &owner, {}, std::move(name), WaitKind::None, 0, frame, nextSeq_++, id});
    // The body may start other routines and so move the vector; it runs on a copy, and settle
    // finds the slot again by id.
    RoutineEntry running = routines_.back();
    running.handle = handle;
    settle(running, step(running, now, frame));
}

void Scheduler::settle(RoutineEntry& running, bool alive) {
    for (auto& slot : routines_) {
        if (slot.id != running.id) continue;
        // A cleared key means stopRoutines hit this routine while its body ran, so it is dropped
        // even though it reached another wait.
        if (alive && slot.ownerKey) {
            slot = running;
            return;
        }
        slot.ownerKey = nullptr;
        break;
    }
    // The body is suspended by now, at a wait or at its end, so its frame can be destroyed here.
    if (running.handle) running.handle.destroy();
    compactRoutines();
}

bool Scheduler::step(RoutineEntry& entry, double now, uint64_t frame) {
    entry.handle.promise().wait = WaitKind::None;
    ++running_;
    entry.handle.resume();
    --running_;
    // The promise suspends at the end as well, so the frame still exists and can be asked.
    if (entry.handle.done()) return false;
    auto& promise = entry.handle.promise();
    entry.wait = promise.wait;
    // Counted from the moment of resuming, not from the previous deadline: a wait due at 5.0 but
    // resumed at 5.02 that asks for 1 second more ends at 6.02.
    entry.until = now + promise.seconds;
    entry.queuedFrame = frame;
    // A fresh number puts this wait beyond the running pass's limit.
    entry.seq = nextSeq_++;
    return true;
}

void Scheduler::resumeTimedRoutines(double now, uint64_t frame) { resume(WaitKind::Seconds, now, frame); }

void Scheduler::resumeEndOfFrameRoutines(double now, uint64_t frame) { resume(WaitKind::EndOfFrame, now, frame); }

void Scheduler::resume(WaitKind phase, double now, uint64_t frame) {
    const uint64_t queuedBefore = nextSeq_;
    ++running_;  // keep indices stable for the whole pass
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry& r = routines_[i];
        if (!r.ownerKey || !r.handle || r.seq >= queuedBefore) continue;
        Component* owner = r.owner.get();
        if (!owner || owner->isDestroying()) {
            r.handle.destroy();
            r.handle = {};
            r.ownerKey = nullptr;
            continue;
        }
        bool due = false;
        if (phase == WaitKind::EndOfFrame) {
            due = r.wait == WaitKind::EndOfFrame;
        } else if (r.queuedFrame < frame) {
            due = r.wait == WaitKind::NextFrame || (r.wait == WaitKind::Seconds && r.until <= now);
        }
        if (!due) continue;
        // `r` must not be used after step, as the body may make the vector grow.
        RoutineEntry running = r;
        r.handle = {};  // owned by `running` while it runs
        settle(running, step(running, now, frame));
    }
    // Lowered first, since compactRoutines does nothing while the count is above zero.
    --running_;
    compactRoutines();
}

void Scheduler::stopRoutines(const Component& owner, const std::string* name) {
    for (auto& r : routines_) {
        // ownerKey is only compared, never dereferenced; null marks an empty slot.
        if (r.ownerKey != &owner || (name && r.name != *name)) continue;
        if (r.handle) r.handle.destroy();  // a running routine has handed its handle out
        r.handle = {};
        r.ownerKey = nullptr;
    }
}

void Scheduler::compactRoutines() {
    if (running_ > 0) return;
    routines_.erase(
        std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& r) { return !r.ownerKey; }),
        routines_.end());
}

void Scheduler::forget(const Component& owner) {
    // Nothing is erased by cancel or stopRoutines, so a pass in progress keeps its indices.
    cancel(owner, nullptr);
    stopRoutines(owner, nullptr);
}

}  // namespace rt
