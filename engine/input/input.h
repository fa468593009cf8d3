#pragma once

#include <algorithm>
#include <array>
#include <deque>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/input/input_event.h"
#include "engine/input/key.h"

namespace engine {

// One finger on the screen as it stands this frame.
struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;       // pixels, origin at the bottom-left corner
  Vec2 deltaPosition;  // movement since the last frame, pixels
};

// The keyboard, the fingers, the screen size and the focus as seen by this frame. An engine
// service: the frame loop owns one, provides it to the world, pushes the window's events (or
// the script's) and calls BeginFrame once per frame before any behaviour runs.
//
// Queued events are applied in order. A key or finger changes at most once per frame: an
// event that would undo this frame's change (a key going up in the frame it went down, a
// finger ending in the frame it began) waits for the next frame, together with everything
// queued behind it, so a press shorter than a frame is still seen as down, then up.
class Input {
 public:
  static constexpr int kMaxTouches = 10;
  // Seconds a held steering key takes to bring the Horizontal axis from 0 to full.
  static constexpr float kAxisRampSeconds = 0.15f;

  void Push(const InputEvent& event) { queue_.push_back(event); }
  // Takes back the n events pushed last (all when fewer are queued), so that a replay shown
  // on the window is not disturbed by the window's own input.
  void DropNewest(size_t n) { queue_.resize(queue_.size() - std::min(n, queue_.size())); }

  // Starts a frame: ended fingers from the last frame go, the queued events are applied,
  // the axes follow the held keys over frameTime seconds (unscaled).
  void BeginFrame(int screenWidth, int screenHeight, float frameTime = Time::kFixedStep);

  // Went down this frame / is held / went up this frame.
  bool GetKeyDown(Key key) const { return keys_[Index(key)].down; }
  bool GetKey(Key key) const { return keys_[Index(key)].held; }
  bool GetKeyUp(Key key) const { return keys_[Index(key)].up; }

  // "Horizontal" (Left/A negative, Right/D positive) or "Vertical" (Down/S negative, Up/W
  // positive), from -1 to 1. Any other name throws std::invalid_argument.
  //
  // A held key ramps the axis up over kAxisRampSeconds, so that a short tap nudges the
  // dropper by a little for fine aiming while a held key soon reaches full speed. Letting go
  // drops it to 0 at once and reversing starts again from 0: a drop lands where the dropper
  // stands, so the dropper must not coast after the key is released.
  float GetAxis(std::string_view name) const;

  // Fingers down this frame, in the order they began; ended and cancelled ones are still
  // listed in the frame they ended and gone the frame after.
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  // Throws std::out_of_range for an index not below TouchCount().
  Touch GetTouch(int index) const;
  const std::vector<Touch>& Touches() const { return touches_; }

  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }

  // The application lost focus or went to the background this frame. Losing focus lets go
  // of every held key and cancels every finger, since their releases may never arrive.
  bool FocusLost() const { return focusLost_; }
  bool FocusGained() const { return focusGained_; }
  bool HasFocus() const { return hasFocus_; }
  // A quit was asked for this frame (window closed, application terminating).
  bool QuitRequested() const { return quit_; }

  // The phone's lifecycle as seen by this frame. Going to the background also loses focus
  // (FocusLost is true in that frame), coming back gains it. Terminating also asks to quit.
  bool EnteredBackground() const { return enteredBackground_; }
  bool EnteredForeground() const { return enteredForeground_; }
  bool InBackground() const { return inBackground_; }
  bool LowMemory() const { return lowMemory_; }
  bool Terminating() const { return terminating_; }

  // The last key press or touch applied, this frame or before, was a key press: the player
  // is steering by keys (a UI shows its keyboard focus and key hints only then). False until
  // the first key press, and again from the next touch.
  bool LastInputWasKey() const { return lastWasKey_; }

  // The events applied this frame, in order (for recording a session).
  const std::vector<InputEvent>& AppliedEvents() const { return applied_; }
  // Events still waiting for a later frame.
  int QueuedCount() const { return static_cast<int>(queue_.size()); }

 private:
  struct KeyState {
    bool held = false;
    bool down = false;
    bool up = false;
  };

  static size_t Index(Key key) { return static_cast<size_t>(key); }
  // Applies one event; false when it has to wait for the next frame.
  bool Apply(const InputEvent& event);
  bool ApplyTouch(const InputEvent& event);
  bool ApplyFocusLost();
  void UpdateAxis(float& axis, Key negative, Key negativeAlt, Key positive, Key positiveAlt,
                  float frameTime);

  std::deque<InputEvent> queue_;
  std::vector<InputEvent> applied_;
  std::array<KeyState, kKeyCount> keys_{};
  std::vector<Touch> touches_;
  std::vector<bool> touchChanged_;  // parallel to touches_: had an event this frame
  float horizontal_ = 0;
  float vertical_ = 0;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
  bool focusLost_ = false;
  bool focusGained_ = false;
  bool hasFocus_ = true;
  bool quit_ = false;
  bool enteredBackground_ = false;
  bool enteredForeground_ = false;
  bool inBackground_ = false;
  bool lowMemory_ = false;
  bool terminating_ = false;
  bool lastWasKey_ = false;
};

}  // namespace engine
