/*
 * Works out where UI objects land on the output by going down from the outermost canvas.
 * RootPlacement makes the first placement, and ChildPlacement derives each child's from its
 * parent's. ResolvePlacement follows one object's parent chain, while ForEachPlacement walks a
 * whole tree and reuses each layout's slots for all its children. Both match slots to children
 * purely by position in the list, so they must count the same children in the same order.
 */
#include "engine/ui/placement.h"

#include <functional>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_rect.h"

namespace engine {

UiParts UiParts::Of(const SceneObject& object) {
  UiParts parts;
  for (const auto& c : object.Components()) {
    const auto* ui = dynamic_cast<const UiComponent*>(c.get());
    if (!ui) continue;
    bool on = ui->Enabled();
    switch (ui->UiKind()) {
      case UiComponent::Kind::Rect:
        // Taken whether enabled or not, unlike the canvas, group, layout and scroll view, so
        // disabling a UiRect does not change the object's placement.
        if (!parts.rect) parts.rect = static_cast<const UiRect*>(ui);
        break;
      case UiComponent::Kind::Canvas:
        if (!parts.canvas && on) parts.canvas = static_cast<const Canvas*>(ui);
        break;
      case UiComponent::Kind::Group:
        if (!parts.group && on) parts.group = static_cast<const CanvasGroup*>(ui);
        break;
      case UiComponent::Kind::Layout:
        if (!parts.layout && on) parts.layout = static_cast<const LayoutGroup*>(ui);
        break;
      case UiComponent::Kind::Scroll:
        if (!parts.scroll && on) parts.scroll = static_cast<const ScrollView*>(ui);
        break;
      case UiComponent::Kind::Graphic:
        ++parts.graphics;
        break;
      case UiComponent::Kind::Control:
        break;
    }
  }
  return parts;
}

namespace {

// Decides which children get a slot. Code that collects sizes and code that hands out slots must
// both use this test, or children end up in each other's slots.
bool TakesRoom(const SceneObject& child) {
  return child.ActiveSelf() && !child.IsDestroyPending();
}

// Declared ahead because the sizing is recursive: a fitted group's size needs its children's
// sizes, and those may be fitted groups too. The recursion ends at objects without a fitted
// layout.
Vec2 PreferredSize(const SceneObject& child, const UiParts& parts);

// The sizes of the children a layout group places; index: where find is among them.
std::vector<Vec2> RoomSizes(const SceneObject& parent, const SceneObject* find = nullptr,
                            int* index = nullptr) {
  std::vector<Vec2> sizes;
  for (const auto& c : parent.Children()) {
    if (!TakesRoom(*c)) continue;
    if (c.get() == find) *index = static_cast<int>(sizes.size());
    sizes.push_back(PreferredSize(*c, UiParts::Of(*c)));
  }
  return sizes;
}

// A group sized to its content: the content's length replaces the size on its growing axis.
Vec2 FitContent(const SceneObject& object, const UiParts& parts, Vec2 size) {
  if (!parts.layout || !parts.layout->FitsContent()) return size;
  // A column with two children 40 high, spacing 10 and no padding turns (200, 0) into (200, 90).
  Vec2 content = parts.layout->ContentSize(size, RoomSizes(object));
  if (parts.layout->GrowAxis() == 0) {
    size.x = content.x;
  } else {
    size.y = content.y;
  }
  return size;
}

Vec2 PreferredSize(const SceneObject& child, const UiParts& parts) {
  return FitContent(child, parts, parts.rect ? parts.rect->SizeDelta() : Vec2{0, 0});
}

// Combines with what p already holds, so p must carry the parent's values first. The flags can
// only go from true to false: a group cannot give back what one above it forbids.
void ApplyGroup(UiPlacement& p, const UiParts& parts) {
  if (!parts.group) return;
  p.alpha *= parts.group->Alpha();
  p.interactable = p.interactable && parts.group->Interactable();
  p.blocksRaycasts = p.blocksRaycasts && parts.group->BlocksRaycasts();
}

UiPlacement RootPlacement(const SceneObject& root, const UiParts& parts, Vec2 screenSize) {
  const Canvas& canvas = *parts.canvas;
  UiPlacement p;
  p.canvas = &canvas;
  p.sortOrder = canvas.SortOrder();
  if (canvas.GetMode() == Canvas::Mode::Screen) {
    float k = canvas.ScaleFactorFor(screenSize);
    p.space = DrawSpace::Screen;
    // The canvas rect is in canvas units, and the scale turns it back into pixels: a screen 1080
    // wide with k = 2 is 540 units wide.
    p.local = {0, 0, screenSize.x / k, screenSize.y / k};
    p.scale = {k, k};
  } else {
    Vec2 size = FitContent(root, parts, parts.rect ? parts.rect->SizeDelta() : Vec2{100, 100});
    Vec2 pivot = parts.rect ? parts.rect->Pivot() : Vec2{0.5f, 0.5f};
    Vec3 scale = root.WorldScale();
    p.space = DrawSpace::World;
    // The rect is laid around the pivot, so local (0, 0) is the pivot itself: width 200 with pivot
    // 0.25 runs from -50 to 150. ChildPlacement keeps the same rule.
    p.local = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
    p.origin = root.Position().XY();
    p.scale = {scale.x, scale.y};
  }
  ApplyGroup(p, parts);
  return p;
}

// The child's placement inside its parent's. slot: where the parent's layout group puts the
// child, when it does; otherwise the child's anchors and position place it.
UiPlacement ChildPlacement(const UiPlacement& parent, const UiParts& parentParts,
                           const SceneObject& child, const UiParts& parts, const FloatRect* slot) {
  // The copy hands down the canvas, space, sort order, alpha, flags and clip; the geometry is
  // replaced below.
  UiPlacement p = parent;
  // A scroll view clips its children but not its own object. Nested ones intersect, so an inner
  // view can only narrow the visible part.
  if (parentParts.scroll) p.clip = p.clip ? p.clip->Intersect(parent.Rect()) : parent.Rect();

  Vec2 pivot = parts.rect ? parts.rect->Pivot() : Vec2{0.5f, 0.5f};
  Vec2 pivotPosition;
  Vec2 size;
  if (slot) {
    pivotPosition = {slot->x + slot->w * pivot.x, slot->y + slot->h * pivot.y};
    size = slot->Size();
  } else {
    // Without a UiRect an object fills its parent, offset by its local position.
    const FloatRect& area = parent.local;
    Vec2 anchorMin = parts.rect ? parts.rect->AnchorMin() : Vec2{0, 0};
    Vec2 anchorMax = parts.rect ? parts.rect->AnchorMax() : Vec2{1, 1};
    Vec2 sizeDelta = parts.rect ? parts.rect->SizeDelta() : Vec2{0, 0};
    Vec2 low{area.x + anchorMin.x * area.w, area.y + anchorMin.y * area.h};
    Vec2 high{area.x + anchorMax.x * area.w, area.y + anchorMax.y * area.h};
    // Anchors 0 and 1 across a width of 300 with a sizeDelta of -20 give 280; equal anchors give
    // the sizeDelta alone.
    size = FitContent(child, parts, (high - low) + sizeDelta);
    // The local position counts from the pivot's place within the anchor span, not from the
    // parent's corner.
    Vec2 reference{low.x + (high.x - low.x) * pivot.x, low.y + (high.y - low.y) * pivot.y};
    pivotPosition = reference + child.LocalPosition().XY();
  }

  Vec3 localScale = child.LocalScale();
  // The pivot's position is in the parent's units, so the parent's mapping converts it; the
  // child's own scale then acts around that point without shifting it.
  p.origin = parent.ToOutput(pivotPosition);
  p.scale = {parent.scale.x * localScale.x, parent.scale.y * localScale.y};
  p.local = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
  ApplyGroup(p, parts);
  return p;
}

void Visit(const SceneObject& object, const UiParts& parts, const UiPlacement& placement,
           const PlacementVisitor& visit, bool includeInactive) {
  visit(object, parts, placement);
  const auto& children = object.Children();
  if (children.empty()) return;
  std::vector<UiParts> childParts;
  childParts.reserve(children.size());
  for (const auto& child : children)
    childParts.push_back(UiParts::Of(*child));

  std::vector<FloatRect> slots;
  if (parts.layout) {
    std::vector<Vec2> sizes;
    for (size_t i = 0; i < children.size(); ++i) {
      if (TakesRoom(*children[i])) sizes.push_back(PreferredSize(*children[i], childParts[i]));
    }
    slots = parts.layout->Arrange(placement.local, sizes);
  }
  size_t slot = 0;
  for (size_t i = 0; i < children.size(); ++i) {
    const SceneObject& child = *children[i];
    // The counter advances only for children that take room, in step with the sizes collected
    // above.
    const FloatRect* childSlot = parts.layout && TakesRoom(child) ? &slots[slot++] : nullptr;
    if (!child.ActiveSelf() && !includeInactive) continue;
    Visit(child, childParts[i], ChildPlacement(placement, parts, child, childParts[i], childSlot),
          visit, includeInactive);
  }
}

}  // namespace

FloatRect UiPlacement::Rect() const {
  return FloatRect::FromCorners(ToOutput(local.Min()), ToOutput({local.Right(), local.Top()}));
}

Vec2 PreferredSize(const SceneObject& child) {
  return PreferredSize(child, UiParts::Of(child));
}

std::optional<UiPlacement> ResolvePlacement(const SceneObject& object, Vec2 screenSize) {
  std::vector<const SceneObject*> chain;
  std::vector<UiParts> parts;
  int rootIndex = -1;
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    chain.push_back(o);
    parts.push_back(UiParts::Of(*o));
    // No break here: a canvas higher up overwrites the index, so the outermost one becomes the
    // root and a nested canvas is placed like an ordinary child.
    if (parts.back().canvas) rootIndex = static_cast<int>(chain.size()) - 1;
  }
  if (rootIndex < 0) return std::nullopt;

  size_t root = static_cast<size_t>(rootIndex);
  UiPlacement p = RootPlacement(*chain[root], parts[root], screenSize);
  // The chain runs from the object upwards, so counting down goes from the root's child to the
  // object at 0. If the object is the root, the loop does not run.
  for (size_t i = root; i-- > 0;) {
    const SceneObject& parent = *chain[i + 1];
    const SceneObject& child = *chain[i];
    std::optional<FloatRect> slot;
    if (parts[i + 1].layout && TakesRoom(child)) {
      // RoomSizes replaces the -1, because child has just passed the same TakesRoom test that it
      // applies to the parent's children.
      int index = -1;
      std::vector<Vec2> sizes = RoomSizes(parent, &child, &index);
      slot = parts[i + 1].layout->Arrange(p.local, sizes)[static_cast<size_t>(index)];
    }
    p = ChildPlacement(p, parts[i + 1], child, parts[i], slot ? &*slot : nullptr);
  }
  return p;
}

void ForEachPlacement(const SceneObject& canvasObject, Vec2 screenSize,
                      const PlacementVisitor& visit, bool includeInactive) {
  UiParts parts = UiParts::Of(canvasObject);
  if (!parts.canvas || (!canvasObject.ActiveSelf() && !includeInactive)) return;
  Visit(canvasObject, parts, RootPlacement(canvasObject, parts, screenSize), visit,
        includeInactive);
}

bool IsOutermostCanvas(const SceneObject& object) {
  // UiParts reports enabled canvases only, so a disabled one neither qualifies here nor counts as
  // an ancestor below.
  if (!UiParts::Of(object).canvas) return false;
  for (const SceneObject* o = object.Parent(); o; o = o->Parent()) {
    if (UiParts::Of(*o).canvas) return false;
  }
  return true;
}

Vec2 CurrentScreenSize(const SceneObject& anyObject) {
  const Input* input = anyObject.GetScene().GetWorld().Find<Input>();
  if (input && input->ScreenWidth() > 0 && input->ScreenHeight() > 0) {
    return {static_cast<float>(input->ScreenWidth()), static_cast<float>(input->ScreenHeight())};
  }
  return Canvas::kDefaultReference;
}

}  // namespace engine
