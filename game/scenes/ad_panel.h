#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

struct GameData;
class RewardAdController;

namespace game {

// The ad panel as built: its root, which the screens that open it point at (a shop's adLayout,
// the run's UIManager.adLayout), and the controller that drives it.
struct AdPanel {
  engine::SceneObject& layout;
  RewardAdController& controller;
};

// The reward-ad panel under canvas, inactive: "AdLayout" (the controller's Panel) with the
// dimmed screen, a paper card with the coin balance ("MoneyText", a MoneyDisplay), the offer,
// "AdButton", the latest status line "infoText" and "CancelButton", and "ThanksPanel" with its
// "ThankButton" over the card. The RewardAdController sits on "AdController", a sibling that
// stays active, so that it is wired when the scene loads and a load goes on after the panel
// is closed. Build it after every panel it has to open over.
AdPanel MakeAdPanel(engine::Scene& scene, engine::SceneObject& canvas, const GameData& data);

}  // namespace game
