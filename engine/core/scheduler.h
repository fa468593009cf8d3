#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

class Behaviour;
class Time;

using RoutineId = uint64_t;

// A scene's timed invocations and running routines. Both run on scaled time, belong to a
// behaviour and die with it: nothing fires on a destroyed behaviour.
class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}

  // Calls owner's operation named name once delay seconds of scaled time have passed.
  void Invoke(Behaviour& owner, std::string name, float delay);
  // Cancels owner's pending invocations of name, or all of them when name is empty.
  void CancelInvoke(const Behaviour& owner, std::string_view name);
  bool IsInvoking(const Behaviour& owner, std::string_view name) const;

  // Runs the routine's first step now and keeps it for the later ones.
  RoutineId StartRoutine(Behaviour& owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutines(const Behaviour& owner);

  // Fires the invocations that are due and resumes the routines whose wait is over.
  void Advance();

  // Deletes the routines that ended, were stopped or lost their behaviour.
  void Purge();

  // Drops everything; the scene is going away.
  void Clear();

  int PendingInvocations() const { return static_cast<int>(invocations_.size()); }
  int RunningRoutines() const { return static_cast<int>(routines_.size()); }

 private:
  struct Invocation {
    Ref<Behaviour> owner;
    std::string name;
    double due;
    uint64_t order;
  };
  struct Running {
    RoutineId id;
    Ref<Behaviour> owner;
    Routine routine;
    double resumeAt = 0;  // for a wait in seconds
    long afterFrame = 0;  // for a wait for the next frame
    bool stopped = false;
    bool running = false;  // inside a step: its frame must not be deleted now
  };

  // Runs one step behind the guard; false when the routine is over.
  bool Step(Running& running);
  void Suspend(Running& running);

  const Time& time_;
  std::vector<Invocation> invocations_;
  // Held by pointer so that a routine starting another never moves a running one.
  std::vector<std::unique_ptr<Running>> routines_;
  uint64_t nextOrder_ = 0;
  RoutineId nextRoutine_ = 1;
};

}  // namespace engine
