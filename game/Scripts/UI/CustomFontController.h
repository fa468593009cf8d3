#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reference_fields.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"

// Draws a fixed text (a title) out of glyph pictures: one copy of letterPrefab per drawn
// character under textContainer, which lays them out. The atlas holds the digits 0 to 9,
// then the letters A to Z; any other character (lower case, a space) is dropped and leaves
// no gap.
class CustomFontController : public engine::Behaviour {
 public:
  engine::SpriteAtlas spriteAtlas;                 // the glyphs; sprites live in the library
  std::string text;                                // drawn once, before the first frame
  const engine::Template* letterPrefab = nullptr;  // one glyph: carries an Image
  engine::Ref<engine::SceneObject> textContainer;

  // 0-9 for a digit, 10-35 for a capital letter, -1 for anything else.
  static int GetSpriteIndex(char c);
  // The glyph the atlas has for c; nullptr for none.
  const engine::Sprite* GlyphOf(char c) const;

  static const engine::ReferenceField<CustomFontController> kReferences[];

  void DumpState(engine::Json& out) const override;
  std::vector<engine::ReferenceView> ReferenceFields() const override;

 protected:
  void OnStart() override;

 private:
  void InitializeSprites();
  void DisplayText(const std::string& shown);

  std::vector<const engine::Sprite*> sprites;
};

inline const engine::ReferenceField<CustomFontController> CustomFontController::kReferences[] = {
    engine::Reference<&CustomFontController::letterPrefab>("letterPrefab"),
    engine::Reference<&CustomFontController::textContainer>("textContainer"),
};

// "glyph_A (Sprite)": a sprite's text form in the debug log; "" for none.
std::string SpriteText(const engine::Sprite* sprite);
