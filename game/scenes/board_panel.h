#pragma once

namespace engine {
class Scene;
class SceneObject;
class ReferenceTargets;
}  // namespace engine

class BoardPanel;

namespace game {

// The start menu's board: the round button beside the daily row (on frame) and the panel it
// opens over a dim of the whole screen (hidden at start), with its BoardPanel wired.
BoardPanel& MakeBoardPanel(engine::Scene& scene, engine::SceneObject& frame);

}  // namespace game
