#include <memory>

#include "engine/audio/mixer.h"
#include "engine/audio/source.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/render/sprite_renderer.h"
#include "game/Scripts/Manager/AudioManager.h"
#include "game/Scripts/Manager/DestroyCheck.h"
#include "game/Scripts/Manager/KillZone.h"
#include "game/scenes/game_context.h"
#include "game/scenes/layout.h"
#include "game/scenes/scene_builders.h"
#include "game/scenes/templates.h"
#include "game/scenes/ui_kit.h"

// The run scene's world: the box, the dropper, the kill zone and the sound.
namespace game {

using engine::SceneObject;
using engine::Vec2;

namespace {

// A wooden part of the box with a solid collider; size is what is drawn, the collider may be
// thicker on the outside (offset) so that nothing tunnels through.
SceneObject& Plank(engine::Scene& scene, const char* name, SceneObject& box, const char* sprite,
                   Vec2 at, Vec2 size, Vec2 colliderSize, Vec2 colliderOffset) {
  SceneObject& part = scene.CreateObject(name, &box);
  part.SetLocalPosition({at.x, at.y, 0});
  auto& art = part.AddComponent<engine::SpriteRenderer>(ui::SpriteNamed(scene, sprite));
  art.SetDrawSize(size);
  art.SetLayer(WorldLayer::kBox);
  auto& collider = part.AddComponent<engine::BoxCollider>();
  collider.SetSize(colliderSize);
  collider.SetOffset(colliderOffset);
  collider.SetFriction(0.5f);
  return part;
}

}  // namespace

// The box: floor and walls, and across its top the overflow zone, all in the box's space so
// that the box items widen and heighten them together.
SceneObject& MakeBox(engine::Scene& scene) {
  using namespace layout;
  SceneObject& box = scene.CreateObject("Box");
  box.SetPosition({kBoxPosition.x, kBoxPosition.y, 0});
  auto local = [](float worldY) { return worldY - kBoxPosition.y; };

  const float outer = kBoxInnerWidth + 2 * kWallThickness;
  const float bottom = kFloorCentre - kFloorThickness / 2;
  // The floor's collider reaches one unit down; it is no wider than the walls' colliders, so
  // a fruit outside the box falls past it.
  const float reach = 0.65f;
  Plank(scene, "Floor", box, "box_floor", {0, local(kFloorCentre)}, {outer, kFloorThickness},
        {outer + 2 * reach, kFloorThickness + 1}, {0, -0.5f});

  const float wallHeight = kWallTop - bottom;
  const float wallY = local(bottom + wallHeight / 2);
  const float wallX = kBoxInnerWidth / 2 + kWallThickness / 2;
  Plank(scene, "LeftWall", box, "box_wall", {-wallX, wallY}, {kWallThickness, wallHeight},
        {kWallThickness + reach, wallHeight}, {-reach / 2, 0});
  Plank(scene, "RightWall", box, "box_wall", {wallX, wallY}, {kWallThickness, wallHeight},
        {kWallThickness + reach, wallHeight}, {reach / 2, 0});

  // The warning line is the zone's lower edge; the zone reaches up to the walls' top.
  SceneObject& line = scene.CreateObject("OverflowLine", &box);
  line.SetLocalPosition({0, local(kOverflowLineY), 0});
  auto& art = line.AddComponent<engine::SpriteRenderer>(ui::SpriteNamed(scene, "overflow_line"));
  art.SetDrawSize({kBoxInnerWidth, 0.24f});
  art.SetLayer(WorldLayer::kOverflowLine);
  auto& zone = line.AddComponent<engine::BoxCollider>();
  const float zoneHeight = kWallTop - kOverflowLineY;
  zone.SetSize({kBoxInnerWidth, zoneHeight});
  zone.SetOffset({0, zoneHeight / 2});
  zone.SetTrigger(true);
  line.AddComponent<DestroyCheck>();
  return box;
}

SceneObject& MakeStamp(engine::Scene& scene) {
  SceneObject& stamp = scene.CreateObject("Stamp");
  stamp.SetPosition({0, layout::kStampY, 0});
  auto& art = stamp.AddComponent<engine::SpriteRenderer>(ui::SpriteNamed(scene, "dropper"));
  art.SetDrawSize(layout::kStampSize);
  art.SetLayer(WorldLayer::kDropper);
  return stamp;
}

SceneObject& MakeKillZone(engine::Scene& scene) {
  SceneObject& zone = scene.CreateObject("KillZone");
  zone.SetPosition({0, layout::kKillZoneY, 0});
  auto& collider = zone.AddComponent<engine::BoxCollider>();
  collider.SetSize(layout::kKillZoneSize);
  collider.SetTrigger(true);
  zone.AddComponent<KillZone>();
  return zone;
}

AudioManager& MakeAudio(engine::Scene& scene, GameContext& context) {
  SceneObject& object = scene.CreateObject("AudioManager");
  auto& audio = object.AddComponent<AudioManager>();
  engine::Mixer& mixer = scene.GetWorld().Get<engine::Mixer>();
  audio.settings = context.data.settings;
  audio.bgmSource = std::make_unique<engine::AudioSource>(mixer, "bgmSource");
  audio.bgmSource->SetLoop(true);
  audio.sfxSource = std::make_unique<engine::AudioSource>(mixer, "sfxSource");
  audio.sfxSource2 = std::make_unique<engine::AudioSource>(mixer, "sfxSource2");
  audio.soundOnSprite = ui::SpriteNamed(scene, "icon_sound_on");
  audio.soundOffSprite = ui::SpriteNamed(scene, "icon_sound_off");
  if (engine::ClipRef music = context.sounds.Get("music")) audio.bgmClips.push_back(music);
  audio.dropFruitClip = context.sounds.Get("drop");
  audio.combinationClip = context.sounds.Get("merge");
  audio.levelUpClip = context.sounds.Get("levelup");
  audio.gameOverClip = context.sounds.Get("gameover");
  for (const char* name : {"collide1", "collide2", "collide3"}) {
    if (engine::ClipRef clip = context.sounds.Get(name)) audio.colliderClips.push_back(clip);
  }
  return audio;
}

}  // namespace game
