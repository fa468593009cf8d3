// The frame function that the desktop loop and a browser's main-loop callback both call.
#include "engine/runtime/frame_loop.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/runtime/engine.h"

namespace {

struct Seen {
  int frames = 0;
  std::vector<int> spaceDown;  // the frames that saw Space go down
};
Seen* g_seen = nullptr;

class Watcher : public engine::Behaviour {
 protected:
  void OnFrame() override {
    if (GetWorld().Get<engine::Input>().GetKeyDown(engine::Key::Space))
      g_seen->spaceDown.push_back(g_seen->frames);
    ++g_seen->frames;
  }
};

TEST(FrameLoop, RunsFramesUntilTheLimitAHookOrAQuitEndsIt) {
  struct Case {
    const char* what;
    std::optional<long> limit;
    int endBefore;  // the before hook ends the loop at this frame (-1: never)
    int endAfter;   // the after hook ends it after this frame
    int quitAfter;  // the world asks to quit after this frame
    int frames;     // frames run
  };
  const Case cases[] = {
      {"frame limit", 4, -1, -1, -1, 4},
      {"before hook", 10, 3, -1, -1, 3},
      {"after hook", 10, -1, 2, -1, 3},
      {"quit", 10, -1, -1, 1, 2},
  };
  for (const Case& c : cases) {
    Seen seen;
    g_seen = &seen;
    engine::EngineSettings settings;
    settings.headless = true;
    engine::Engine engine(settings);
    ASSERT_TRUE(engine.Start());
    engine.GetWorld().RegisterScene("Loop", [](engine::Scene& scene) {
      scene.CreateObject("Watcher").AddComponent<Watcher>();
    });
    engine.GetWorld().LoadScene("Loop");

    int frame = 0;
    std::vector<long> recorded;
    engine::FrameLoop::Hooks hooks;
    hooks.before = [&](std::vector<engine::InputEvent>& events, size_t&) {
      if (frame == c.endBefore) return false;
      if (frame == 1) events.push_back(engine::InputEvent::KeyDown(engine::Key::Space));
      return true;
    };
    hooks.input = [&](long at, const std::vector<engine::InputEvent>& events) {
      if (!events.empty()) recorded.push_back(at);
    };
    hooks.after = [&] {
      if (frame == c.quitAfter) engine.GetWorld().Quit();
      return frame++ != c.endAfter;
    };
    engine::FrameLoop loop(engine,
                           {.windowed = false, .frameTime = 1.0f / 60, .frameLimit = c.limit},
                           std::move(hooks));
    loop.Run();
    EXPECT_EQ(loop.Frames(), c.frames) << c.what;
    EXPECT_EQ(seen.frames, c.frames) << c.what;
    // An event a hook adds reaches the frame's input, and the input hook sees it.
    EXPECT_EQ(seen.spaceDown, std::vector<int>{1}) << c.what;
    EXPECT_EQ(recorded, std::vector<long>{1}) << c.what;
    // Once over, it stays over.
    EXPECT_FALSE(loop.RunFrame()) << c.what;
    EXPECT_EQ(seen.frames, c.frames) << c.what;
    g_seen = nullptr;
  }
}

}  // namespace
