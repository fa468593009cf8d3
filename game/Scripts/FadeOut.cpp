/*
 * At start, asks the world's tween runner to fade the SpriteRenderer on the same object to 0;
 * delay and duration are read then, so set them beforehand.
 */
#include "game/Scripts/FadeOut.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_runner.h"

namespace game {

void FadeOut::OnStart() {
  engine::SpriteRenderer& sprite = engine::Checked(Owner().GetComponent<engine::SpriteRenderer>());
  GetWorld().Get<engine::TweenRunner>().Fade(sprite, 0, duration,
                                             {.ease = engine::Ease::InQuad, .delay = delay});
}

}  // namespace game
