/*
 * Describes how each spawnable object is put together, without making any: a template pairs a name
 * with a function that dresses a bare root object when it is run. MakeTemplates turns the game
 * data into one template per fruit and adds the explosion, score popup, item tile and level-up
 * card. The functions take sprites, sounds and the scene from the root they are given, so the same
 * set holds no tie to one scene. Fruit looks a template up by fruit id, and All lists the whole
 * set as pointers into the GameTemplates object.
 */
#include "game/scenes/templates.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/Scripts/Const.h"
#include "game/Scripts/FadeOut.h"
#include "game/Scripts/UI/ItemUI.h"
#include "game/Scripts/UI/LevelUpOption.h"
#include "game/Scripts/UI/LocalizedText.h"
#include "game/Scripts/UI/TextEcho.h"
#include "game/data/FruitTuning.h"
#include "game/data/GameData.h"
#include "game/scenes/game_context.h"
#include "game/scenes/hud_layout.h"
#include "game/scenes/ui_kit.h"

namespace game {

namespace {

// The library is reached through the object's own world when the template function runs, not when
// the template is made.
const engine::Sprite* SpriteOf(engine::SceneObject& object, const std::string& name) {
  return object.GetScene().GetWorld().Get<engine::SpriteLibrary>().Get(name);
}

// A fruit's root: its picture sized to its diameter, a round body and the tag the overflow
// zone looks for. The arrow fruit's circle is a trigger: it passes through the pile.
FruitTemplate MakeFruit(std::shared_ptr<const FuriteEntity> data) {
  // The two special ids get fixed names and the rest are numbered by id, so an ordinary fruit with
  // id 3 becomes "Fruit3".
  std::string name = data->Id == Const::InvincibleFruitId ? "InvincibleFruit"
                     : data->Id == Const::ArrowId         ? "ArrowFruit"
                                                          : "Fruit" + std::to_string(data->Id);
  // The function holds its own shared pointer to the entity, so the data stays alive for as long
  // as the template does, even if the list it came from is gone.
  return MakeFruitTemplate(name, data, [data](engine::SceneObject& root) {
    root.SetTag("Player");
    float diameter = data->scaleSize;
    auto& sprite = root.AddComponent<engine::SpriteRenderer>(SpriteOf(root, data->sprite));
    sprite.SetDrawSize({diameter, diameter});
    sprite.SetLayer(WorldLayer::kFruit);
    auto& body = root.AddComponent<engine::RigidBody>();
    body.SetAngularDamping(FruitTuning::kAngularDamping);
    body.SetLinearDamping(FruitTuning::kLinearDamping);
    auto& circle = root.AddComponent<engine::CircleCollider>();
    // Picture and collider both derive from scaleSize and must change together: a scaleSize of 1.2
    // draws 1.2 units wide and collides with a radius of 0.6. Changing one alone would make fruits
    // overlap or rest with a gap.
    circle.SetRadius(diameter / 2);
    circle.SetFriction(FruitTuning::kFriction);
    circle.SetBounciness(FruitTuning::kBounciness);
    circle.SetDensity(FruitTuning::kDensity);
    if (data->Id == Const::ArrowId) circle.SetTrigger(true);
  });
}

engine::Template MakeExplosion() {
  return {"Explosion", [](engine::SceneObject& root) {
            // Grown to scale 3 by the merge: about 2.4 units across at its widest.
            root.SetLocalScale({0.5f, 0.5f, 1});
            auto& sprite = root.AddComponent<engine::SpriteRenderer>(SpriteOf(root, "explosion"));
            // The draw size is multiplied by the root's scale: 0.8 shows as 0.4 units at the
            // starting scale of 0.5, and as 2.4 at scale 3.
            sprite.SetDrawSize({0.8f, 0.8f});
            sprite.SetLayer(WorldLayer::kBurst);
            auto& fade = root.AddComponent<FadeOut>();
            fade.delay = 0.1f;
            fade.duration = 0.4f;
          }};
}

engine::Template MakeScorePopup() {
  return {"ScorePopup", [](engine::SceneObject& root) {
            // The merge puts it in the world at a hundredth of a unit per canvas unit, writes
            // the points into the root's label and fades it. The root's label is the dark
            // outline's middle; eight copies around it close the outline, so the bright face
            // on top reads over any fruit, and all of them follow the root's text and fade.
            auto& canvas = root.AddComponent<engine::Canvas>();
            canvas.SetMode(engine::Canvas::Mode::World);
            canvas.SetSortOrder(WorldLayer::kPopup);
            // At a hundredth of a unit per canvas unit this box covers 4 by 1.2 world units. The
            // copies share it, so their text lines up with the root's.
            constexpr engine::Vec2 kSize{400, 120};
            constexpr float kFontSize = 76;
            constexpr float kOutline = 5;  // canvas units
            constexpr engine::Color kOutlineColor{0.36f, 0.12f, 0.03f, 1};
            root.AddComponent<engine::UiRect>().SetSizeDelta(kSize);
            auto& outline = root.AddComponent<engine::Text>();
            outline.SetText("+0");
            outline.SetFontSize(kFontSize);
            outline.SetColor(kOutlineColor);
            outline.SetRaycastTarget(false);

            // Makes one child label that differs from the root's only by offset and colour. It
            // sets no text of its own: TextEcho takes that from the outline label. Capturing by
            // reference is fine because the lambda is called only while this function runs.
            auto echo = [&](const char* name, engine::Vec2 offset, engine::Color color) {
              engine::SceneObject& copy = root.GetScene().CreateObject(name, &root);
              copy.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, kSize, offset);
              auto& label = copy.AddComponent<engine::Text>();
              label.SetFontSize(kFontSize);
              label.SetColor(color);
              label.SetRaycastTarget(false);
              copy.AddComponent<TextEcho>().source = outline;
            };
            // 0.7071 is about one over the square root of two, so a corner copy moved 3.54 units
            // on both axes lies 5 units from the centre, as far as the straight ones. Using
            // kOutline on both axes would thicken the corners to about 7.07.
            constexpr float kDiagonal = kOutline * 0.7071f;
            const engine::Vec2 around[] = {{kOutline, 0},           {-kOutline, 0},
                                           {0, kOutline},           {0, -kOutline},
                                           {kDiagonal, kDiagonal},  {-kDiagonal, kDiagonal},
                                           {kDiagonal, -kDiagonal}, {-kDiagonal, -kDiagonal}};
            for (engine::Vec2 offset : around)
              echo("Outline", offset, kOutlineColor);
            // The face comes after the outline copies so that it is drawn over them; made earlier,
            // it would be covered by the dark text.
            echo("Face", {0, 0}, {1, 0.84f, 0.3f, 1});
          }};
}

engine::Template MakeItemTile() {
  return {
      "ItemTile", [](engine::SceneObject& root) {
        // The card's icon well is centred at a quarter of its height from the top; the
        // level sits in the blank area below it.
        engine::Scene& scene = root.GetScene();
        root.AddComponent<engine::UiRect>().SetSizeDelta(kItemTileSize);
        ui::AddImage(root, "card").SetRaycastTarget(false);
        // The anchor is the middle of the tile's top edge, hence the negative y: on a tile 200
        // units high the icon would sit 49.5 units below that edge.
        engine::SceneObject& icon = ui::Place(
            scene, "ItemIcon", root,
            {.anchor = {0.5f, 1}, .size = {64, 64}, .position = {0, -kItemTileSize.y * 0.2475f}});
        engine::Image& image = ui::AddImage(icon, "");
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
        ui::Label(scene, "LevelCaption", root,
                  {.key = "hud.tileLevel", .fontSize = 32, .color = ui::Palette::kInkSoft},
                  {.anchor = {0.5f, 0}, .size = {48, 40}, .position = {-22, 38}});
        engine::Text& level =
            ui::Label(scene, "ItemLevel", root, {.text = "1", .fontSize = 42},
                      {.anchor = {0.5f, 0}, .size = {60, 50}, .position = {18, 40}});
        // Left alignment fixes where the number starts, so going from 9 to 10 extends it to the
        // right instead of shifting it towards the caption.
        level.SetAlignment(engine::TextAlign::Left);
        auto& tile = root.AddComponent<ItemUI>();
        // ItemUI gets direct references to the two widgets that change from tile to tile; the
        // placeholder icon and the "1" stand until they are replaced.
        tile.ItemIcon = image;
        tile.ItemLevel = level;
      }};
}

engine::Template MakeLevelUpOption() {
  return {"LevelUpOption", [](engine::SceneObject& root) {
            namespace at = hud_layout;
            engine::Scene& scene = root.GetScene();
            // A lilac rim around a white face: the face alone takes the highlight's tint.
            root.AddComponent<engine::UiRect>().SetSizeDelta(at::kOptionCardSize);
            ui::AddImage(root, "", {0.73f, 0.65f, 0.78f, 1}).SetCornerRadius(34);
            engine::SceneObject& face = ui::Place(scene, "Face", root, at::kOptionFace);
            // Kept in a variable because the card component needs this image, not the root's, as
            // its buttonImage further down.
            engine::Image& faceImage = ui::AddImage(face, "", ui::Palette::kWhite);
            faceImage.SetCornerRadius(30);
            engine::SceneObject& well = ui::Place(scene, "Well", root, at::kOptionWell);
            ui::AddImage(well, "", {0.94f, 0.92f, 0.96f, 1}).SetCornerRadius(24);
            // The well, icon and owned tag are taken out of pointer hit testing, so that these
            // decorations do not catch a press meant for the card beneath them.
            well.GetComponent<engine::Image>()->SetRaycastTarget(false);
            engine::SceneObject& icon = ui::Place(scene, "Icon", root, at::kOptionIcon);
            engine::Image& iconImage = ui::AddImage(icon, "");
            iconImage.SetPreserveAspect(true);
            iconImage.SetRaycastTarget(false);

            engine::SceneObject& owned = ui::Place(scene, "OwnedTag", root, at::kOptionOwnedTag);
            ui::AddImage(owned, "", ui::Palette::kTitle).SetCornerRadius(23);
            owned.GetComponent<engine::Image>()->SetRaycastTarget(false);
            Localize(ui::AddText(owned, "", 32, ui::Palette::kWhite), "card.owned");

            engine::Text& name =
                ui::Label(scene, "NameText", root, {.text = "", .fontSize = 36}, at::kOptionName);
            // Name and description may run over several lines. The description is also aligned to
            // the top, so a short text starts at the same height as a long one.
            name.SetWrap(true);
            engine::Text& level = ui::Label(
                scene, "LevelText", root,
                {.text = "Lv: 1", .fontSize = 32, .color = ui::Palette::kTitle}, at::kOptionLevel);
            engine::Text& description =
                ui::Label(scene, "DescriptionText", root,
                          {.text = "", .fontSize = 32, .color = ui::Palette::kInkSoft},
                          at::kOptionDescription);
            description.SetWrap(true);
            description.SetAlignment(engine::TextAlign::Center, engine::TextVAlign::Top);

            root.AddComponent<engine::Button>();
            auto& card = root.AddComponent<LevelUpOption>();
            // The sounds are optional: in a world without a GameContext the card is still built,
            // and its two sound fields keep their defaults.
            if (GameContext* context = scene.GetWorld().Find<GameContext>()) {
              card.hoverSound = context->sounds.Get("hover");
              card.clickSound = context->sounds.Get("click");
            }
            card.Icon = iconImage;
            card.NameText = name;
            card.DescriptionText = description;
            card.LevelText = level;
            card.OwnedTag = owned;
            // The highlight tints whatever image is given here. The root's image would colour the
            // rim instead of the face.
            card.buttonImage = faceImage;
          }};
}

}  // namespace

// A linear search in which the first match wins; an entry without data is skipped, and an unknown
// id gives nullptr, which callers must check. The pointer refers to an element of fruits, so
// adding to that vector can invalidate it.
const FruitTemplate* GameTemplates::Fruit(int id) const {
  for (const FruitTemplate& templ : fruits) {
    if (templ.FuriteData && templ.FuriteData->Id == id) return &templ;
  }
  return nullptr;
}

// Fruits come first in their stored order, then the four single templates. The pointers are valid
// only while this GameTemplates exists and its fruits vector is not resized.
std::vector<const engine::Template*> GameTemplates::All() const {
  std::vector<const engine::Template*> all;
  for (const FruitTemplate& fruit : fruits)
    all.push_back(&fruit);
  // This list is written by hand, so a new single template has to be added here as well or All
  // will leave it out.
  for (const engine::Template* other : {&explosion, &scorePopup, &itemTile, &levelUpOption})
    all.push_back(other);
  return all;
}

GameTemplates MakeTemplates(const GameData& data) {
  GameTemplates made;
  for (const auto& fruit : data.fruits) {
    // Null entries are dropped, so positions can shift: data holding A, null, B gives A at 0 and B
    // at 1. Look fruits up by id through Fruit, not by their index in the data.
    if (fruit) made.fruits.push_back(MakeFruit(fruit));
  }
  made.explosion = MakeExplosion();
  made.scorePopup = MakeScorePopup();
  made.itemTile = MakeItemTile();
  made.levelUpOption = MakeLevelUpOption();
  return made;
}

}  // namespace game
