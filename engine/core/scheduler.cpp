/*
 * Keeps delayed calls and routines in two lists and drives both from Advance, which fires the due
 * invocations, then steps the routines whose wait is over, then purges. Step runs a routine to its
 * next wait and Suspend notes when that wait ends, so Suspend follows only a Step that returned
 * true. Stopping a routine merely sets its flag; Purge frees it later, and passes over one that is
 * inside a step.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/guard.h"
#include "engine/core/lifecycle.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace engine {

namespace {

// Sums of 1/60 in floating point land a hair short; a due time within this counts as reached.
constexpr double kTimeSlack = 1e-6;

}  // namespace

void Scheduler::Invoke(Behaviour& owner, std::string name, float delay) {
  invocations_.push_back(
      {Ref<Behaviour>(owner), std::move(name), time_.Elapsed() + delay, nextOrder_++});
}

void Scheduler::CancelInvoke(const Behaviour& owner, std::string_view name) {
  std::erase_if(invocations_, [&](const Invocation& i) {
    return i.owner.Get() == &owner && (name.empty() || i.name == name);
  });
}

bool Scheduler::IsInvoking(const Behaviour& owner, std::string_view name) const {
  return std::any_of(invocations_.begin(), invocations_.end(), [&](const Invocation& i) {
    return i.owner.Get() == &owner && (name.empty() || i.name == name);
  });
}

RoutineId Scheduler::StartRoutine(Behaviour& owner, Routine routine) {
  // 0 is never a routine's id, since ids count up from 1.
  if (!routine.Valid()) return 0;
  auto running = std::make_unique<Running>();
  running->id = nextRoutine_++;
  running->owner = Ref<Behaviour>(owner);
  running->routine = std::move(routine);
  Running& ref = *running;
  // Listed before the first step, so that StopRoutines called from inside that step finds it too.
  routines_.push_back(std::move(running));
  if (Step(ref)) Suspend(ref);
  return ref.id;
}

void Scheduler::StopRoutine(RoutineId id) {
  for (auto& r : routines_) {
    if (r->id == id) r->stopped = true;
  }
}

void Scheduler::StopRoutines(const Behaviour& owner) {
  for (auto& r : routines_) {
    // Routines whose owner is no longer live are stopped as well, whichever behaviour is passed.
    if (r->owner.Get() == &owner || !r->owner) r->stopped = true;
  }
}

bool Scheduler::Step(Running& running) {
  if (running.stopped || !running.owner) return false;
  running.running = true;
  bool ok = Guard([&] { return Lifecycle::Where(*running.owner, "routine"); },
                  [&] { running.routine.Resume(); });
  running.running = false;
  if (!ok || running.routine.Done()) {
    running.stopped = true;
    return false;
  }
  // The step itself may have stopped the routine; it then gets no new wait.
  return !running.stopped;
}

void Scheduler::Suspend(Running& running) {
  const auto& promise = running.routine.Promise();
  if (promise.wait == Routine::Wait::Seconds) {
    running.resumeAt = time_.Elapsed() + promise.seconds;
  } else {
    // Suspended in frame 7, it is ready from frame 8 on, even if Advance still runs in frame 7.
    running.afterFrame = time_.Frame();
  }
}

void Scheduler::Advance() {
  const double now = time_.Elapsed();

  // Due invocations one at a time, earliest first, so that one may cancel another. Those
  // scheduled while firing wait for the next advance.
  const uint64_t orderLimit = nextOrder_;
  for (;;) {
    auto next = invocations_.end();
    for (auto it = invocations_.begin(); it != invocations_.end(); ++it) {
      // Without the order limit, an operation that invokes itself again with delay 0 would be due
      // at once and keep this loop going forever.
      if (it->order >= orderLimit || it->due > now + kTimeSlack) continue;
      if (next == invocations_.end() || it->due < next->due ||
          (it->due == next->due && it->order < next->order)) {
        next = it;
      }
    }
    if (next == invocations_.end()) break;
    // Taken off the list before the call, because the operation may add or cancel invocations and
    // so move the elements; the search then starts over.
    Invocation fired = std::move(*next);
    invocations_.erase(next);
    if (!fired.owner) continue;
    Behaviour& owner = *fired.owner;
    Guard([&] { return owner.TypeName() + "." + fired.name; },
          [&] {
            if (!owner.CallOperation(fired.name)) {
              Log::Error("Invoke: " + owner.TypeName() + " has no operation named " + fired.name);
            }
          });
  }
  std::erase_if(invocations_, [](const Invocation& i) { return !i.owner; });

  // Routines that existed before this advance; new ones already ran their first step.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    Running& r = *routines_[i];
    if (r.stopped || !r.owner) continue;
    const auto wait = r.routine.Promise().wait;
    bool ready = wait == Routine::Wait::Seconds ? now + kTimeSlack >= r.resumeAt
                                                : time_.Frame() > r.afterFrame;
    if (ready && Step(r)) Suspend(r);
  }
  Purge();
}

void Scheduler::Purge() {
  std::erase_if(routines_, [](const std::unique_ptr<Running>& r) {
    return !r->running && (r->stopped || !r->owner || r->routine.Done());
  });
}

void Scheduler::Clear() {
  invocations_.clear();
  // Clear may be called from inside a step: that routine is only marked here and goes at a later
  // Purge.
  for (auto& r : routines_)
    r->stopped = true;
  Purge();
}

}  // namespace engine
