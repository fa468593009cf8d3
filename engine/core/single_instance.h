#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {

// Base of a behaviour kind of which one object at a time is live and reached statically
// through Instance. Derived is the behaviour itself: class AudioManager : public
// SingleInstance<AudioManager>.
//
// An instance destroyed with an earlier scene leaves Instance empty (the handle is no longer
// live), so the next scene's object takes over.
template <class Derived>
class SingleInstance : public Behaviour {
 public:
  // The live instance, or empty. Written only by ClaimInstance.
  static inline Ref<Derived> Instance;

 protected:
  // Called first in OnCreate. Takes Instance unless another live object holds it; then this
  // one destroys its own scene object and returns false, and OnCreate should stop there.
  bool ClaimInstance() {
    Derived& self = static_cast<Derived&>(*this);
    if (Instance && Instance.Get() != &self) {
      Destroy(Owner());
      return false;
    }
    Instance = self;
    return true;
  }

  // True while this object holds Instance; a second object on its way out does nothing.
  bool IsInstance() const { return Instance.Get() == static_cast<const Derived*>(this); }
};

}  // namespace engine
