#pragma once

namespace engine {
class Scene;
class SceneObject;
class ReferenceTargets;
}  // namespace engine

class BoardPanel;

namespace game {

// The start menu's round board button beside the daily row, on frame. Made with the menu's
// other buttons, so that every panel opened over the menu covers it.
void MakeBoardButton(engine::Scene& scene, engine::SceneObject& frame);

// The panel the board button opens over a dim of the whole screen (hidden at start), with its
// BoardPanel wired; made after MakeBoardButton.
BoardPanel& MakeBoardPanel(engine::Scene& scene, engine::SceneObject& frame);

}  // namespace game
