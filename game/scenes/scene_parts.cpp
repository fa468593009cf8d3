/*
 * Moves, fades, resizes and removes scene objects from engine callbacks. TextEcho and ViewFit
 * recompute on each frame, FadeOut hands its work to the TweenRunner once, and KillZone and
 * ExpBarFill wait for an event. The behaviours do not call one another.
 */
#include "game/scenes/scene_parts.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_runner.h"
#include "game/Scripts/Events/GameEventMain.h"
#include "game/scenes/layout.h"

namespace game {

void KillZone::OnTriggerEnter(engine::Collider& other) {
  Destroy(other.Owner());
}

// delay and duration are read once here, so set them before the object starts.
void FadeOut::OnStart() {
  engine::SpriteRenderer& sprite = engine::Checked(Owner().GetComponent<engine::SpriteRenderer>());
  GetWorld().Get<engine::TweenRunner>().Fade(sprite, 0, duration,
                                             {.ease = engine::Ease::InQuad, .delay = delay});
}

// Taken before OnFrame first overwrites the colour; multiplying the current alpha instead would
// darken it further each frame. With 0.5 here and 0.5 on the source, the label stays at 0.25.
void TextEcho::OnCreate() {
  if (auto* own = Owner().GetComponent<engine::Text>()) ownAlpha = own->GetColor().a;
}

void TextEcho::OnFrame() {
  engine::Text& echo = engine::Checked(Owner().GetComponent<engine::Text>());
  if (echo.GetText() != source->GetText()) echo.SetText(source->GetText());
  engine::Color color = echo.GetColor();
  color.a = ownAlpha * source->GetColor().a;
  echo.SetColor(color);
}

// With the 9 x 16 reference, aspect 0.5 gives max(8, 4.5 / 0.5) = 9, and aspect 1 gives 8. The
// negated test also catches NaN.
float ViewFit::HalfHeightFor(float aspect) {
  const engine::Vec2 reference = layout::kReferenceSize;
  if (!(aspect > 0)) return reference.y / 2;
  // Narrower than the reference: the width decides.
  return std::max(reference.y / 2, reference.x / 2 / aspect);
}

void ViewFit::Fit() {
  engine::Camera& camera = engine::Checked(Owner().GetComponent<engine::Camera>());
  const engine::Input& input = GetWorld().Get<engine::Input>();
  float width = static_cast<float>(input.ScreenWidth());
  float height = static_cast<float>(input.ScreenHeight());
  // A window without area takes the reference aspect, which avoids dividing by zero.
  float aspect = width > 0 && height > 0 ? width / height
                                         : layout::kReferenceSize.x / layout::kReferenceSize.y;
  float halfHeight = HalfHeightFor(aspect);
  if (camera.OrthographicSize() != halfHeight) camera.SetOrthographicSize(halfHeight);

  if (!background) return;
  auto* renderer = background->GetComponent<engine::SpriteRenderer>();
  if (!renderer || !renderer->GetSprite()) return;
  engine::Vec2 art = renderer->GetSprite()->size;
  engine::Vec2 view{2 * halfHeight * aspect, 2 * halfHeight};
  // The larger ratio fills both directions: 10 x 10 art in a 9 x 16 view is scaled by 1.6 to 16 x
  // 16.
  float cover = std::max(view.x / art.x, view.y / art.y);
  engine::Vec2 size{art.x * cover, art.y * cover};
  renderer->SetDrawSize(size);
  engine::Vec3 centre = Owner().Position();
  // Standing on the view's bottom edge keeps the hills in sight; a wide window loses sky.
  background->SetPosition({centre.x, centre.y - halfHeight + size.y / 2, 0});
}

// 30 of 120 with fullWidth 400 gives 100; a maximum of zero gives an empty bar.
void ExpBarFill::Show(int experience, int maxExperience) {
  float fraction = maxExperience > 0 ? static_cast<float>(experience) / maxExperience : 0;
  engine::UiRect& rect = engine::Checked(Owner().GetComponent<engine::UiRect>());
  engine::Vec2 size = rect.SizeDelta();
  rect.SetSizeDelta({fullWidth * std::clamp(fraction, 0.0f, 1.0f), size.y});
}

// Without a hub at this moment the bar stays unsubscribed until it is enabled again.
void ExpBarFill::OnEnable() {
  if (GameEventMain* hub = GameEventMain::current.Get()) {
    hub->OnExperienceChange.Subscribe(this, &ExpBarFill::Show);
  }
}

void ExpBarFill::OnDisable() {
  if (GameEventMain* hub = GameEventMain::current.Get()) {
    hub->OnExperienceChange.Unsubscribe(this, &ExpBarFill::Show);
  }
}

}  // namespace game
