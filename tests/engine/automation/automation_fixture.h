#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/automation/script.h"
#include "engine/automation/script_player.h"
#include "engine/automation/state_dump.h"
#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "support/temp_folder.h"

namespace automation_test {

// Writes what the frame's input holds as "frame:what", e.g. "3:down Space", "4:began 10,20".
class InputProbe : public engine::Behaviour {
 public:
  explicit InputProbe(std::vector<std::string>& seen) : seen_(seen) {}

 protected:
  void OnFrame() override {
    const engine::Input& input = GetWorld().Get<engine::Input>();
    std::string frame = std::to_string(GetTime().Frame()) + ":";
    for (int k = 0; k < engine::kKeyCount; ++k) {
      auto key = static_cast<engine::Key>(k);
      if (input.GetKeyDown(key)) seen_.push_back(frame + "down " + std::string(KeyName(key)));
      if (input.GetKeyUp(key)) seen_.push_back(frame + "up " + std::string(KeyName(key)));
    }
    for (const engine::Touch& t : input.Touches()) {
      if (t.phase == engine::TouchPhase::Stationary) continue;
      char at[64];
      std::snprintf(at, sizeof at, " %g,%g", static_cast<double>(t.position.x),
                    static_cast<double>(t.position.y));
      seen_.push_back(frame + std::string(engine::TouchPhaseName(t.phase)) + at);
    }
    if (input.FocusLost()) seen_.push_back(frame + "focus lost");
  }

 private:
  std::vector<std::string>& seen_;
};

// A 1 x 1 picture that is never drawn, so that a renderer's bounds are its object's scale.
inline const engine::Sprite* UnitSprite() {
  static const engine::Sprite sprite{"unit", "", {1, 1}, {0.5f, 0.5f}, 1};
  return &sprite;
}

// A headless engine with one small scene: a probe of the input, a screen canvas (540 x 960
// pixels on screen) with a button "Canvas/Play" in the middle and a button "Canvas/Covered"
// under an image that covers it, an inactive "Canvas/Hidden" button, a camera showing 10 x 17.8
// world units and a 2 x 2 sprite "Crate" at world (1, 2).
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(engine.Start());
    engine.GetWorld().RegisterScene("Test", [this](engine::Scene& s) { Build(s); });
    engine.GetWorld().LoadScene("Test");
    engine.RunFrame(kFrame, false);
    seen.clear();
  }

  void Build(engine::Scene& s) {
    s.CreateObject("Probe").AddComponent<InputProbe>(seen);
    engine::SceneObject& camera = s.CreateObject("Camera");
    camera.AddComponent<engine::Camera>();
    engine::SceneObject& crate = s.CreateObject("Crate");
    crate.SetPosition({1, 2, 0});
    crate.SetLocalScale({2, 2, 1});
    crate.AddComponent<engine::SpriteRenderer>(UnitSprite());

    engine::SceneObject& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::UiRect>();
    play = &AddButton(s, canvas, "Play", {0, 0});
    covered = &AddButton(s, canvas, "Covered", {0, -600});
    engine::SceneObject& cover = s.CreateObject("Cover", &canvas);
    cover.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, {400, 200}, {0, -600});
    cover.AddComponent<engine::Image>();
    AddButton(s, canvas, "Hidden", {0, 600}).Owner().SetActive(false);
  }

  engine::Button& AddButton(engine::Scene& s, engine::SceneObject& canvas, const char* name,
                            engine::Vec2 at) {
    engine::SceneObject& o = s.CreateObject(name, &canvas);
    o.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, {300, 120}, at);
    o.AddComponent<engine::Image>();
    engine::Button& button = o.AddComponent<engine::Button>();
    button.onClick.AddListener([this, name] {
      seen.push_back(std::to_string(engine.GetWorld().GetTime().Frame()) + ":click " + name);
    });
    return button;
  }

  // Plays a script to its end as the runner does; the player's error, or "".
  std::string Play(const std::string& text, float frameTime = kFrame) {
    ScriptParse parsed = Parse(text);
    if (!parsed.error.empty()) return parsed.error;
    engine::ScriptPlayer player(parsed.script, engine, dumper, frameTime);
    std::vector<engine::InputEvent> events;
    for (;;) {
      events.clear();
      if (!player.BeforeFrame(events)) break;
      for (const auto& e : events)
        engine.GetInput().Push(e);
      engine.RunFrame(frameTime, false);
    }
    return player.Error();
  }

  using ScriptParse = engine::ScriptParseResult;
  static ScriptParse Parse(const std::string& text) {
    return engine::ParseScript(text, "test.txt");
  }

  long Frame() { return engine.GetWorld().GetTime().Frame(); }

  static constexpr float kFrame = 1.0f / 60;
  engine::MemorySink sink;
  std::vector<std::string> seen;
  engine::Engine engine{engine::EngineSettings{.headless = true,
                                               .width = 540,
                                               .height = 960,
                                               .spriteFolder = FRUITBOX_ASSET_DIR "/sprites"}};
  engine::StateDumper dumper{engine};
  engine::Button* play = nullptr;
  engine::Button* covered = nullptr;
};

}  // namespace automation_test
