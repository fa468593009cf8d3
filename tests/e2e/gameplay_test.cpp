// The run scene played by scripts, headless, as a player would: dropping, merging, pausing,
// swiping, tapping, and starting again after the run is over.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "e2e_fixture.h"
#include "support/drop_script.h"

namespace e2e {
namespace {

using ::testing::HasSubstr;

// The scene is built in frame 1, so a script's first input lands in frame 2 at the earliest.
const std::vector<std::string> kRun = {"--scene", "GameScene"};

// A fixed seed is for the cases that depend on which fruits are drawn; the others use kRun and
// hold for whatever fruit hangs.
std::vector<std::string> Seeded(int seed) {
  return {"--scene", "GameScene", "--seed", std::to_string(seed)};
}

// The result is a copy that isn't const, so a misspelt key reads as null and fails the comparison
// instead of throwing.
Json Controller(const Json& dump) {
  return Component(dump, "GameManager");
}

// The hanging fruit: the kinematic one.
Json Hanging(const Json& dump) {
  // A drop turns the fruit's body dynamic, so the body type tells the hanging fruit from the
  // fallen ones.
  for (const Json& f : Fruits(dump)) {
    if (f["components"]["RigidBody"]["type"] == "kinematic") return f;
  }
  // An empty dropper is a normal state for half a second after a drop, so no failure is recorded
  // here, unlike in Component.
  return Json::object();
}

// The frames add up as 2 before the press, 1 for the drop (frame 3), 29 of waiting (frame 32) and
// 1 more (frame 33), which is 30 frames after the drop.
TEST_F(E2eTest, ADropAndTheNextFruitHalfASecondLater) {
  Outcome run = Play(
      "frames 2\n"
      "dump before.json\n"
      "press Space\n"
      "frames 1\n"
      "dump dropped.json\n"
      "frames 29\n"
      "dump waiting.json\n"
      "frames 1\n"
      "dump spawned.json\n",
      Seeded(1));
  ASSERT_EQ(run.status, 0) << run.stderrText;

  Json before = Dump("before.json");
  // ASSERT guards the [0] on the next line.
  ASSERT_EQ(Fruits(before).size(), 1u);
  Json fruit = Fruits(before)[0];
  EXPECT_EQ(fruit["components"]["RigidBody"]["type"], "kinematic");
  EXPECT_EQ(fruit["components"]["FruitController"]["isDropping"], false);

  Json dropped = Dump("dropped.json");
  EXPECT_EQ(dropped["frame"], 3);
  ASSERT_EQ(Fruits(dropped).size(), 1u);
  EXPECT_EQ(Fruits(dropped)[0]["components"]["RigidBody"]["type"], "dynamic");
  EXPECT_EQ(Fruits(dropped)[0]["components"]["FruitController"]["isDropping"], true);
  EXPECT_EQ(Controller(dropped)["isDropping"], true);
  // Kept from this dump to compare with the fruit that hangs in frame 33: the preview must be what
  // really comes.
  const int nextId = Controller(dropped)["nextFurite"];  // drawn by the drop
  // The list is compared as text, so a second event would fail as well. The key order is stable
  // because Json is an ordered_json.
  EXPECT_EQ(dropped["audioEvents"].dump(),
            R"([{"frame":3,"source":"sfxSource","clip":"drop","kind":"oneshot","volume":1,)"
            R"("pitch":1}])");

  // Half a second is 30 frames: the dropper is empty through frame 32, full in frame 33.
  Json waiting = Dump("waiting.json");
  EXPECT_EQ(Fruits(waiting).size(), 1u);
  EXPECT_EQ(Controller(waiting)["isDropping"], true);
  Json spawned = Dump("spawned.json");
  EXPECT_EQ(spawned["frame"], 33);
  ASSERT_EQ(Fruits(spawned).size(), 2u);
  EXPECT_EQ(Controller(spawned)["isDropping"], false);
  // Two fruits exist now, the falling one and the new one, and the body type picks out the new
  // one.
  Json next = Hanging(spawned);
  EXPECT_EQ(next["components"]["FruitController"]["id"], nextId);
  EXPECT_EQ(next["position"][0], Object(spawned, "Stamp")["position"][0]);
  EXPECT_LT(next["position"][1].get<double>(),
            Object(spawned, "Stamp")["position"][1].get<double>());
}

TEST_F(E2eTest, TwoKiwisMergeIntoAnOrangeForItsPointsAndCoins) {
  // Seed 47 hangs a kiwi (level 5, 15 points) and draws another kiwi next.
  fs::create_directories(data);
  // Starting from 40 rather than 0 shows that the merge adds to the money and doesn't replace it.
  WriteFile(data / "settings.json", R"({"Money": 40})");
  // Nothing steers between the drops, so the second kiwi falls on the first. 0.6 s is 36 frames,
  // more than the 30 the next fruit takes to appear, and the 2 s let it land and merge.
  Outcome run = Play(
      "frames 2\n"
      "dump start.json\n"
      "press Space\n"
      "wait 0.6\n"
      "press Space\n"
      "wait 2\n"
      "dump merged.json\n",
      Seeded(47));
  ASSERT_EQ(run.status, 0) << run.stderrText;
  // Only the first kiwi is checked here; that the second was one too shows in the orange below.
  ASSERT_EQ(Hanging(Dump("start.json"))["components"]["FruitController"]["id"], 5)
      << "seed 47 no longer hangs a kiwi first: pick a seed that draws two kiwis";

  Json merged = Dump("merged.json");
  std::vector<int> ids;
  for (const Json& f : Fruits(merged))
    ids.push_back(f["components"]["FruitController"]["id"]);
  // Contains is used because the list also holds the fruit hanging after the second drop. For the
  // same reason, the next check needs a seed whose third fruit is no kiwi.
  ASSERT_THAT(ids, ::testing::Contains(6)) << "no orange: the kiwis did not merge";
  EXPECT_THAT(ids, ::testing::Not(::testing::Contains(5)));
  // One merge of two kiwis gives a kiwi's 15 points once, not twice, and the same amount of
  // experience.
  EXPECT_EQ(Controller(merged)["Score"], 15);
  EXPECT_EQ(Controller(merged)["Experience"], 15);
  // A merge pays points / 10 + 1 coins, saved at once.
  EXPECT_EQ(merged["settings"]["Money"], 40 + 15 / 10 + 1);
  EXPECT_EQ(merged["settings"]["HistoryHigh"], 15);
  Json saved = Json::parse(ReadFile(data / "settings.json"));
  // 15 / 10 is 1 in whole numbers, so the merge pays 2 and 40 becomes 42. The file is read besides
  // the dump to show that the amount reached the disk.
  EXPECT_EQ(saved["Money"], 42);
  EXPECT_EQ(Object(merged, "Canvas/HUD/ScoreText")["components"]["Text"]["text"], "15");

  bool mergeSound = false;
  for (const Json& e : merged["audioEvents"]) {
    if (e["clip"] == "merge") {
      mergeSound = true;
      // Level 5 is four above 1: 1 + 4 x 0.05 = 1.2. Each merge event is held to this, and the
      // flag makes sure there was at least one.
      EXPECT_NEAR(e["pitch"].get<double>(), 1.2, 1e-6);  // 0.05 higher for each level above 1
    }
  }
  EXPECT_TRUE(mergeSound);
  EXPECT_THAT(LogLines(), ::testing::Contains(HasSubstr("with score: 15")));
  EXPECT_THAT(LogLines(), ::testing::Contains("I Combining fruits..."));
}

TEST_F(E2eTest, EscapePausesAndResumes) {
  // Space and Right are sent between the two Escapes, so still.json shows what input does during
  // the pause.
  Outcome run = Play(
      "frames 2\n"
      "press Escape\n"
      "frames 2\n"
      "dump paused.json\n"
      "press Space\n"
      "hold Right 0.5\n"
      "dump still.json\n"
      "press Escape\n"
      "frames 2\n"
      "dump resumed.json\n",
      kRun);
  ASSERT_EQ(run.status, 0) << run.stderrText;

  Json paused = Dump("paused.json");
  EXPECT_EQ(paused["timeScale"], 0);
  EXPECT_EQ(Object(paused, "Canvas/PauseMenu")["activeInHierarchy"], true);
  EXPECT_EQ(Object(paused, "Canvas/PauseMenu/PauseScoreText")["components"]["Text"]["text"], "0");

  // While paused the clock of the game stands still and neither a drop nor steering acts.
  Json still = Dump("still.json");
  EXPECT_EQ(still["time"], paused["time"]);
  // The press takes 1 frame and the 0.5 s hold takes 30, so the unscaled clock runs on by 31
  // frames while the game's own clock keeps exactly the same value.
  EXPECT_NEAR(still["unscaledTime"].get<double>() - paused["unscaledTime"].get<double>(), 31 / 60.0,
              1e-4);
  EXPECT_EQ(Controller(still)["isDropping"], false);
  EXPECT_EQ(Object(still, "Stamp")["position"], Object(paused, "Stamp")["position"]);
  EXPECT_EQ(Hanging(still)["position"], Hanging(paused)["position"]);

  Json resumed = Dump("resumed.json");
  EXPECT_EQ(resumed["timeScale"], 1);
  EXPECT_EQ(Object(resumed, "Canvas/PauseMenu")["activeInHierarchy"], false);
  // The time scale alone could be 1 with a stuck clock, so the time itself must have moved too.
  EXPECT_GT(resumed["time"].get<double>(), still["time"].get<double>());
}

TEST_F(E2eTest, SwipesSteerOnTheLeftAndDropDownwardOnTheRight) {
  // The screen is 540 wide, so x = 100 lies in the left half and x = 400 in the right. Going from
  // y = 200 to 300 is the upward swipe and from 300 to 200 the downward one: y grows upward in
  // scripts.
  Outcome run = Play(
      "frames 2\n"
      "swipe 100 300 200 300 0.2\n"
      "dump steered.json\n"
      "swipe 400 200 400 300 0.1\n"
      "dump upward.json\n"
      "swipe 400 300 400 200 0.1\n"
      "dump dropped.json\n",
      kRun);
  ASSERT_EQ(run.status, 0) << run.stderrText;

  // 100 pixels of a 540-wide screen (200 reference units) to the right at a sensitivity of
  // 0.09 and a speed of 5 a second, over steps of 1/60 s: 1.5 units.
  Json steered = Dump("steered.json");
  // Measured rather than assumed, because the drop further down is compared with this place.
  double x = Object(steered, "Stamp")["position"][0];
  EXPECT_NEAR(x, 1.5, 1e-4);
  EXPECT_NEAR(Hanging(steered)["position"][0].get<double>(), x, 1e-6);
  EXPECT_EQ(Controller(steered)["isDropping"], false);

  // An upward swipe on the right drops nothing; a downward one drops where the dropper is.
  EXPECT_EQ(Controller(Dump("upward.json"))["isDropping"], false);
  Json dropped = Dump("dropped.json");
  EXPECT_EQ(Controller(dropped)["isDropping"], true);
  ASSERT_EQ(Fruits(dropped).size(), 1u);
  EXPECT_EQ(Fruits(dropped)[0]["components"]["RigidBody"]["type"], "dynamic");
  // The tolerance is wider than for the hanging fruit, since by now the physics moves the body.
  EXPECT_NEAR(Fruits(dropped)[0]["position"][0].get<double>(), x, 0.05);
}

TEST_F(E2eTest, ASwipeAcrossTheSameShareOfTheViewSteersAsFarOnEveryScreenAndFrameRate) {
  // 15 % of the reference's width as the screen shows it, over 0.25 s: 162 reference units x
  // 0.09 x 5 / 60 = 1.215 units, at any size, shape and frame time.
  struct Case {
    int width, height;
    const char* frameTime;
  };
  // The sizes cover the reference's shape, taller screens and a landscape one; the last two rows
  // change the frame time on sizes already tried.
  const Case cases[] = {{540, 960, "0.0166667"},   {1080, 2400, "0.0166667"},
                        {1440, 3200, "0.0166667"}, {1920, 1080, "0.0166667"},
                        {540, 960, "0.0333333"},   {1080, 2400, "0.00833333"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " + c.frameTime);
    // The width in pixels that the 1080 reference units take once the whole 1080 x 1920 view fits
    // the screen. At 1920 x 1080 the height limits it: 1080 x 0.5625 = 607.5 pixels.
    const double shown = 1080 * std::min(c.width / 1080.0, c.height / 1920.0);
    const int from = c.width / 10;
    // Swipes take whole pixels here, so the share is rounded: 0.15 x 607.5 = 91.125 becomes 91,
    // from x = 192 to 283. The swipe stays in the left half at each of these sizes, as steering
    // needs.
    const int to = from + static_cast<int>(std::lround(0.15 * shown));
    const int y = c.height / 2;
    const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
    Outcome run = Play("frames 2\nswipe " + std::to_string(from) + " " + std::to_string(y) + " " +
                           std::to_string(to) + " " + std::to_string(y) + " 0.25\ndump s.json\n",
                       {"--scene", "GameScene", "--size", size, "--frame-time", c.frameTime});
    ASSERT_EQ(run.status, 0) << run.stderrText;
    // Worked out from the rounded pixels, so the game can be held to 1e-3: 91 pixels give 1.2133
    // units. The 60 stays fixed even where the frame time differs, which is the point of those
    // rows.
    const double moved = (to - from) / shown * 1080 * 0.09 * 5 / 60;
    EXPECT_NEAR(Object(Dump("s.json"), "Stamp")["position"][0].get<double>(), moved, 1e-3);
    // Guards the case table itself: rounding may shift a swipe slightly, but each must still be
    // about 15 % of the view.
    EXPECT_NEAR(moved, 1.215, 0.01);
  }
}

TEST_F(E2eTest, AClickOnACoveredButtonDoesNothing) {
  // The same click is made twice, under the pause menu and without it, so the first one's lack of
  // effect can't come from a button that never works. Being covered doesn't stop the script
  // either, whereas a click on an inactive object would.
  Outcome run = Play(
      "frames 2\n"
      "dump start.json\n"
      "press Escape\n"
      "frames 2\n"
      "click InvincibleFruitItemButton\n"
      "frames 3\n"
      "dump covered.json\n"
      "press Escape\n"
      "frames 2\n"
      "click InvincibleFruitItemButton\n"
      "frames 3\n"
      "dump uncovered.json\n",
      kRun);
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const std::string button = "Canvas/HUD/InvincibleFruitItemButton";
  Json start = Dump("start.json");
  ASSERT_EQ(Object(start, button)["components"]["ItemButton"]["count"], 1);
  // The id is remembered because a summons would replace the hanging fruit even if the count were
  // wrong.
  const int hangingId = Hanging(start)["components"]["FruitController"]["id"];

  // Under the pause menu's dimmed backdrop the tap reaches the backdrop, not the button.
  Json covered = Dump("covered.json");
  EXPECT_EQ(Object(covered, button)["components"]["ItemButton"]["count"], 1);
  EXPECT_EQ(Hanging(covered)["components"]["FruitController"]["id"], hangingId);
  EXPECT_EQ(covered["settings"]["InvincibleFruit"], start["settings"]["InvincibleFruit"]);

  // Uncovered, the same click summons the invincible fruit and spends one.
  Json uncovered = Dump("uncovered.json");
  EXPECT_EQ(Object(uncovered, button)["components"]["ItemButton"]["count"], 0);
  // 110 is the id of the summoned fruit, which takes the place of the one that hung there.
  EXPECT_EQ(Hanging(uncovered)["components"]["FruitController"]["id"], 110);
  EXPECT_EQ(uncovered["settings"]["InvincibleFruit"],
            start["settings"]["InvincibleFruit"].get<int>() - 1);
}

TEST_F(E2eTest, RestartAfterTheRunIsOver) {
  // The seed is fixed so that the pile grows the same way each time and the 300 drops stay enough
  // to end the run.
  std::string script = "frames 2\n" + test_support::DropScript(300);
  script +=
      "dump over.json\n"
      "click RestartButton\n"
      "wait 1\n"
      "dump restarted.json\n";
  Outcome run = Play(script, Seeded(1));
  ASSERT_EQ(run.status, 0) << run.stderrText;

  Json over = Dump("over.json");
  ASSERT_EQ(Object(over, "Canvas/GameOverMenu")["activeInHierarchy"], true)
      << "the run is not over after 300 drops";
  // The ended run stops the game's clock, so the restart has to set the scale back to 1, as
  // checked below.
  EXPECT_EQ(over["timeScale"], 0);
  const int score = Controller(over)["Score"];
  EXPECT_GT(score, 0);
  // The data folder starts out without settings, so this first score is also the record, and the
  // text carries the mark for it: 120 would read "120(最高分!)".
  EXPECT_EQ(over["settings"]["HistoryHigh"], score);
  EXPECT_EQ(Object(over, "Canvas/GameOverMenu/GameOverScoreText")["components"]["Text"]["text"],
            std::to_string(score) + "(最高分!)");

  Json restarted = Dump("restarted.json");
  EXPECT_EQ(restarted["scene"], "GameScene");
  EXPECT_EQ(restarted["timeScale"], 1);
  EXPECT_EQ(Controller(restarted)["Score"], 0);
  EXPECT_EQ(Object(restarted, "Canvas/GameOverMenu")["activeInHierarchy"], false);
  // Just the new hanging fruit: none of the old pile came along into the new run.
  EXPECT_EQ(Fruits(restarted).size(), 1u);
  // The record outlives the restart, though the score goes back to 0.
  EXPECT_EQ(restarted["settings"]["HistoryHigh"], score);
  EXPECT_TRUE(ErrorLines().empty()) << ErrorLines()[0];
}

}  // namespace
}  // namespace e2e
