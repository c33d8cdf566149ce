#pragma once
// Delayed calls and waiting routines, owned here and tied to their component: when the component
// is destroyed its calls lapse and its routine frames are destroyed without being resumed.
// Work queued while the queue is being run waits for the next run, so nothing re-queues itself
// into the same pass.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace rt {

class Component;
struct MethodInfo;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    // A registered method without arguments. interval < 0: once; otherwise repeats every interval
    // after the first delay. Nothing is copied but the method's address, so a call allocates
    // nothing once the list has room.
    void schedule(Component& owner, const MethodInfo& method, double due, float interval);
    // name == nullptr: every call of the owner.
    void cancel(const Component& owner, const std::string* name);
    bool isScheduled(const Component& owner, const std::string& name) const;
    void runDueCalls(double now);

    void startRoutine(Component& owner, Routine routine, std::string name, double now, uint64_t frame);
    void stopRoutines(const Component& owner, const std::string* name);
    // Resumes routines waiting for game time or the next frame (the update phase).
    void resumeTimedRoutines(double now, uint64_t frame);
    void resumeEndOfFrameRoutines(double now, uint64_t frame);
    size_t routineCount() const { return routines_.size(); }
    size_t callCount() const { return calls_.size(); }

    // Drops everything of a component that is being destroyed.
    void forget(const Component& owner);

private:
    struct Call {
        Ref<Component> owner;
        const MethodInfo* method;  // the class registry's, which lives as long as the program
        double due;
        float interval;
        uint64_t seq;
        bool cancelled = false;
    };
    struct RoutineEntry {
        Ref<Component> owner;
        const Component* ownerKey;
        Routine::Handle handle;
        std::string name;
        WaitKind wait = WaitKind::None;
        double until = 0;
        uint64_t queuedFrame = 0;
        uint64_t seq = 0;
        uint64_t id = 0;
    };

    // Runs the routine up to its next wait; false when it has finished.
    bool step(RoutineEntry& entry, double now, uint64_t frame);
    void resume(WaitKind phase, double now, uint64_t frame);
    // Puts a routine back in its slot after it ran, or drops it when it finished or was stopped.
    void settle(RoutineEntry& running, bool alive);
    void compactRoutines();

    std::vector<Call> calls_;
    std::vector<RoutineEntry> routines_;
    uint64_t nextSeq_ = 0;
    uint64_t nextRoutineId_ = 0;
    int running_ = 0;  // routine bodies on the stack: no compaction while > 0
};

}  // namespace rt
