#pragma once

#include <functional>
#include <utility>

#include "engine/tween/tween.h"

namespace engine {

// A tween of one value (a float or a Vec3) from where it is when the tween starts to an end
// value, read and written through the given accessors. The accessors are only called while
// the target is live.
template <class V>
class ValueTween : public Tween {
 public:
  ValueTween(TweenKind kind, Ref<Tracked> target, std::function<V()> get,
             std::function<void(V)> set, V to, float duration, TweenOptions options)
      : Tween(kind, std::move(target), duration, std::move(options)),
        get_(std::move(get)),
        set_(std::move(set)),
        to_(to) {}

 protected:
  void Begin() override { from_ = get_(); }
  void Apply(float eased, bool atEnd) override {
    set_(atEnd ? to_ : from_ + (to_ - from_) * eased);
  }

 private:
  std::function<V()> get_;
  std::function<void(V)> set_;
  V from_{};
  V to_;
};

}  // namespace engine
