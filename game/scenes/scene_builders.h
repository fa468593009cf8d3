#pragma once

#include <string_view>

#include "engine/audio/clip.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

// The builders of the three scenes, and what they share. Registered by RegisterScenes.
namespace game {

void BuildGameStart(engine::Scene& scene);
void BuildLoadingScene(engine::Scene& scene);
void BuildGameScene(engine::Scene& scene);

// The camera (fitted to the window) and the background behind everything. Returns the
// camera's object, "MainCamera".
engine::SceneObject& MakeView(engine::Scene& scene);

// A generated sound by name ("drop", "merge", ...), read once for the life of the
// application; nullptr with an error line when it cannot be read.
engine::ClipRef SoundClip(std::string_view name);

}  // namespace game
