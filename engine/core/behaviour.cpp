/*
 * Gives a component operations that can be called by name, delayed calls and routines. The
 * operations are held in the behaviour's own map, while delays and routines are handed to the
 * scene's scheduler with the behaviour as their owner. An operation has to be defined before
 * Invoke or CallOperation can find it.
 */
#include "engine/core/behaviour.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/core/world.h"

namespace engine {

// The name is checked at the call, so a misspelt one is reported at once and not after the delay.
// The scheduler gets the name, not the function.
void Behaviour::Invoke(std::string_view name, float delay) {
  if (operations_.find(name) == operations_.end()) {
    Log::Error("Invoke: " + TypeName() + " has no operation named " + std::string(name));
    return;
  }
  GetScene().GetScheduler().Invoke(*this, std::string(name), delay);
}

void Behaviour::CancelInvoke(std::string_view name) {
  GetScene().GetScheduler().CancelInvoke(*this, name);
}

bool Behaviour::IsInvoking(std::string_view name) const {
  return GetScene().GetScheduler().IsInvoking(*this, name);
}

RoutineId Behaviour::StartRoutine(Routine routine) {
  return GetScene().GetScheduler().StartRoutine(*this, std::move(routine));
}

// The id alone selects the routine; this behaviour is not passed on, as it is in StopAllRoutines.
void Behaviour::StopRoutine(RoutineId id) {
  GetScene().GetScheduler().StopRoutine(id);
}

void Behaviour::StopAllRoutines() {
  GetScene().GetScheduler().StopRoutines(*this);
}

bool Behaviour::CallOperation(std::string_view name) {
  auto it = operations_.find(name);
  if (it == operations_.end()) return false;
  auto operation = it->second;  // a copy: the operation may redefine itself
  operation();
  return true;
}

// Defining a name again replaces its earlier operation.
void Behaviour::DefineOperation(std::string name, std::function<void()> operation) {
  operations_[std::move(name)] = std::move(operation);
}

Time& Behaviour::GetTime() const {
  return GetWorld().GetTime();
}

SceneObject& Behaviour::Instantiate(const Template* templ, Vec3 position) const {
  return GetScene().Instantiate(Checked(templ), position);
}

SceneObject& Behaviour::Instantiate(const Template* templ, SceneObject& parent) const {
  return GetScene().Instantiate(Checked(templ), parent);
}

void Behaviour::Destroy(SceneObject& object, float delay) const {
  GetScene().Destroy(object, delay);
}

}  // namespace engine
