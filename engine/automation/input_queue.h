#pragma once

#include <map>
#include <vector>

#include "engine/input/input_event.h"

namespace engine {

// Input events queued some frames ahead, handed out in the frame they are due, in the order
// they were queued. A frame costs only the events it hands out.
class InputQueue {
 public:
  // event is due framesFromNow frames from now (0: in the next TakeDue).
  void Add(long framesFromNow, const InputEvent& event) {
    // Equal keys keep their insertion order.
    queued_.emplace(now_ + framesFromNow, event);
  }

  // Appends the events due this frame to input and moves on a frame.
  void TakeDue(std::vector<InputEvent>& input) {
    auto due = queued_.upper_bound(now_);
    for (auto it = queued_.begin(); it != due; ++it)
      input.push_back(it->second);
    queued_.erase(queued_.begin(), due);
    ++now_;
  }

 private:
  long now_ = 0;                            // frames handed out so far
  std::multimap<long, InputEvent> queued_;  // by the frame they are due
};

}  // namespace engine
