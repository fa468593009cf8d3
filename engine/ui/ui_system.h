#pragma once

#include <functional>
#include <map>
#include <optional>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/float_rect.h"

namespace engine {

class Scene;
class SceneObject;
class UiControl;
class Slider;
class ScrollView;
struct Touch;
struct UiPlacement;

// Routes fingers to UI controls and keeps the current selection. An engine service: the
// frame loop owns one, provides it to the world and calls Update once per frame after input
// is read and before behaviours start or run. The game still sees every raw touch in Input.
//
// A tap reaches the topmost thing under the finger in draw order (canvas sort order, then
// hierarchy order): an Image or Text that is a raycast target, or a control or scroll view's
// own rect. From there it goes to the nearest control or UiPointerReceiver on that object or
// above it; a covering graphic that has none blocks the tap. Pressing an interactable control
// selects it (pressing anything else clears the selection); releasing on the control it was
// pressed on clicks it: the control acts (a button invokes onClick, a toggle flips), and the
// receivers on its object hear OnPointerClick, in component order; what is active as the
// finger lifts hears the click even when the click hides it. A finger that moves more
// than kDragThreshold pixels over a scroll view scrolls it instead of clicking. Sliders take
// presses and drags. Only screen canvases take taps.
class UiSystem {
 public:
  static constexpr float kDragThreshold = 10;  // pixels

  UiSystem();
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // Routes this frame's touches from the world's Input service (nothing without one).
  void Update(Scene& scene);

  // The selected object, or nullptr (also once it is destroyed).
  SceneObject* Selected() const { return selected_.Get(); }
  // Makes object the selection; when that changes, the receivers on the new selection hear
  // OnSelected. nullptr clears it.
  void SetSelected(SceneObject* object);

  // The topmost object a tap at point (screen pixels) would stop on, or nullptr.
  SceneObject* HitTest(const Scene& scene, Vec2 point) const;

  // A UI object's rect in screen pixels (origin bottom-left), for the automation's dump and
  // click; nothing when it is under no canvas. Objects of a world canvas need the camera:
  // without SetWorldToScreen they have none.
  std::optional<FloatRect> FindScreenRect(const SceneObject& object) const;
  // The screen rects of every active object under a canvas, in one pass (for the dump).
  std::map<const SceneObject*, FloatRect> ScreenRects(const Scene& scene) const;
  // Maps a world point to screen pixels (the frame renderer's camera).
  void SetWorldToScreen(std::function<Vec2(Vec2)> project) { worldToScreen_ = std::move(project); }

 private:
  struct Pointer {
    Vec2 start;
    Ref<SceneObject> entered;  // the control or receiver object under the finger
    Ref<SceneObject> pressed;  // what the press reached (clicked if released on it)
    Ref<UiControl> control;    // the pressed control, shown pressed while held
    Ref<Slider> slider;
    Ref<ScrollView> scroll;
    bool scrolling = false;
  };

  void Began(Scene& scene, const Touch& touch, Pointer& p);
  void Held(Scene& scene, const Touch& touch, Pointer& p);
  void Ended(Scene& scene, const Touch& touch, Pointer& p);
  void Release(Pointer& p);
  void Enter(Pointer& p, SceneObject* object);
  void Click(SceneObject& object);
  std::optional<FloatRect> ToScreen(const UiPlacement& placement) const;

  std::map<int, Pointer> pointers_;  // by finger id
  Ref<SceneObject> selected_;
  std::function<Vec2(Vec2)> worldToScreen_;
};

}  // namespace engine
