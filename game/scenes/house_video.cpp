/*
 * Builds the full-screen house video and connects it to the ad system. The installed SDK calls
 * back with a showing, the active scene gets a canvas built for it, and the buttons pass the
 * player's taps on to that same showing as a click, a skip or a close. The component holds the
 * showing too, and receives the moving and changing parts through a target list that is wired once
 * everything has been made.
 */
#include "game/scenes/house_video.h"

#include "engine/ads/ad_system.h"
#include "engine/core/reference_fields.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "game/scenes/ui_kit.h"

namespace {

using game::ui::Palette;

// The fruits and the pop all start with the same size and position; their names and target entries
// are what tell them apart. They take no taps.
engine::Image& StageFruit(engine::Scene& scene, const char* name, engine::SceneObject& stage) {
  engine::Image& image =
      game::ui::AddImage(game::ui::Place(scene, name, stage, {.size = {100, 100}}), "");
  image.SetPreserveAspect(true);
  image.SetRaycastTarget(false);
  return image;
}

}  // namespace

// The showing is shared: the component and each of the three button listeners keep their own
// pointer, so it stays alive as long as one of them does.
HouseVideo& BuildHouseVideo(engine::Scene& scene, std::shared_ptr<engine::HouseShowing> showing) {
  namespace ui = game::ui;
  engine::SceneObject& root = ui::MakeScreenCanvas(scene, "HouseVideo", HouseVideo::kSortOrder);
  HouseVideo& video = root.AddComponent<HouseVideo>();
  video.showing = showing;
  engine::ReferenceTargets targets;

  // The backdrop covers the whole screen and stops every tap meant for what lies under it.
  ui::AddImage(ui::Fill(scene, "Backdrop", root), "background");
  // The backdrop fills the root, while the contents go in the frame and are anchored by fractions
  // of it. In a frame 1920 high, 0.83 puts the title's centre at about 1594 and the subtitle, 140
  // lower, at about 1454.
  engine::SceneObject& frame = ui::MakeFrame(scene, "Frame", root);

  ui::Label(scene, "Title", frame,
            {.key = "logo", .fontSize = 170, .color = Palette::kTitle, .shadow = true},
            {.anchor = {0.5f, 0.83f}, .size = {900, 220}});
  ui::Label(scene, "Subtitle", frame,
            {.key = "logo.latin", .fontSize = 60, .color = Palette::kInkSoft},
            {.anchor = {0.5f, 0.83f}, .size = {600, 80}, .position = {0, -140}});
  ui::Label(scene, "Tagline", frame,
            {.key = "video.tagline", .fontSize = 48, .color = Palette::kInk},
            {.anchor = {0.5f, 0.71f}, .size = {1000, 80}});

  engine::SceneObject& stage =
      ui::Place(scene, "Stage", frame, {.anchor = {0.5f, 0.42f}, .size = {900, 800}});
  ui::AddImage(stage, "panel", {1, 1, 1, 0.85f}).SetRaycastTarget(false);
  targets.Add("HouseVideo.FruitA", StageFruit(scene, "FruitA", stage));
  targets.Add("HouseVideo.FruitB", StageFruit(scene, "FruitB", stage));
  engine::Image& pop = StageFruit(scene, "Pop", stage);
  // The pop's sprite is set here, unlike those of the three fruits beside it.
  pop.SetSprite(ui::SpriteNamed(scene, "explosion"));
  targets.Add("HouseVideo.Pop", pop);
  targets.Add("HouseVideo.Merged", StageFruit(scene, "Merged", stage));

  engine::Button& play =
      ui::PillButton(scene, "CallToPlay", frame, {.key = "video.play", .icon = "icon_play"},
                     {.anchor = {0.5f, 0.1f}, .size = {620, 170}});
  play.onClick.AddAuthoredListener([showing] { showing->Click(); });

  ui::Label(scene, "AdTag", frame, {.key = "video.tag", .fontSize = 36, .color = Palette::kInkSoft},
            {.anchor = {0.06f, 0.975f}, .size = {100, 50}});
  engine::SceneObject& badge =
      ui::Place(scene, "CountdownBadge", frame, {.anchor = {0.9f, 0.955f}, .size = {120, 120}});
  // A radius of 60 on a badge 120 wide makes it a circle.
  ui::AddImage(badge, "", Palette::kDim).SetCornerRadius(60);
  targets.Add("HouseVideo.CountdownBadge", badge);
  targets.Add("HouseVideo.Countdown",
              ui::AddText(ui::Fill(scene, "Countdown", badge), "", 56, Palette::kWhite));

  // Skip sits by the countdown, clear of the ad tag in the other corner.
  engine::Button& skip = ui::PillButton(scene, "SkipButton", frame, {.key = "video.skip"},
                                        {.anchor = {0.68f, 0.955f}, .size = {260, 110}});
  skip.onClick.AddAuthoredListener([showing] { showing->Skip(); });
  targets.Add("HouseVideo.SkipButton", skip);
  // Shares the countdown's corner: in a frame 1080 wide this button spans 788 to 1048 and the
  // badge 912 to 1032. It also reaches over the end of Skip, which spans 604 to 864. All three are
  // wired to the component, which can therefore switch them.
  engine::Button& close = ui::PillButton(scene, "CloseButton", frame, {.key = "common.close"},
                                         {.anchor = {0.85f, 0.955f}, .size = {260, 110}});
  close.onClick.AddAuthoredListener([showing] { showing->Close(); });
  targets.Add("HouseVideo.CloseButton", close);

  targets.Wire(video, "HouseVideo", HouseVideo::kReferences);
  targets.ReportUnused();
  // Has to follow the wiring, since the component's references to its parts are not set before it.
  video.Animate(0);
  return video;
}

// The ad system takes ownership of the SDK. The callback keeps a reference to the world, so the
// world must outlive it.
void InstallHouseAdSdk(engine::World& world, engine::HouseAdMode mode) {
  world.Get<engine::AdSystem>().Install(std::make_unique<engine::HouseAdSdk>(
      mode, [&world](std::shared_ptr<engine::HouseShowing> showing) {
        // The scene is looked up for each video and not at installation, so a video opens in
        // whichever scene is active by then.
        if (engine::Scene* scene = world.ActiveScene()) {
          BuildHouseVideo(*scene, std::move(showing));
        } else {
          // With no active scene there is nowhere to build the video, so the showing is told at
          // once instead of being left without an outcome.
          showing->Abandon();
        }
      }));
}
