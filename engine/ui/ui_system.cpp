/*
 * Turns each frame's touches into presses, drags, scrolls, clicks and selection changes. A
 * finger's Pointer entry is made when it lands and dropped when it lifts, is cancelled or vanishes
 * from the touch list. Landing, moving and lifting hit-test the point, then climb the parents to
 * find who reacts, so the object hit and the object that acts can differ. Hooks may change the
 * scene, so Pointer entries and the selection hold Refs, which go empty when their target is
 * destroyed.
 */
#include "engine/ui/ui_system.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/guard.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/control.h"
#include "engine/ui/graphic.h"
#include "engine/ui/placement.h"
#include "engine/ui/pointer_receiver.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"

namespace engine {

namespace {

// Returns the first match in component order; a disabled component is passed over, so a later one
// can be returned.
template <class T>
T* ActiveOn(const SceneObject& object) {
  for (const auto& c : object.Components()) {
    if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsActiveAndEnabled()) return t;
  }
  return nullptr;
}

bool HasReceiver(const SceneObject& object) {
  for (const auto& c : object.Components()) {
    if (c->IsActiveAndEnabled() && dynamic_cast<UiPointerReceiver*>(c.get())) return true;
  }
  return false;
}

// Whether taps can stop on the object by its own rect.
bool CatchesTaps(const SceneObject& object) {
  for (const auto& c : object.Components()) {
    if (!c->IsActiveAndEnabled()) continue;
    if (auto* g = dynamic_cast<UiGraphic*>(c.get()); g && g->RaycastTarget()) return true;
    if (dynamic_cast<UiControl*>(c.get()) || dynamic_cast<ScrollView*>(c.get())) return true;
  }
  return false;
}

// Calls hook on every active, enabled receiver of the object, each behind the guard.
void Notify(SceneObject& object, const char* name, void (UiPointerReceiver::*hook)()) {
  // Hooks may add or remove components, so the loop that calls them runs over a copy made of Refs.
  std::vector<Ref<Component>> components;
  for (const auto& c : object.Components())
    components.emplace_back(c.get());
  for (auto& c : components) {
    // Checked again at each turn, because an earlier hook may have destroyed or disabled this
    // component.
    if (!c || !c->IsActiveAndEnabled()) continue;
    auto* receiver = dynamic_cast<UiPointerReceiver*>(c.Get());
    if (!receiver) continue;
    Guard(c->TypeName() + "." + name + " on " + object.Name(), [&] { (receiver->*hook)(); });
  }
}

struct Targets {
  SceneObject* object = nullptr;  // the nearest control or receiver
  UiControl* control = nullptr;
  Slider* slider = nullptr;      // the nearest drag target: a slider ...
  ScrollView* scroll = nullptr;  // ... or a scroll view

  // A receiver with no control beside it can always be pressed; a control that is not interactable
  // refuses.
  bool Allowed() const { return object && (!control || control->IsInteractable()); }
};

// Climbs from the hit object, looking for the reacting object and the drag target independently. A
// label in a button in a scroll view yields the button as object and the scroll view as scroll, so
// one finger can click or scroll.
Targets Resolve(SceneObject* hit) {
  Targets t;
  for (SceneObject* o = hit; o; o = o->Parent()) {
    if (!t.object) {
      UiControl* control = ActiveOn<UiControl>(*o);
      if (control || HasReceiver(*o)) {
        t.object = o;
        t.control = control;
      }
    }
    // Only the nearest drag target is kept: a slider inside a scroll view leaves scroll null, so
    // dragging it does not move the content.
    if (!t.slider && !t.scroll) {
      t.slider = ActiveOn<Slider>(*o);
      if (!t.slider) t.scroll = ActiveOn<ScrollView>(*o);
    }
    if (t.object && (t.slider || t.scroll)) break;
  }
  return t;
}

// Calls visit for every outermost canvas object in the tree, in hierarchy order.
void ForEachCanvas(const SceneObject& object,
                   const std::function<void(const SceneObject&)>& visit) {
  if (!object.ActiveSelf()) return;
  if (IsOutermostCanvas(object)) {
    visit(object);
    // The walk stops at a canvas, because the callers cover the tree below it with
    // ForEachPlacement.
    return;
  }
  for (const auto& child : object.Children())
    ForEachCanvas(*child, visit);
}

}  // namespace

UiSystem::UiSystem() = default;
UiSystem::~UiSystem() = default;

SceneObject* UiSystem::HitTest(const Scene& scene, Vec2 point) const {
  const SceneObject* best = nullptr;
  int bestOrder = 0;
  for (const auto& root : scene.Roots()) {
    Vec2 screen = CurrentScreenSize(*root);
    ForEachCanvas(*root, [&](const SceneObject& canvas) {
      if (UiParts::Of(canvas).canvas->GetMode() != Canvas::Mode::Screen) return;
      ForEachPlacement(canvas, screen,
                       [&](const SceneObject& o, const UiParts&, const UiPlacement& p) {
                         // Later in hierarchy order is drawn later, so it wins a tie of sort order.
                         if (p.space != DrawSpace::Screen || !p.blocksRaycasts) return;
                         // Only a strictly lower order loses: for candidates with orders 0, 5, 5
                         // and 2, the second 5 is returned.
                         if (best && p.sortOrder < bestOrder) return;
                         // A clipped object catches taps only in its visible part, so content
                         // scrolled out of view cannot be hit.
                         if (!p.Rect().Contains(point) || (p.clip && !p.clip->Contains(point)))
                           return;
                         if (!CatchesTaps(o)) return;
                         best = &o;
                         bestOrder = p.sortOrder;
                       });
    });
  }
  return const_cast<SceneObject*>(best);
}

std::map<const SceneObject*, FloatRect> UiSystem::ScreenRects(const Scene& scene) const {
  std::map<const SceneObject*, FloatRect> rects;
  for (const auto& root : scene.Roots()) {
    Vec2 screen = CurrentScreenSize(*root);
    ForEachCanvas(*root, [&](const SceneObject& canvas) {
      ForEachPlacement(canvas, screen,
                       [&](const SceneObject& o, const UiParts&, const UiPlacement& p) {
                         // World canvas objects are left out of the map while no projection is
                         // set.
                         if (std::optional<FloatRect> rect = ToScreen(p)) rects[&o] = *rect;
                       });
    });
  }
  return rects;
}

void UiSystem::Update(Scene& scene) {
  const Input* input = scene.GetWorld().Find<Input>();
  if (!input) return;
  // Collects the finger ids seen this frame, for the sweep after the loop.
  std::set<int> present;
  for (const Touch& touch : input->Touches()) {
    present.insert(touch.fingerId);
    switch (touch.phase) {
      case TouchPhase::Began: {
        Pointer& p = pointers_[touch.fingerId];
        // If this id still has an entry from an earlier touch, its press must be given back first;
        // otherwise presses_ would stay raised on that control.
        Release(p);
        p = Pointer{};
        Began(scene, touch, p);
        break;
      }
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        // A finger with no entry, whose landing was not seen here, is ignored.
        if (auto it = pointers_.find(touch.fingerId); it != pointers_.end()) {
          Held(scene, touch, it->second);
        }
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        if (auto it = pointers_.find(touch.fingerId); it != pointers_.end()) {
          Ended(scene, touch, it->second);
          pointers_.erase(it);
        }
        break;
    }
  }
  // A finger missing from this frame's touches is treated like a cancelled one: its press is
  // released without a click.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    if (present.count(it->first)) {
      ++it;
    } else {
      Release(it->second);
      it = pointers_.erase(it);
    }
  }
}

void UiSystem::Began(Scene& scene, const Touch& touch, Pointer& p) {
  p.start = touch.position;
  Targets t = Resolve(HitTest(scene, touch.position));
  Enter(p, t.object);
  if (t.Allowed()) {
    p.pressed = t.object;
    SetSelected(t.control ? t.object : nullptr);
    if (UiControl* control = t.control) {
      p.control = control;
      // Counts fingers, not a flag: with two on one control, lifting one leaves 1 and the control
      // is still held.
      ++control->presses_;
      Guard(control->TypeName() + ".OnPress on " + t.object->Name(),
            [&] { control->OnPress(touch.position); });
    }
  } else {
    SetSelected(nullptr);
  }
  if (t.slider) {
    p.slider = t.slider;
  } else if (t.scroll) {
    p.scroll = t.scroll;
  }
}

void UiSystem::Held(Scene& scene, const Touch& touch, Pointer& p) {
  // A resting finger changes nothing, so an object that slides under it is not entered until the
  // finger moves.
  if (touch.phase != TouchPhase::Moved) return;
  Enter(p, Resolve(HitTest(scene, touch.position)).object);
  if (Slider* slider = p.slider.Get()) {
    if (slider->IsInteractable()) {
      // OnDrag is protected in Slider, so the call goes through the base type; it still dispatches
      // to the slider's override.
      Guard("Slider.OnDrag on " + slider->Owner().Name(),
            [&] { static_cast<UiControl*>(slider)->OnDrag(touch.position); });
    }
    return;
  }
  ScrollView* scroll = p.scroll.Get();
  if (!scroll || !scroll->IsActiveAndEnabled()) return;
  // Distance is measured from the landing point in both directions and must exceed the threshold:
  // a move of (6, 8) has length 10 and does not scroll yet.
  if (!p.scrolling && (touch.position - p.start).Length() > kDragThreshold) {
    p.scrolling = true;
    Release(p);  // a scroll is not a click
  }
  // Applies only this frame's vertical movement; the distance spent reaching the threshold is not
  // made up.
  if (p.scrolling) scroll->MoveContent(touch.deltaPosition.y);
}

void UiSystem::Ended(Scene& scene, const Touch& touch, Pointer& p) {
  if (touch.phase == TouchPhase::Canceled) {
    Release(p);
    return;
  }
  // The lift can carry a new position, so it is first played as a move. That gives a slider its
  // last value and lets a fast flick still count as a scroll.
  Held(scene, {touch.fingerId, TouchPhase::Moved, touch.position, touch.deltaPosition}, p);
  // Copied before Release, which clears p.pressed.
  Ref<SceneObject> pressed = p.pressed;
  bool scrolled = p.scrolling;
  Release(p);
  if (!pressed || scrolled) return;
  // Compares resolved objects, not raw hits, so pressing a button's label and lifting on its
  // background is still a click.
  if (Resolve(HitTest(scene, touch.position)).object == pressed.Get()) Click(*pressed);
}

// Can be called repeatedly for one finger: the Refs are reset, so a second call finds no control
// and does not lower the count again.
void UiSystem::Release(Pointer& p) {
  if (UiControl* control = p.control.Get(); control && control->presses_ > 0) --control->presses_;
  p.control.Reset();
  p.pressed.Reset();
}

void UiSystem::Enter(Pointer& p, SceneObject* object) {
  // Entering is reported once per visit. Leaving for empty space stores null, so coming back
  // reports it again.
  if (p.entered.Get() == object) return;
  p.entered = object;
  if (!object) return;
  UiControl* control = ActiveOn<UiControl>(*object);
  // The object is already recorded as entered here, so a control that becomes interactable under
  // the finger gets no late OnPointerEnter.
  if (control && !control->IsInteractable()) return;
  Notify(*object, "OnPointerEnter", &UiPointerReceiver::OnPointerEnter);
}

void UiSystem::Click(SceneObject& object) {
  UiControl* first = ActiveOn<UiControl>(object);
  // The first active control decides for the whole object: when it is not interactable, the
  // receivers beside it hear nothing either.
  if (first && !first->IsInteractable()) return;
  // Who hears the click is settled as the finger lifts: a button that hides its own panel,
  // and with it the sound beside it, is heard all the same.
  struct Hearer {
    Ref<Component> component;
    UiControl* control;
    UiPointerReceiver* receiver;
  };
  std::vector<Hearer> hearers;
  for (const auto& c : object.Components()) {
    if (!c->IsActiveAndEnabled()) continue;
    auto* control = dynamic_cast<UiControl*>(c.get());
    // A further control that is not interactable loses its OnClick, but is still called if it is a
    // receiver too.
    if (control && !control->IsInteractable()) control = nullptr;
    auto* receiver = dynamic_cast<UiPointerReceiver*>(c.get());
    if (control || receiver) hearers.push_back({Ref<Component>(c.get()), control, receiver});
  }
  for (const Hearer& h : hearers) {
    // Skips a component destroyed by an earlier hearer. Unlike Notify, it does not check for
    // active again, so one that was just hidden is still called.
    if (!h.component) continue;
    if (UiControl* control = h.control) {
      Guard(h.component->TypeName() + ".OnClick on " + object.Name(), [&] { control->OnClick(); });
    }
    if (UiPointerReceiver* receiver = h.receiver) {
      Guard(h.component->TypeName() + ".OnPointerClick on " + object.Name(),
            [&] { receiver->OnPointerClick(); });
    }
  }
}

void UiSystem::SetSelected(SceneObject* object) {
  if (selected_.Get() == object) return;
  // Stored before notifying, so Selected() is already the new object inside OnSelected, and
  // selecting it again there does nothing.
  selected_ = object;
  if (object) Notify(*object, "OnSelected", &UiPointerReceiver::OnSelected);
}

std::optional<FloatRect> UiSystem::FindScreenRect(const SceneObject& object) const {
  std::optional<UiPlacement> p = ResolvePlacement(object, CurrentScreenSize(object));
  return p ? ToScreen(*p) : std::nullopt;
}

std::optional<FloatRect> UiSystem::ToScreen(const UiPlacement& placement) const {
  FloatRect rect = placement.Rect();
  if (placement.space == DrawSpace::Screen) return rect;
  if (!worldToScreen_) return std::nullopt;
  // Projects two opposite corners and rebuilds the rect from them.
  return FloatRect::FromCorners(worldToScreen_(rect.Min()),
                                worldToScreen_({rect.Right(), rect.Top()}));
}

}  // namespace engine
