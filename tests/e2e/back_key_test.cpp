// The back key through the binary, in both scenes: with the ad panel open over the shop, each
// Escape closes one screen; then, with none left, it resumes the run or quits the menu.
#include <filesystem>
#include <string>
#include <vector>

#include "e2e_fixture.h"

namespace e2e {
namespace {

TEST_F(E2eTest, EscapeClosesThePanelsOneAtATimeInBothScenes) {
  struct Step {
    std::vector<bool> open;  // each of the scenario's screens, after this Escape
    double timeScale;
  };
  struct Scenario {
    const char* name;
    std::vector<std::string> args;
    std::string opening;
    std::vector<const char*> screens;
    std::vector<Step> steps;  // one per Escape; the menu quits at the one after the last
    bool quitsAfter;
  };
  const Scenario scenarios[] = {
      {"start",
       {"--scene", "GameStart"},
       "frames 2\nclick KnowButton\nframes 2\n"
       "click ShopButton\nframes 2\n"
       "click Canvas/Frame/ShopPanel/Panel/AdButton\nframes 2\n",
       {"Canvas/AdLayout", "Canvas/Frame/ShopPanel"},
       {{{false, true}, 1}, {{false, false}, 1}},
       true},
      {"run",
       {"--scene", "GameScene"},
       "frames 30\n"
       "click Canvas/HUD/PauseButton\nframes 2\n"
       "click Canvas/PauseMenu/ShopButton\nframes 2\n"
       "click Canvas/ShopLayout/Panel/AdButton\nframes 2\n",
       {"Canvas/AdLayout", "Canvas/ShopLayout", "Canvas/PauseMenu"},
       {{{false, true, true}, 0}, {{false, false, true}, 0}, {{false, false, false}, 1}},
       false},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    std::string script = s.opening;
    const size_t escapes = s.steps.size() + (s.quitsAfter ? 1 : 0);
    for (size_t i = 1; i <= escapes; ++i) {
      script +=
          "press Escape\nwait 1\ndump " + Path(std::string(s.name) + std::to_string(i)) + ".json\n";
    }
    Outcome outcome = Play(script + "quit\n", s.args);
    ASSERT_EQ(outcome.status, 0) << outcome.stderrText;

    for (size_t i = 0; i < s.steps.size(); ++i) {
      SCOPED_TRACE(i + 1);
      Json dump = Dump(std::string(s.name) + std::to_string(i + 1) + ".json");
      EXPECT_EQ(dump.value("scene", ""), s.args[1]);
      for (size_t k = 0; k < s.screens.size(); ++k) {
        EXPECT_EQ(Object(dump, s.screens[k]).value("activeInHierarchy", !s.steps[i].open[k]),
                  s.steps[i].open[k])
            << s.screens[k];
      }
      EXPECT_EQ(dump.value("timeScale", -1.0), s.steps[i].timeScale);
    }
    if (s.quitsAfter) {
      // The bare menu's Escape quit the game: the dump after it was never written.
      EXPECT_FALSE(
          std::filesystem::exists(Path(std::string(s.name) + std::to_string(escapes) + ".json")));
    }
    EXPECT_TRUE(ErrorLines().empty());
  }
}

}  // namespace
}  // namespace e2e
