#pragma once

#include <memory>
#include <utility>

#include "engine/tween/tween.h"

namespace engine {

// What a tween builder returns: a weak handle that may outlive its tween and the runner.
// A default handle refers to nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

  // Stops the tween where it is, without its completion callback (a shake goes back to its
  // origin). Does nothing when the tween is already over.
  void Kill() {
    if (auto tween = tween_.lock()) tween->Kill();
  }

  // Waiting for its delay or running, and its target still there.
  bool IsActive() const {
    auto tween = tween_.lock();
    return tween && tween->Active();
  }

 private:
  std::weak_ptr<Tween> tween_;
};

}  // namespace engine
