/*
 * Turns a string into glyph objects: a character is mapped to an atlas position, and a copy of the
 * prefab carrying that sprite goes under the container. On start the atlas's sprites are first
 * copied into a member list, because drawing reads that list and skips whatever it doesn't hold.
 * Drawing again replaces the earlier glyphs.
 */
#include "game/Scripts/UI/CustomFontController.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"

std::string SpriteText(const engine::Sprite* sprite) {
  return sprite ? sprite->name + " (Sprite)" : std::string();
}

int CustomFontController::GetSpriteIndex(char c) {
  if (c >= '0' && c <= '9') return c - 48;
  // 55 is the code of 'A' (65) less the ten digit places, so 'A' gives 10 and 'Z' (90) gives 35.
  if (c >= 'A' && c <= 'Z') return c - 55;
  return -1;
}

const engine::Sprite* CustomFontController::GlyphOf(char c) const {
  const int index = GetSpriteIndex(c);
  if (index < 0 || index >= spriteAtlas.Count()) return nullptr;
  return spriteAtlas.sprites[static_cast<size_t>(index)];
}

void CustomFontController::OnStart() {
  InitializeSprites();
  DisplayText(text);
}

void CustomFontController::InitializeSprites() {
  sprites.assign(spriteAtlas.sprites.begin(), spriteAtlas.sprites.end());
}

void CustomFontController::DisplayText(const std::string& shown) {
  engine::SceneObject& container = *textContainer;
  for (const auto& child : container.Children())
    Destroy(*child);
  for (char c : shown) {
    int index = GetSpriteIndex(c);
    // An atlas with only ten sprites therefore draws digits and drops letters.
    if (index < 0 || index >= static_cast<int>(sprites.size())) continue;
    const engine::Sprite* sprite = sprites[static_cast<size_t>(index)];
    engine::Log::Info("letterSprite: " + SpriteText(sprite));
    // A null entry still gets its log line, but no glyph object.
    if (!sprite) continue;
    engine::SceneObject& glyph = Instantiate(letterPrefab, container);
    engine::Checked(glyph.GetComponentInChildren<engine::Image>(true)).SetSprite(sprite);
  }
}

void CustomFontController::DumpState(engine::Json& out) const {
  out["text"] = text;
  engine::DumpReferences<CustomFontController>(*this, kReferences, out);
  out["glyphs"] = static_cast<int>(sprites.size());
}

std::vector<engine::ReferenceView> CustomFontController::ReferenceFields() const {
  return engine::ViewReferences<CustomFontController>(*this, kReferences);
}
