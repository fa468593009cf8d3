/*
 * Sizes the camera to the window, then scales and places the background to match. Fit runs at the
 * start and in each frame, so a resized window or a moved camera is followed without any event.
 */
#include "game/Scripts/ViewFit.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace game {

float ViewFit::HalfHeightFor(float aspect) const {
  const engine::Vec2 reference = referenceSize;
  // Written as a negation so that NaN takes this way out too, as well as zero and below.
  if (!(aspect > 0)) return reference.y / 2;
  // Narrower than the reference: the width decides.
  return std::max(reference.y / 2, reference.x / 2 / aspect);
}

void ViewFit::Fit() {
  engine::Camera& camera = engine::Checked(Owner().GetComponent<engine::Camera>());
  const engine::Input& input = GetWorld().Get<engine::Input>();
  float width = static_cast<float>(input.ScreenWidth());
  float height = static_cast<float>(input.ScreenHeight());
  // A window without width or height falls back to the reference's own aspect, which avoids a
  // division by zero.
  float aspect = width > 0 && height > 0 ? width / height : referenceSize.x / referenceSize.y;
  float halfHeight = HalfHeightFor(aspect);
  if (camera.OrthographicSize() != halfHeight) camera.SetOrthographicSize(halfHeight);

  if (!background) return;
  auto* renderer = background->GetComponent<engine::SpriteRenderer>();
  if (!renderer || !renderer->GetSprite()) return;
  engine::Vec2 art = renderer->GetSprite()->size;
  engine::Vec2 view{2 * halfHeight * aspect, 2 * halfHeight};
  // The larger ratio covers both directions: square art of 10 in a 9 by 16 view has ratios 0.9 and
  // 1.6, is drawn 16 by 16 and runs 3.5 over each side.
  float cover = std::max(view.x / art.x, view.y / art.y);
  engine::Vec2 size{art.x * cover, art.y * cover};
  renderer->SetDrawSize(size);
  engine::Vec3 centre = Owner().Position();
  // Standing on the view's bottom edge keeps the hills in sight; a wide window loses sky.
  background->SetPosition({centre.x, centre.y - halfHeight + size.y / 2, 0});
}

void ViewFit::DumpState(engine::Json& out) const {
  engine::DumpReferences<ViewFit>(*this, kReferences, out);
}

std::vector<engine::ReferenceView> ViewFit::ReferenceFields() const {
  return engine::ViewReferences<ViewFit>(*this, kReferences);
}

}  // namespace game
