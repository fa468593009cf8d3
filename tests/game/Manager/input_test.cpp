// Keys and touches of a run: steering, dropping, pausing, summons and the level-up panel.

#include <cmath>

#include "run_fixture.h"

namespace run_test {
namespace {

using engine::Key;
using engine::TouchPhase;

class InputTest : public RunTest {
 protected:
  GameManager& game() { return *run.game; }
  bool Dropped() { return game().CurrentFruit() == nullptr; }

  // Presses the keys together in one frame.
  void PressTogether(std::initializer_list<Key> keys) {
    for (Key key : keys)
      app.GetInput().Push(engine::InputEvent::KeyDown(key));
    for (Key key : keys)
      app.GetInput().Push(engine::InputEvent::KeyUp(key));
    Frames(2);
  }

  // One event per frame, as a finger gives them.
  void Finger(int finger, std::initializer_list<std::pair<TouchPhase, engine::Vec2>> steps) {
    for (const auto& [phase, at] : steps) {
      Touch(finger, phase, at);
      Frames(1);
    }
  }
};

TEST_F(InputTest, SpaceDropsAndSkipsTheRestOfTheFrame) {
  LoadRun();
  PressTogether({Key::Space, Key::Escape});
  EXPECT_TRUE(Dropped());
  EXPECT_EQ(Time().Scale(), 1);
  EXPECT_FALSE(run.pauseMenu->ActiveSelf());
}

TEST_F(InputTest, EscapePausesAndResumesButNeverRestartsAStoppedRun) {
  RunOptions options;
  options.allItems = {Item(ItemType::Arrow, 0.01f, 1, 1)};
  LoadRun(options);
  game().Score = 42;
  Press(Key::Escape);
  EXPECT_EQ(Time().Scale(), 0);
  EXPECT_TRUE(run.pauseMenu->ActiveSelf());
  EXPECT_EQ(run.ui->PauseScoreText->GetText(), "42");
  EXPECT_EQ(run.ui->PauseLevelText->GetText(), "1");
  Press(Key::Escape);
  EXPECT_EQ(Time().Scale(), 1);
  EXPECT_FALSE(run.pauseMenu->ActiveSelf());

  // With a level-up offer open, or the run over, Escape does nothing and time stays stopped.
  struct Case {
    const char* name;
    std::function<void()> enter;
    engine::SceneObject* panel;
  };
  const Case cases[] = {{"offer open", [&] { game().AddScore(100); }, run.levelUpMenu},
                        {"over", [&] { game().GameOver(); }, run.gameOverMenu}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.enter();
    Press(Key::Escape);
    EXPECT_EQ(Time().Scale(), 0);
    EXPECT_TRUE(c.panel->ActiveSelf());
    EXPECT_FALSE(run.pauseMenu->ActiveSelf());
  }
}

TEST_F(InputTest, LosingFocusMidRunPauses) {
  LoadRun();
  app.GetInput().Push(engine::InputEvent::FocusLost());
  Frames(1);
  EXPECT_EQ(Time().Scale(), 0);
  EXPECT_TRUE(run.pauseMenu->ActiveSelf());
}

TEST_F(InputTest, NAndMRunTheButtonsClickActionsEvenWhenTheButtonIsDisabled) {
  LoadRun();  // no stock: both buttons disabled
  int invincibleClicks = 0;
  int arrowClicks = 0;
  run.invincibleButton->button->onClick.AddListener([&] { ++invincibleClicks; });
  run.arrowButton->button->onClick.AddListener([&] { ++arrowClicks; });
  ASSERT_FALSE(run.invincibleButton->button->Interactable());

  engine::Ref<engine::SceneObject> hanging = game().CurrentFruit();
  PressTogether({Key::N, Key::M});
  EXPECT_EQ(invincibleClicks, 1);
  EXPECT_EQ(arrowClicks, 1);
  EXPECT_EQ(game().CurrentFruit(), hanging.Get());  // the summons' own checks refuse
}

TEST_F(InputTest, PanelKeysActOnlyWhileTheLevelUpPanelIsOpenOnePerFrame) {
  struct Case {
    std::initializer_list<Key> keys;
    std::vector<std::string> moves;
  };
  const Case cases[] = {
      {{Key::Left}, {"previous"}},           {{Key::Right}, {"next"}},
      {{Key::Return}, {"confirm"}},          {{Key::Left, Key::Right, Key::Return}, {"previous"}},
      {{Key::Right, Key::Return}, {"next"}},
  };
  LoadRun();
  PressTogether({Key::Left, Key::Right, Key::Return});
  EXPECT_TRUE(run.ui->moves.empty());

  // The offer stops the run, so Left does not move the dropper.
  Time().SetScale(0);
  run.levelUpMenu->SetActive(true);
  for (const Case& c : cases) {
    run.ui->moves.clear();
    PressTogether(c.keys);
    EXPECT_EQ(run.ui->moves, c.moves);
  }
  EXPECT_EQ(run.stamp->Position().x, 0);
}

TEST_F(InputTest, ADownwardSwipeLiftedInTheLowerRightQuarterDrops) {
  struct Case {
    const char* name;
    engine::Vec2 from;
    engine::Vec2 to;
    bool drops;
  };
  // The screen is 540 x 960, origin bottom-left: the lower right quarter is x >= 270, y <= 480.
  const Case cases[] = {
      {"upper right down to lower right", {400, 800}, {400, 300}, true},
      {"ends exactly on the quarter's corner", {300, 700}, {270, 480}, true},
      {"lifted in the upper right", {400, 900}, {400, 600}, false},
      {"lifted higher than it began", {400, 100}, {400, 300}, false},
      {"lifted in the lower left", {400, 800}, {200, 300}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadRun();
    Finger(0, {{TouchPhase::Began, c.from}, {TouchPhase::Moved, c.to}, {TouchPhase::Ended, c.to}});
    EXPECT_EQ(Dropped(), c.drops);
  }
}

TEST_F(InputTest, AFingerOnTheLeftHalfSteers) {
  LoadRun();
  // 100 pixels of a 540-wide screen in one frame are 200 reference units: 200 x 0.09
  // (sensitivity) x 5 (speed) x 1/60 s.
  Finger(0, {{TouchPhase::Began, {100, 500}}, {TouchPhase::Moved, {200, 500}}});
  EXPECT_FLOAT_EQ(run.stamp->Position().x, 200 * 0.09f * 5 / 60);
  EXPECT_FLOAT_EQ(game().CurrentFruit()->Position().x, run.stamp->Position().x);

  float x = run.stamp->Position().x;
  Finger(1, {{TouchPhase::Began, {300, 500}}, {TouchPhase::Moved, {450, 500}}});
  EXPECT_EQ(run.stamp->Position().x, x);  // the right half does not steer
}

TEST_F(InputTest, AFingerSteersAsFarAtEveryFrameRateAndNotAtAllWhileTimeIsStopped) {
  // 60 pixels over 0.25 s: 120 reference units x 0.09 x 5 / 60 = 0.9, however the frames fall.
  struct Case {
    const char* name;
    float frameTime;
    std::function<void()> stop;  // nullptr: the run plays
    float moved;
  };
  const Case cases[] = {
      {"60 frames a second", 1.0f / 60, nullptr, 0.9f},
      {"30 frames a second", 1.0f / 30, nullptr, 0.9f},
      {"120 frames a second", 1.0f / 120, nullptr, 0.9f},
      {"paused", 1.0f / 60, [&] { game().PauseGame(); }, 0},
      {"an offer open", 1.0f / 30, [&] { game().AddScore(100); }, 0},
      {"the run over", 1.0f / 120, [&] { game().GameOver(); }, 0},
  };
  RunOptions options;
  options.allItems = {Item(ItemType::Arrow, 0.01f, 1, 1)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadRun(options);
    if (c.stop) c.stop();
    const int frames = static_cast<int>(std::lround(0.25f / c.frameTime));
    Touch(0, TouchPhase::Began, {100, 500});
    app.RunFrame(c.frameTime, false);
    for (int i = 1; i <= frames; ++i) {
      Touch(0, TouchPhase::Moved, {100 + 60.0f * static_cast<float>(i) / frames, 500});
      app.RunFrame(c.frameTime, false);
    }
    EXPECT_NEAR(run.stamp->Position().x, c.moved, 1e-4f);
    ASSERT_NE(game().CurrentFruit(), nullptr);
    EXPECT_FLOAT_EQ(game().CurrentFruit()->Position().x, run.stamp->Position().x);
  }
}

TEST_F(InputTest, TwoFingersAreReadAThirdIsIgnoredAndTheyShareOneStart) {
  LoadRun();
  // Finger 0 starts low; finger 1 starting high resets the shared start, so finger 0 lifted
  // higher than it began still counts as a downward swipe.
  Finger(0, {{TouchPhase::Began, {400, 100}}});
  Finger(1, {{TouchPhase::Began, {100, 900}}});
  Finger(0, {{TouchPhase::Moved, {400, 300}}, {TouchPhase::Ended, {400, 300}}});
  EXPECT_TRUE(Dropped());

  LoadRun();
  Finger(0, {{TouchPhase::Began, {100, 500}}});
  Finger(1, {{TouchPhase::Began, {150, 500}}});
  Finger(2, {{TouchPhase::Began, {200, 500}}, {TouchPhase::Moved, {260, 500}}});
  EXPECT_EQ(run.stamp->Position().x, 0);
}

}  // namespace
}  // namespace run_test
