#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

// The pieces the scenes' screens are made of, in the game's one style: candy buttons, cream
// paper panels, warm brown lettering, white on the buttons.
namespace game::ui {

struct Palette {
  static constexpr engine::Color kInk{0.36f, 0.2f, 0.11f, 1};       // text on paper
  static constexpr engine::Color kInkSoft{0.55f, 0.37f, 0.24f, 1};  // captions on paper
  static constexpr engine::Color kWhite{1, 1, 1, 1};
  static constexpr engine::Color kShadow{0.2f, 0.1f, 0.05f, 0.35f};
  static constexpr engine::Color kPaper{1, 0.97f, 0.9f, 0.92f};      // HUD plates
  static constexpr engine::Color kPlateEdge{0.86f, 0.62f, 0.4f, 1};  // HUD plate rims
  static constexpr engine::Color kDim{0.12f, 0.06f, 0.1f, 0.55f};    // behind menus
  static constexpr engine::Color kTitle{0.93f, 0.36f, 0.2f, 1};
  static constexpr engine::Color kTray{0.8f, 0.53f, 0.31f, 1};  // the HUD's drop-down trays
  static constexpr engine::Color kCream{1, 0.93f, 0.8f, 1};     // small print on a tray
};

// The sprite of that name from the world's sprite library (nullptr and an error line if none).
const engine::Sprite* SpriteNamed(engine::Scene& scene, std::string_view name);

// A screen canvas laid out for the 1080 x 1920 reference.
engine::SceneObject& MakeScreenCanvas(engine::Scene& scene, std::string name, int sortOrder = 0);
// The reference frame: 1080 x 1920 canvas units centred on the canvas, lined up with the
// camera's reference view, so that HUD and box stay together on any window.
engine::SceneObject& MakeFrame(engine::Scene& scene, std::string name, engine::SceneObject& canvas);

// Where a UI object sits in its parent: the point of the parent it hangs from (0..1 of the
// parent's rectangle), its size in canvas units, its offset from that point and its own point
// that lies there.
struct Spot {
  engine::Vec2 anchor{0.5f, 0.5f};
  engine::Vec2 size{};
  engine::Vec2 position{};
  engine::Vec2 pivot{0.5f, 0.5f};
};

// What a label shows: the text of key in the language shown (args fill its "{0}", "{1}", ...,
// and it follows a change of language), or, without a key, text as it stands (figures);
// with a shadow under it when shadow is true (white on colour).
struct LabelDef {
  std::string_view key = {};
  std::vector<std::string> args = {};
  std::string text = {};
  float fontSize = 40;
  engine::Color color = Palette::kInk;
  bool shadow = false;
};

// What a pill button shows: the text of key in the language shown and, when not empty, the
// sprite of the icon on its left.
struct ButtonDef {
  std::string_view key;
  std::string_view icon = {};
};

// The smallest side of a control's touch area, in canvas units: 48 dp on a phone about 400 dp
// wide, which the reference's 1080 units span. A smaller picture sits centred on it.
inline constexpr float kMinTouch = 130;

// The rectangle of a round button width wide: the art is 120 x 122.
constexpr engine::Vec2 RoundSize(float width) {
  return {width, width * 122 / 120};
}

// A UI object at a spot of its parent.
engine::SceneObject& Place(engine::Scene& scene, std::string name, engine::SceneObject& parent,
                           const Spot& spot);
// A UI object filling its parent.
engine::SceneObject& Fill(engine::Scene& scene, std::string name, engine::SceneObject& parent);

// An image of the named sprite (or a plain rounded panel of the colour when sprite is empty).
engine::Image& AddImage(engine::SceneObject& object, std::string_view sprite,
                        engine::Color color = Palette::kWhite);
engine::Text& AddText(engine::SceneObject& object, std::string text, float fontSize,
                      engine::Color color = Palette::kInk,
                      engine::TextAlign align = engine::TextAlign::Center);

// A label object at a spot of its parent.
engine::Text& Label(engine::Scene& scene, std::string name, engine::SceneObject& parent,
                    LabelDef label, const Spot& spot);

// The green pill button (button.svg) with a white label and an optional white icon on its
// left. The label's object is named "Label".
engine::Button& PillButton(engine::Scene& scene, std::string name, engine::SceneObject& parent,
                           ButtonDef button, const Spot& spot);
// The blue round button (button_round.svg) with the icon's sprite on its face; the spot's size
// is best RoundSize(width). The icon's object is named "Icon".
engine::Button& RoundButton(engine::Scene& scene, std::string name, engine::SceneObject& parent,
                            std::string_view icon, const Spot& spot);

// The blue round button's look with a Toggle instead of a Button: the icon ("Icon") is the
// toggle's face, whose sprite the owner of the switch sets.
engine::Toggle& RoundToggle(engine::Scene& scene, std::string name, engine::SceneObject& parent,
                            std::string_view icon, const Spot& spot);

// The golden ring (select_ring.svg) drawn around control only while it is the UI's current
// selection, so that a player steering a menu by keys sees where Return goes. Named "Selected".
void AddSelectionRing(engine::Scene& scene, engine::UiControl& control);

// The hover and click sounds every button and switch of the game makes (a ButtonSound), from
// the GameContext that RegisterScenes provided to the world; silent without one.
void AddButtonSound(engine::SceneObject& control);

// A cream paper card (panel.svg) centred in parent, with a title ribbon on top: the text of
// titleKey in the language shown.
engine::SceneObject& PaperPanel(engine::Scene& scene, std::string name, engine::SceneObject& parent,
                                engine::Vec2 size, std::string_view titleKey);

}  // namespace game::ui
