#pragma once

#include <string>

#include "engine/core/math.h"
#include "game/scenes/ui_kit.h"

class MenuNavigation;
class CustomFontController;

// Parts of the start menu that the run's menus share.
namespace game {

// Keyboard navigation over the menu's buttons named StartButton, QuitButton, RestartButton and
// ResumeButton (the continue button), those that it has.
MenuNavigation& AddMenuNavigation(engine::SceneObject& menu);

// A one-word title in the sprite font (capitals and digits), glyphs glyphHeight tall, laid
// out in a row centred at the spot. The row's object is named "SpriteTitle".
CustomFontController& SpriteTitle(engine::Scene& scene, engine::SceneObject& parent,
                                  std::string text, engine::Vec2 position, float glyphHeight);

}  // namespace game
