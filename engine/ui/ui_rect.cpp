/*
 * Converts between a rect's layout settings and the object's local position, and resolves the
 * final rect through its placement.
 */
#include "engine/ui/ui_rect.h"

#include "engine/core/scene_object.h"
#include "engine/ui/placement.h"

namespace engine {

Vec2 UiRect::AnchoredPosition() const {
  return Owner().LocalPosition().XY();
}

void UiRect::SetAnchoredPosition(Vec2 position) {
  Vec3 local = Owner().LocalPosition();
  // Keeps z, since only x and y belong to the layout.
  Owner().SetLocalPosition({position.x, position.y, local.z});
}

void UiRect::Stretch(float inset) {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  // The inset counts on both sides: 10 in a parent 300 wide leaves 280.
  sizeDelta_ = {-2 * inset, -2 * inset};
  SetAnchoredPosition({0, 0});
}

void UiRect::Place(Vec2 anchor, Vec2 size, Vec2 position, Vec2 pivot) {
  anchorMin_ = anchor;
  anchorMax_ = anchor;
  sizeDelta_ = size;
  pivot_ = pivot;
  SetAnchoredPosition(position);
}

FloatRect UiRect::ScreenRect() const {
  return ScreenRect(CurrentScreenSize(Owner()));
}

FloatRect UiRect::ScreenRect(Vec2 screenSize) const {
  std::optional<UiPlacement> placement = ResolvePlacement(Owner(), screenSize);
  return placement ? placement->Rect() : FloatRect{};
}

}  // namespace engine
