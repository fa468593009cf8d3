#pragma once

#include <functional>
#include <string>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

// What every example shares: the command line and the frame loop, so that each example's
// main.cpp is only its scene.
namespace examples {

struct Example {
  std::string title;  // the window's title and the scene's name
  int width = 540;
  int height = 960;
  // Builds the example's scene; runs inside the first frame.
  std::function<void(engine::Scene&)> build = nullptr;
  // Headless runs have no fingers: called before each headless frame (0, 1, ...), it may push
  // input to engine.GetInput() so that the screenshot shows the example at work.
  std::function<void(engine::Engine&, long frame)> headlessInput = nullptr;
};

// Runs the example; returns the process's exit status.
//   (no arguments)      a window, until it is closed
//   --headless          no window, fixed 1/60 s frames (120 unless --frames says)
//   --frames N          stop after N frames
//   --screenshot FILE   write the last frame as a PNG at the end
// 0 on success; 1 when the engine cannot start or the screenshot cannot be written; 2 for a
// bad argument.
int Run(const Example& example, int argc, char** argv);

}  // namespace examples
