#pragma once

namespace engine {
class Scene;
class SceneObject;
class Button;
class ReferenceTargets;
class Text;
}  // namespace engine

#include "game/Scripts/Manager/DailyChallenge.h"

class AudioManager;
class StartGameManager;
class GameManager;
class UIManager;
struct GameData;

// The builders of the three scenes, and the parts the run scene is made of. Registered by
// RegisterScenes.
namespace game {

class GameContext;

void BuildGameStart(engine::Scene& scene, GameContext& context);
void BuildLoadingScene(engine::Scene& scene);
void BuildGameScene(engine::Scene& scene, GameContext& context);

// The camera (fitted to the window) and the background behind everything. Returns the
// camera's object, "MainCamera". (view.cpp)
engine::SceneObject& MakeView(engine::Scene& scene);

// The start menu's daily row (start_daily.cpp): the daily button, today's best and the streak,
// the watch button of the day's best replay, each added to targets for its StartGameManager
// field. Built under the menu's panels, which cover it.
void MakeDailyRow(engine::Scene& scene, engine::SceneObject& frame,
                  engine::ReferenceTargets& targets);

// --- The run scene's parts ---
// Each adds the objects it makes that the run's managers point at to targets, under their
// fields' names; the scene's builder wires the managers from them.

// The world (run_world.cpp): the box with its floor, walls and overflow zone; the dropper;
// the kill zone far below; the audio manager with its sources and clips.
engine::SceneObject& MakeBox(engine::Scene& scene);
engine::SceneObject& MakeStamp(engine::Scene& scene);
engine::SceneObject& MakeKillZone(engine::Scene& scene);
AudioManager& MakeAudio(engine::Scene& scene, GameContext& context);

// What the menus' builder needs of the HUD besides the managers' fields: the pause button to
// bind and the owned-items card, the back key's lowest layer.
struct HudParts {
  engine::SceneObject& root;
  engine::Button& pauseButton;
  engine::SceneObject& playerItemsMenu;
};

// The HUD in the canvas (run_hud.cpp), "Canvas/HUD".
HudParts MakeHud(engine::Scene& scene, engine::SceneObject& canvas,
                 engine::ReferenceTargets& targets);

// A daily run's plate on the HUD, and a replay's mark "ReplayCanvas/Frame/ReplayMark" over
// everything (run_daily_hud.cpp).
void MakeDailyHud(engine::Scene& scene, engine::SceneObject& hud, const DailyChallenge::Run& run);

// The menus and panels in the canvas (run_menus.cpp), inactive: level-up, pause, game over,
// shop and ad, their buttons (and the HUD's pause button) bound to the managers, and the
// HUD manager's back-key layers. Comes after MakeHud.
void MakeMenus(engine::Scene& scene, engine::SceneObject& canvas, const GameData& data,
               GameManager& game, UIManager& ui, const HudParts& hud,
               engine::ReferenceTargets& targets);

}  // namespace game
