#pragma once

namespace engine {
class Scene;
}  // namespace engine

class ToastManager;

namespace game {

// The toasts of a scene: a canvas over every other, whose stack at the top of the screen
// holds the toasts one under the other (taps pass through), and the ToastManager "ToastManager"
// that creates them there.
ToastManager& MakeToastLayer(engine::Scene& scene);

}  // namespace game
