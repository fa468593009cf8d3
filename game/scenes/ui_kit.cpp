#include "game/scenes/ui_kit.h"

#include <algorithm>
#include <utility>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "game/Scripts/UI/ButtonSound.h"
#include "game/Scripts/UI/LocalizedText.h"
#include "game/Scripts/UI/TextEcho.h"
#include "game/scenes/game_context.h"
#include "game/scenes/scene_builders.h"

namespace game::ui {

using engine::Vec2;

const engine::Sprite* SpriteNamed(engine::Scene& scene, std::string_view name) {
  return scene.GetWorld().Get<engine::SpriteLibrary>().Get(name);
}

engine::SceneObject& MakeScreenCanvas(engine::Scene& scene, std::string name, int sortOrder) {
  engine::SceneObject& object = scene.CreateObject(std::move(name));
  auto& canvas = object.AddComponent<engine::Canvas>();
  canvas.SetReferenceResolution(engine::Canvas::kDefaultReference);
  canvas.SetSortOrder(sortOrder);
  return object;
}

engine::SceneObject& MakeFrame(engine::Scene& scene, std::string name,
                               engine::SceneObject& canvas) {
  return Place(scene, std::move(name), canvas, {.size = engine::Canvas::kDefaultReference});
}

engine::SceneObject& Place(engine::Scene& scene, std::string name, engine::SceneObject& parent,
                           const Spot& spot) {
  engine::SceneObject& object = scene.CreateObject(std::move(name), &parent);
  object.AddComponent<engine::UiRect>().Place(spot.anchor, spot.size, spot.position, spot.pivot);
  return object;
}

engine::SceneObject& Fill(engine::Scene& scene, std::string name, engine::SceneObject& parent) {
  engine::SceneObject& object = scene.CreateObject(std::move(name), &parent);
  object.AddComponent<engine::UiRect>().Stretch();
  return object;
}

engine::Image& AddImage(engine::SceneObject& object, std::string_view sprite, engine::Color color) {
  auto& image = object.AddComponent<engine::Image>();
  if (!sprite.empty()) image.SetSprite(SpriteNamed(object.GetScene(), sprite));
  image.SetColor(color);
  return image;
}

engine::Text& AddText(engine::SceneObject& object, std::string text, float fontSize,
                      engine::Color color, engine::TextAlign align) {
  auto& label = object.AddComponent<engine::Text>();
  label.SetText(std::move(text));
  label.SetFontSize(fontSize);
  label.SetColor(color);
  label.SetAlignment(align);
  // Labels never take taps from the buttons and the game under them.
  label.SetRaycastTarget(false);
  return label;
}

engine::Text& Label(engine::Scene& scene, std::string name, engine::SceneObject& parent,
                    LabelDef def, const Spot& spot) {
  engine::Text* under = nullptr;
  if (def.shadow) {
    Spot drop = spot;
    drop.position.y -= def.fontSize * 0.045f;
    under =
        &AddText(Place(scene, name + "Shadow", parent, drop), "", def.fontSize, Palette::kShadow);
  }
  engine::SceneObject& object = Place(scene, std::move(name), parent, spot);
  engine::Text& label = AddText(object, std::move(def.text), def.fontSize, def.color);
  if (!def.key.empty()) Localize(label, std::string(def.key), std::move(def.args));
  // The shadow follows whatever code writes into the label.
  if (under) {
    under->SetText(label.GetText());
    under->Owner().AddComponent<TextEcho>().source = label;
  }
  return label;
}

namespace {

// The rectangle a finger reaches: the spot, grown about its centre to kMinTouch a side.
Spot TouchSpot(const Spot& spot) {
  Vec2 touch{std::max(spot.size.x, kMinTouch), std::max(spot.size.y, kMinTouch)};
  Spot out = spot;
  out.size = touch;
  out.position = {spot.position.x + (spot.pivot.x - 0.5f) * (touch.x - spot.size.x),
                  spot.position.y + (spot.pivot.y - 0.5f) * (touch.y - spot.size.y)};
  return out;
}

// A control's object over its touch area, and its picture at the spot's size: on the object
// itself when that is big enough, else on a child "Face" under everything else it holds.
engine::Image& ControlBody(engine::Scene& scene, engine::SceneObject*& object, std::string name,
                           engine::SceneObject& parent, const Spot& spot, std::string_view sprite) {
  Spot touch = TouchSpot(spot);
  object = &Place(scene, std::move(name), parent, touch);
  if (touch.size.x == spot.size.x && touch.size.y == spot.size.y) return AddImage(*object, sprite);
  engine::SceneObject& face = Place(scene, "Face", *object, {.size = spot.size});
  engine::Image& image = AddImage(face, sprite);
  image.SetRaycastTarget(false);
  return image;
}

}  // namespace

engine::Button& PillButton(engine::Scene& scene, std::string name, engine::SceneObject& parent,
                           ButtonDef def, const Spot& spot) {
  engine::SceneObject* body = nullptr;
  engine::Image& picture = ControlBody(scene, body, std::move(name), parent, spot, "button");
  engine::SceneObject& object = *body;
  auto& button = object.AddComponent<engine::Button>();
  button.SetTargetGraphic(&picture);
  AddButtonSound(object);
  AddSelectionRing(scene, button);
  const Vec2 size = spot.size;
  // The face is the top 124 of the art's 140 units.
  float faceY = size.y * 0.04f;
  float iconSize = size.y * 0.5f;
  // With an icon on the left, the label centres a little to the right, in what the icon
  // leaves of the face.
  float labelX = 0;
  float labelWidth = size.x * 0.9f;
  if (!def.icon.empty()) {
    labelX = iconSize * 0.35f + size.x * 0.04f;
    const float iconRight = size.x * 0.2f + iconSize / 2 + size.x * 0.02f;
    labelWidth = std::min(labelWidth, 2 * (size.x / 2 + labelX - iconRight));
    engine::SceneObject& glyph = Place(
        scene, "Icon", object,
        {.anchor = {0, 0.5f}, .size = {iconSize, iconSize}, .position = {size.x * 0.2f, faceY}});
    AddImage(glyph, def.icon).SetPreserveAspect(true);
    glyph.GetComponent<engine::Image>()->SetRaycastTarget(false);
  }
  Label(scene, "Label", object,
        {.key = def.key, .fontSize = size.y * 0.36f, .color = Palette::kWhite, .shadow = true},
        {.size = {labelWidth, size.y * 0.7f}, .position = {labelX, faceY}});
  return button;
}

namespace {

// The blue round face (button_round.svg) with an icon on it, on a touch area at least
// kMinTouch a side; returns the icon's image, and the face's in face.
engine::Image& RoundFace(engine::Scene& scene, engine::SceneObject*& object, std::string name,
                         engine::SceneObject& parent, const Spot& spot, std::string_view icon,
                         engine::Image*& face) {
  face = &ControlBody(scene, object, std::move(name), parent, spot, "button_round");
  Vec2 rect = spot.size;
  // The face's centre is at (60, 57) of the art's 120 x 122.
  engine::SceneObject& glyph = Place(
      scene, "Icon", *object,
      {.size = {rect.x * 0.55f, rect.x * 0.55f}, .position = {0, rect.y * (0.5f - 57.f / 122)}});
  engine::Image& image = AddImage(glyph, icon);
  image.SetPreserveAspect(true);
  image.SetRaycastTarget(false);
  return image;
}

}  // namespace

engine::Button& RoundButton(engine::Scene& scene, std::string name, engine::SceneObject& parent,
                            std::string_view icon, const Spot& spot) {
  engine::SceneObject* body = nullptr;
  engine::Image* face = nullptr;
  RoundFace(scene, body, std::move(name), parent, spot, icon, face);
  engine::SceneObject& object = *body;
  auto& button = object.AddComponent<engine::Button>();
  button.SetTargetGraphic(face);
  AddButtonSound(object);
  AddSelectionRing(scene, button);
  return button;
}

engine::Toggle& RoundToggle(engine::Scene& scene, std::string name, engine::SceneObject& parent,
                            std::string_view icon, const Spot& spot) {
  engine::SceneObject* body = nullptr;
  engine::Image* plate = nullptr;
  engine::Image& face = RoundFace(scene, body, std::move(name), parent, spot, icon, plate);
  engine::SceneObject& object = *body;
  auto& toggle = object.AddComponent<engine::Toggle>();
  toggle.SetTargetGraphic(plate);
  toggle.SetFace(&face);
  AddButtonSound(object);
  return toggle;
}

void AddSelectionRing(engine::Scene& scene, engine::UiControl& control) {
  engine::SceneObject& object = control.Owner();
  // Around the picture, which may be smaller than the touch area.
  engine::UiGraphic* picture = control.TargetGraphic();
  Vec2 size = (picture ? picture->Owner() : object).GetComponent<engine::UiRect>()->SizeDelta();
  // A little larger than the face, all round.
  float margin = std::min(size.x, size.y) * 0.12f;
  engine::SceneObject& ring =
      Place(scene, "Selected", object, {.size = {size.x + 2 * margin, size.y + 2 * margin}});
  engine::Image& image = AddImage(ring, "select_ring");
  image.SetRaycastTarget(false);
  control.SetSelectionMark(&image);
}

void AddButtonSound(engine::SceneObject& control) {
  auto& sound = control.AddComponent<ButtonSound>();
  // Without a game context (a test's bare scene) the control is silent.
  if (GameContext* context = control.GetScene().GetWorld().Find<GameContext>()) {
    sound.hoverSound = context->sounds.Get("hover");
    sound.clickSound = context->sounds.Get("click");
  }
}

engine::SceneObject& PaperPanel(engine::Scene& scene, std::string name, engine::SceneObject& parent,
                                Vec2 size, std::string_view titleKey) {
  engine::SceneObject& panel = Place(scene, std::move(name), parent, {.size = size});
  AddImage(panel, "panel");
  // The ribbon straddles the card's top edge.
  Vec2 ribbon{size.x * 0.78f, size.x * 0.78f / 3};
  engine::SceneObject& banner =
      Place(scene, "Ribbon", panel,
            {.anchor = {0.5f, 1}, .size = ribbon, .position = {0, -ribbon.y * 0.12f}});
  AddImage(banner, "best_tag").SetRaycastTarget(false);
  // The banner's text line is at 48 % of its height.
  Label(scene, "Title", banner,
        {.key = titleKey, .fontSize = ribbon.y * 0.36f, .color = Palette::kWhite, .shadow = true},
        {.size = {ribbon.x * 0.8f, ribbon.y * 0.6f}, .position = {0, ribbon.y * 0.02f}});
  return panel;
}

}  // namespace game::ui
