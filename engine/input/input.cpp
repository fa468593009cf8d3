/*
 * Turns a queue of window events into one steady picture of keys, touches, focus and axes for each
 * frame. BeginFrame clears what lasts a single frame, ages the touches, then hands queued events
 * to Apply until one is refused; a refused event stays at the front, so order is kept. The axes
 * come last because they read the held keys the events have just set. Whatever is refused must
 * leave the state untouched, since the same event is applied again next frame.
 */
#include "engine/input/input.h"

#include <stdexcept>
#include <string>

namespace engine {

namespace {

bool IsEnd(TouchPhase phase) {
  return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

}  // namespace

void Input::BeginFrame(int screenWidth, int screenHeight, float frameTime) {
  screenWidth_ = screenWidth;
  screenHeight_ = screenHeight;
  // These flags tell of one frame only; hasFocus_ and inBackground_ carry over.
  focusLost_ = false;
  focusGained_ = false;
  quit_ = false;
  enteredBackground_ = false;
  enteredForeground_ = false;
  lowMemory_ = false;
  terminating_ = false;
  applied_.clear();
  for (KeyState& k : keys_) {
    k.down = false;
    k.up = false;
  }
  // Fingers that ended last frame go; the others stand still until an event says otherwise.
  for (size_t i = 0; i < touches_.size();) {
    if (IsEnd(touches_[i].phase)) {
      touches_.erase(touches_.begin() + static_cast<long>(i));
    } else {
      touches_[i].phase = TouchPhase::Stationary;
      touches_[i].deltaPosition = {};
      ++i;
    }
  }
  // Sized again after the erasing above, so that each index means the same finger in both vectors.
  touchChanged_.assign(touches_.size(), false);

  while (!queue_.empty()) {
    if (!Apply(queue_.front())) break;
    applied_.push_back(queue_.front());
    queue_.pop_front();
  }

  UpdateAxis(horizontal_, Key::Left, Key::A, Key::Right, Key::D, frameTime);
  UpdateAxis(vertical_, Key::Down, Key::S, Key::Up, Key::W, frameTime);
}

bool Input::Apply(const InputEvent& event) {
  switch (event.type) {
    case InputEvent::Type::KeyDown: {
      KeyState& k = keys_[Index(event.key)];
      // Down, up, down of one key queued together takes three frames: the up is refused while down
      // is set, and the second down while up is set.
      if (k.up) return false;
      // A repeated down of a held key does not raise down again.
      if (!k.held) {
        k.held = true;
        k.down = true;
      }
      lastWasKey_ = true;
      return true;
    }
    case InputEvent::Type::KeyUp: {
      KeyState& k = keys_[Index(event.key)];
      if (k.down) return false;
      // A key already let go by a focus loss gives no second up when its real release arrives.
      if (k.held) {
        k.held = false;
        k.up = true;
      }
      return true;
    }
    case InputEvent::Type::Touch:
      if (!ApplyTouch(event)) return false;
      lastWasKey_ = false;
      return true;
    case InputEvent::Type::FocusLost:
      return ApplyFocusLost();
    case InputEvent::Type::FocusGained:
      focusGained_ = true;
      hasFocus_ = true;
      return true;
    case InputEvent::Type::Quit:
      quit_ = true;
      return true;
    case InputEvent::Type::Background:
      if (!ApplyFocusLost()) return false;
      // A repeated Background event does not raise the flag, and the "or" keeps it raised if it
      // was set earlier in this frame.
      enteredBackground_ = enteredBackground_ || !inBackground_;
      inBackground_ = true;
      return true;
    case InputEvent::Type::Foreground:
      focusGained_ = true;
      hasFocus_ = true;
      enteredForeground_ = enteredForeground_ || inBackground_;
      inBackground_ = false;
      return true;
    case InputEvent::Type::LowMemory:
      lowMemory_ = true;
      return true;
    case InputEvent::Type::Terminate:
      terminating_ = true;
      quit_ = true;
      return true;
  }
  return true;
}

bool Input::ApplyTouch(const InputEvent& event) {
  size_t index = touches_.size();
  for (size_t i = 0; i < touches_.size(); ++i) {
    if (touches_[i].fingerId == event.fingerId) index = i;
  }
  bool known = index < touches_.size();

  if (event.phase == TouchPhase::Began) {
    if (known) {
      // The finger is still down (its end was lost) or ended this frame: begin it afresh, but
      // not over a change it already had this frame.
      if (touchChanged_[index]) return false;
      touches_[index] = {event.fingerId, TouchPhase::Began, event.position, {}};
      touchChanged_[index] = true;
      return true;
    }
    if (static_cast<int>(touches_.size()) >= kMaxTouches) return true;  // an eleventh finger
    touches_.push_back({event.fingerId, TouchPhase::Began, event.position, {}});
    touchChanged_.push_back(true);
    return true;
  }

  // Events of a finger that never began (or began beyond the tenth) mean nothing.
  if (!known) return true;
  Touch& t = touches_[index];
  if (IsEnd(t.phase)) return true;  // stale: the finger already ended this frame
  // Began can only be from this frame, as BeginFrame turns older ones to Stationary; the end waits
  // so that the beginning is seen.
  if (IsEnd(event.phase) && t.phase == TouchPhase::Began) return false;

  // Several moves in a frame add up: from (10, 10) to (14, 10) and then (20, 13) gives a delta of
  // (10, 3).
  t.deltaPosition = t.deltaPosition + (event.position - t.position);
  t.position = event.position;
  switch (event.phase) {
    case TouchPhase::Moved:
      // A finger that moves in its first frame still reads as Began, though its position and delta
      // follow the move.
      if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
      break;
    case TouchPhase::Stationary:
      break;  // a reported stop: the phase stays whatever this frame already made it
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      t.phase = event.phase;
      break;
    case TouchPhase::Began:
      break;
  }
  touchChanged_[index] = true;
  return true;
}

// Checks every key and finger before changing any, so a refusal leaves nothing half released. A
// key pressed or finger begun this frame makes the loss wait, which lets the press be seen first.
bool Input::ApplyFocusLost() {
  for (const KeyState& k : keys_) {
    if (k.down) return false;
  }
  for (size_t i = 0; i < touches_.size(); ++i) {
    if (touches_[i].phase == TouchPhase::Began && touchChanged_[i]) return false;
  }
  for (KeyState& k : keys_) {
    if (k.held) {
      k.held = false;
      k.up = true;
    }
  }
  for (size_t i = 0; i < touches_.size(); ++i) {
    if (!IsEnd(touches_[i].phase)) {
      touches_[i].phase = TouchPhase::Canceled;
      touchChanged_[i] = true;
    }
  }
  focusLost_ = true;
  hasFocus_ = false;
  return true;
}

void Input::UpdateAxis(float& axis, Key negative, Key negativeAlt, Key positive, Key positiveAlt,
                       float frameTime) {
  float target = 0;
  if (GetKey(positive) || GetKey(positiveAlt)) target += 1;
  if (GetKey(negative) || GetKey(negativeAlt)) target -= 1;
  // Opposite keys held together give a target of 0 and so stop the axis. On a reversal from 0.5
  // the axis is zeroed and starts the other way within the same frame.
  if (target == 0 || (axis != 0 && (axis > 0) != (target > 0))) axis = 0;
  if (target == 0) return;
  // At 1/60 s a frame the step is about 0.11, so full deflection takes about nine frames; a frame
  // time of 0 or less jumps straight to full.
  float step = frameTime > 0 ? frameTime / kAxisRampSeconds : 1;
  axis = Clamp(axis + target * step, -1, 1);
}

float Input::GetAxis(std::string_view name) const {
  if (name == "Horizontal") return horizontal_;
  if (name == "Vertical") return vertical_;
  throw std::invalid_argument("no input axis is named '" + std::string(name) + "'");
}

Touch Input::GetTouch(int index) const {
  if (index < 0 || index >= TouchCount()) {
    throw std::out_of_range("touch " + std::to_string(index) + " of " +
                            std::to_string(TouchCount()));
  }
  return touches_[static_cast<size_t>(index)];
}

}  // namespace engine
