#pragma once

#include <vector>

#include "engine/input/input_event.h"

namespace engine {

// Input events queued some frames ahead, handed out in the frame they are due, in the order
// they were queued.
class InputQueue {
 public:
  void Add(int framesFromNow, const InputEvent& event) {
    queued_.push_back({framesFromNow, event});
  }

  // Appends the events due this frame to input and counts the others one frame down.
  void TakeDue(std::vector<InputEvent>& input) {
    for (auto it = queued_.begin(); it != queued_.end();) {
      if (it->frame == 0) {
        input.push_back(it->event);
        it = queued_.erase(it);
      } else {
        --it->frame;
        ++it;
      }
    }
  }

 private:
  struct Queued {
    int frame;  // frames from now
    InputEvent event;
  };
  std::vector<Queued> queued_;
};

}  // namespace engine
