// The back key through the binary: with the ad panel open over the shop over the pause menu,
// each Escape closes one panel, and only the last one resumes the run.
#include <string>

#include "e2e_fixture.h"

namespace e2e {
namespace {

TEST_F(E2eTest, EscapeClosesTheRunsPanelsOneAtATimeBeforeItResumes) {
  std::string script =
      "frames 30\n"
      "click Canvas/HUD/PauseButton\nframes 2\n"
      "click Canvas/PauseMenu/ShopButton\nframes 2\n"
      "click Canvas/ShopLayout/Panel/AdButton\nframes 2\n";
  for (int i = 1; i <= 3; ++i)
    script += "press Escape\nwait 1\ndump " + Path("escape" + std::to_string(i) + ".json") + "\n";
  Outcome outcome = Play(script + "quit\n", {"--scene", "GameScene"});
  ASSERT_EQ(outcome.status, 0) << outcome.stderrText;

  struct Step {
    bool ad, shop, pause;
    double timeScale;
  };
  const Step steps[] = {{false, true, true, 0}, {false, false, true, 0}, {false, false, false, 1}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i + 1);
    Json dump = Dump("escape" + std::to_string(i + 1) + ".json");
    EXPECT_EQ(Object(dump, "Canvas/AdLayout").value("activeInHierarchy", true), steps[i].ad);
    EXPECT_EQ(Object(dump, "Canvas/ShopLayout").value("activeInHierarchy", true), steps[i].shop);
    EXPECT_EQ(Object(dump, "Canvas/PauseMenu").value("activeInHierarchy", true), steps[i].pause);
    EXPECT_EQ(dump.value("timeScale", -1.0), steps[i].timeScale);
  }
  EXPECT_TRUE(ErrorLines().empty());
}

}  // namespace
}  // namespace e2e
