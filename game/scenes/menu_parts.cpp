/*
 * Wires menu buttons into keyboard navigation and builds titles out of letter pictures. A title is
 * a row object with a horizontal layout and a font component, which is given an atlas, the text
 * and a glyph template shared by all titles of the same height. Each distinct letter with a sprite
 * is then queued on the scene's template shelf.
 */
#include "game/scenes/menu_parts.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/core/template_shelf.h"
#include "engine/core/world.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_rect.h"
#include "game/Scripts/Manager/StartSence/MenuNavigation.h"
#include "game/Scripts/UI/CustomFontController.h"

namespace game {

namespace {

// Gives null both when the menu has no such child and when the child carries no button.
engine::Button* ButtonNamed(engine::SceneObject& menu, const char* name) {
  engine::SceneObject* object = menu.FindChild(name);
  return object ? object->GetComponent<engine::Button>() : nullptr;
}

// The glyph's art is 80 x 104.
constexpr float kGlyphAspect = 80.0f / 104;

// One glyph template per height, kept for the life of the application.
const engine::Template& GlyphTemplate(float height) {
  // Keyed by the exact float height. Titles keep a bare pointer to the template, so entries are
  // never erased or replaced.
  static std::map<float, std::unique_ptr<engine::Template>> templates;
  auto& slot = templates[height];
  if (!slot) {
    slot = std::make_unique<engine::Template>(engine::Template{
        "Glyph", [height](engine::SceneObject& root) {
          root.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, {height * kGlyphAspect, height});
          auto& image = root.AddComponent<engine::Image>();
          image.SetPreserveAspect(true);
          image.SetRaycastTarget(false);
        }});
  }
  return *slot;
}

std::vector<std::string> GlyphNames() {
  std::vector<std::string> names;
  for (char c = '0'; c <= '9'; ++c)
    names.push_back(std::string("glyph_") + c);
  for (char c = 'A'; c <= 'Z'; ++c)
    names.push_back(std::string("glyph_") + c);
  return names;
}

}  // namespace

// Looks the buttons up once, so they must already be children of the menu; a missing one leaves
// its field null.
MenuNavigation& AddMenuNavigation(engine::SceneObject& menu) {
  auto& navigation = menu.AddComponent<MenuNavigation>();
  navigation.startButton = ButtonNamed(menu, "StartButton");
  navigation.quitButton = ButtonNamed(menu, "QuitButton");
  navigation.restartButton = ButtonNamed(menu, "RestartButton");
  navigation.continueButton = ButtonNamed(menu, "ResumeButton");
  return navigation;
}

CustomFontController& SpriteTitle(engine::Scene& scene, engine::SceneObject& parent,
                                  std::string text, engine::Vec2 position, float glyphHeight) {
  // Glyphs overlap a little at their white rims, as joined-up candy letters.
  float advance = glyphHeight * kGlyphAspect * 0.9f;
  // At height 104 a glyph is 80 wide and the advance 72, so five letters get a row of 5 * 72 + 104
  // = 464. The spacing below is then 72 - 80 = -8, which makes the overlap.
  engine::SceneObject& row =
      ui::Place(scene, "SpriteTitle", parent,
                {.size = {advance * static_cast<float>(text.size()) + glyphHeight, glyphHeight},
                 .position = position});
  auto& layout = row.AddComponent<engine::HorizontalLayout>();
  layout.SetAlignment(engine::ChildAlignment::MiddleCenter);
  layout.SetSpacing(advance - glyphHeight * kGlyphAspect);
  auto& font = row.AddComponent<CustomFontController>();
  font.spriteAtlas =
      scene.GetWorld().Get<engine::SpriteLibrary>().MakeAtlas("TitleGlyphs", GlyphNames());
  // The text is moved from here on, so the row's width is worked out before and the loop below
  // reads the font's copy.
  font.text = std::move(text);
  font.letterPrefab = &GlyphTemplate(glyphHeight);
  font.textContainer = row;
  // The glyphs are made when the title first shows: each letter's picture is warmed ahead,
  // once however often it stands in the title.
  for (size_t i = 0; i < font.text.size(); ++i) {
    const engine::Sprite* sprite = font.GlyphOf(font.text[i]);
    // Skips characters without a sprite and repeats: in BOOM the second O, at index 2, is first
    // found at index 1.
    if (!sprite || font.text.find(font.text[i]) != i) continue;
    scene.Service<engine::TemplateShelf>().Add(
        *font.letterPrefab, [sprite](engine::SceneObject& glyph) {
          engine::Checked(glyph.GetComponentInChildren<engine::Image>(true)).SetSprite(sprite);
        });
  }
  return font;
}

}  // namespace game
