#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/scheduler.h"

namespace engine {

class Time;
struct Template;

// A component of the game's own logic. Adds timed invocation by name and routines, both on
// scaled time and both ending with the behaviour.
class Behaviour : public Component {
 public:
  // Calls the operation registered under name after delay seconds of scaled time. An
  // unknown name writes an error line and schedules nothing.
  void Invoke(std::string_view name, float delay);
  void CancelInvoke(std::string_view name = {});
  bool IsInvoking(std::string_view name) const;

  // Starts a routine; its first step runs before this returns.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Runs the operation registered under name now; false if there is none.
  bool CallOperation(std::string_view name);

 protected:
  // Makes an operation reachable by name for Invoke.
  void DefineOperation(std::string name, std::function<void()> operation);

  // Shorthands for the services behaviours use all the time.
  Time& GetTime() const;
  SceneObject& Instantiate(const Template* templ, Vec3 position) const;
  SceneObject& Instantiate(const Template* templ, SceneObject& parent) const;
  void Destroy(SceneObject& object, float delay = 0) const;

 private:
  std::map<std::string, std::function<void()>, std::less<>> operations_;
};

}  // namespace engine
