// The run's states: paused, over, restarted and left; one manager of each kind per scene;
// the loading scene.

#include "run_fixture.h"

namespace run_test {
namespace {

// Drives a run through pause, game over, restart and quit, and checks that the clock, the menus,
// the sounds, the saved settings and the active scene agree after each step. LoadRun builds the
// scene and fills run, whose pointers the tests then use; a scene change takes effect only as
// frames are run. The clock's scale and the settings outlive a scene, so tests that load several
// runs set them again for each. The last tests cover the loading scene without a target and a
// second manager in one scene.
class StatesTest : public RunTest {
 protected:
  GameManager& game() { return *run.game; }
};

TEST_F(StatesTest, PauseShowsTheFiguresAndResumeTouchesOnlyThePauseMenu) {
  LoadRun();
  game().Score = 17;
  game().PauseGame();
  EXPECT_EQ(Time().Scale(), 0);
  EXPECT_TRUE(run.pauseMenu->ActiveSelf());
  EXPECT_EQ(run.ui->PauseScoreText->GetText(), "17");
  EXPECT_EQ(run.ui->PauseLevelText->GetText(), "1");

  // Shown by hand, so that a resume that hid every menu would fail here.
  run.gameOverMenu->SetActive(true);
  game().ResumeGame();
  EXPECT_EQ(Time().Scale(), 1);
  EXPECT_FALSE(run.pauseMenu->ActiveSelf());
  EXPECT_TRUE(run.gameOverMenu->ActiveSelf());
}

TEST_F(StatesTest, GameOverStopsTheRunAndTagsABestScore) {
  struct Case {
    int score;
    int best;
    const char* shown;
  };
  // The tag goes to a score equal to the saved best, not only to one above it, because AddScore
  // has already raised the best to a new record by the time a run ends. So 5 against 5 is tagged
  // and 4 against 5 is not.
  const Case cases[] = {{0, 0, "0(最高分!)"}, {5, 5, "5(最高分!)"}, {4, 5, "4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    settings->HistoryHigh = c.best;
    // The previous case's game over left the clock at 0.
    Time().SetScale(1);
    LoadRun();
    game().Score = c.score;
    run.audio->bgmSource->SetClip(Clip("music", 1));
    run.audio->bgmSource->Play();
    // Taken before Space drops the fruit, since CurrentFruit() no longer returns it afterwards.
    engine::Ref<engine::SceneObject> fruit = game().CurrentFruit();
    Press(engine::Key::Space);
    engine::Vec3 falling = fruit->Position();
    // Passing true also empties the sound log, so the next read holds only what GameOver caused.
    Sounds(true);

    game().GameOver();
    EXPECT_EQ(Time().Scale(), 0);
    EXPECT_TRUE(run.gameOverMenu->ActiveSelf());
    EXPECT_EQ(run.ui->GameOverScoreText->GetText(), c.shown);
    EXPECT_EQ(run.ui->GameOverPauseLevelText->GetText(), "1");
    EXPECT_EQ(Sounds(true), (std::vector<std::string>{"bgmSource music stop@1.00",
                                                      "sfxSource gameover oneshot@1.00"}));
    Seconds(1);
    EXPECT_EQ(fruit->Position(), falling);  // everything stands still
    // The next fruit is spawned after a delay in scaled time, which does not pass at scale 0.
    EXPECT_EQ(game().CurrentFruit(), nullptr);
    EXPECT_EQ(game().Score, c.score);
  }

  // Two fruits in the zone in one step: the sound twice, the same panel.
  game().GameOver();
  game().GameOver();
  EXPECT_EQ(Sounds().size(), 2u);
  EXPECT_TRUE(run.gameOverMenu->ActiveSelf());
}

// Merges that resolve in the physics step that ended the run still score, level and pay: the
// panel, the HUD, the saved best score and the coins agree once they have.
TEST_F(StatesTest, MergesAfterTheGameOverStillShowOnItsPanel) {
  struct Case {
    const char* name;
    int best;          // before the run
    int score;         // when the run ends
    int points;        // of the merge after it
    const char* over;  // the panel's score afterwards
    bool levelsUp;     // the merge raises the level
  };
  // In the second case the run ends at 1255, below the best of 1257, so the panel has no tag yet;
  // the 3 points make 1258, which passes the best, and the panel must gain the tag as well as the
  // new figure.
  const Case cases[] = {
      {"a new best grows", 0, 1255, 3, "1258(最高分!)", false},
      {"the merge passes the best", 1257, 1255, 3, "1258(最高分!)", false},
      {"below the best", 2000, 1255, 3, "1258", false},
      {"the merge levels up", 0, 60, 50, "110(最高分!)", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings->SetHistoryHigh(c.best);
    Time().SetScale(1);
    LoadRun();
    // Every item owned: a level-up opens no offer, as in a long run.
    game().AllItems.clear();
    // Goes through AddScore instead of setting Score, so that the best score, the experience and
    // the level are those of a real run when it ends.
    game().AddScore(c.score);
    game().GameOver();
    // Coins and level are read after the first AddScore, which pays and may level up itself; the
    // checks below then measure the late merge alone. Its 50 points on top of 60 make 110
    // experience, past the 100 that level 1 needs.
    int coins = settings->Money;
    int level = game().Level;
    game().AddScore(c.points);

    EXPECT_EQ(run.ui->GameOverScoreText->GetText(), c.over);
    EXPECT_EQ(run.ui->ScoreText->GetText(), std::to_string(c.score + c.points));
    EXPECT_EQ(game().Level, c.levelsUp ? level + 1 : level);
    EXPECT_EQ(run.ui->GameOverPauseLevelText->GetText(), std::to_string(game().Level));
    EXPECT_EQ(run.ui->LevelText->GetText(), std::to_string(game().Level));
    EXPECT_EQ(settings->HistoryHigh, std::max(c.best, c.score + c.points));
    EXPECT_EQ(SavedSettings().at("HistoryHigh"), settings->HistoryHigh);
    // 3 points pay 3 / 10 + 1 = 1 coin and 50 points pay 6.
    EXPECT_EQ(settings->Money, coins + c.points / 10 + 1);
    EXPECT_EQ(SavedSettings().at("Money"), settings->Money);
    EXPECT_TRUE(run.gameOverMenu->ActiveSelf());
    EXPECT_EQ(Time().Scale(), 0);
  }
}

TEST_F(StatesTest, TheRunStartScalesTheBoxByTheOwnedBoxItems) {
  struct Case {
    const char* name;
    ItemList items;
    engine::Vec3 scale;
  };
  // Each item multiplies its side by 1 + value * level: 0.1 at level 2 gives 1.2, and two of them
  // give 1.2 * 1.2 = 1.44, not 1.4. For the height, 1 + 0.25 * 2 = 1.5.
  const Case cases[] = {
      {"wider by 0.1 at level 2", {Item(ItemType::BasketWidthIncrease, 0.1f, 2)}, {1.2f, 1, 1}},
      {"two width items compound",
       {Item(ItemType::BasketWidthIncrease, 0.1f, 2, 1),
        Item(ItemType::BasketWidthIncrease, 0.1f, 2, 2)},
       {1.44f, 1, 1}},
      {"taller, and other kinds change nothing",
       {Item(ItemType::BasketHeightIncrease, 0.25f, 2), Item(ItemType::BasketShake, 1, 3),
        Item(ItemType::Exp, 1, 1)},
       {1, 1.5f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadRun({.playerItems = c.items});
    EXPECT_FLOAT_EQ(run.box->LocalScale().x, c.scale.x);
    EXPECT_FLOAT_EQ(run.box->LocalScale().y, c.scale.y);
    EXPECT_EQ(run.box->Position(), (engine::Vec3{0, 0, 0}));
  }
}

TEST_F(StatesTest, RestartGoesThroughTheLoadingSceneToAFreshRun) {
  settings->HistoryHigh = 3;
  LoadRun();
  // A Ref turns false once its object is destroyed, which a raw pointer could not show.
  engine::Ref<GameManager> old(game());
  game().AddScore(40);
  int coins = settings->Money;
  Press(engine::Key::Space);  // a spawn is scheduled
  game().PauseGame();
  Sounds(true);

  game().RestartGame();
  EXPECT_EQ(Time().Scale(), 1);
  // The loading scene learns where to go from this static name, so it has to be set before that
  // scene starts.
  EXPECT_EQ(LoadingManager::TargetSceneName, "GameScene");
  // The gap after each source name is the clip name, empty here because no clip was set.
  EXPECT_EQ(Sounds(true), (std::vector<std::string>{"bgmSource  stop@1.00", "sfxSource  stop@1.00",
                                                    "sfxSource2  stop@1.00"}));
  // The first frame switches to the loading scene and the second to its target.
  Frames(1);
  EXPECT_EQ(World().ActiveSceneName(), "LoadingScene");
  Frames(1);
  ASSERT_EQ(World().ActiveSceneName(), "GameScene");
  EXPECT_FALSE(old);
  ASSERT_TRUE(GameManager::Instance);
  EXPECT_EQ(GameManager::Instance->Score, 0);
  // Exactly the three announcements of a starting run; those of the old run's AddScore are not
  // among them.
  EXPECT_EQ(run.events->lines, (std::vector<std::string>{"score 0", "level 1", "exp 0/100"}));
  // Coins and best score live in the settings, so they survive the restart: the best went from 3
  // to 40.
  EXPECT_EQ(settings->Money, coins);
  EXPECT_EQ(settings->HistoryHigh, 40);
  Seconds(1);  // the old run's scheduled spawn died with it
  EXPECT_EQ(FruitCount(), 1);
  EXPECT_EQ(sink.CountErrors(), 0);
}

TEST_F(StatesTest, QuitGoesStraightToTheStartMenu) {
  LoadRun();
  game().PauseGame();
  Sounds(true);
  game().QuitGame();
  EXPECT_EQ(Time().Scale(), 1);
  EXPECT_EQ(Sounds(true).size(), 3u);
  // One frame is enough, as no loading scene lies between.
  Frames(1);
  EXPECT_EQ(World().ActiveSceneName(), "GameStart");
  EXPECT_FALSE(GameManager::Instance);
  EXPECT_EQ(sink.CountErrors(), 0);
}

TEST_F(StatesTest, TheLoadingSceneWithoutATargetStays) {
  Load("LoadingScene",
       [](engine::Scene& scene) { scene.CreateObject("Loader").AddComponent<LoadingManager>(); });
  EXPECT_TRUE(sink.Contains("TargetSceneName is not set."));
  // The missing target is logged as an error and nothing is loaded, so the scene stays active.
  EXPECT_EQ(sink.CountErrors(), 1);
  Frames(3);
  EXPECT_EQ(World().ActiveSceneName(), "LoadingScene");
}

TEST_F(StatesTest, ASecondManagerOfAKindRemovesItselfAndTheFirstStays) {
  struct Case {
    const char* name;
    // Both functions return the base type, so one loop can compare managers of different classes
    // by address. The lambdas spell out their return type because a deduced one would drop the
    // reference.
    std::function<engine::Component&(engine::Scene&)> add;
    std::function<engine::Component*()> instance;
  };
  const Case cases[] = {
      {"GameManager",
       [](engine::Scene& s) -> engine::Component& { return AddIdleController(s, nullptr); },
       [] { return GameManager::Instance.Get(); }},
      {"LevelManager",
       [](engine::Scene& s) -> engine::Component& {
         return s.CreateObject("Levels").AddComponent<LevelManager>();
       },
       [] { return LevelManager::Instance.Get(); }},
      {"UIManager",
       [](engine::Scene& s) -> engine::Component& {
         return s.CreateObject("UI").AddComponent<UIManager>();
       },
       [] { return UIManager::Instance.Get(); }},
      {"AudioManager",
       [](engine::Scene& s) -> engine::Component& {
         return s.CreateObject("Audio").AddComponent<AudioManager>();
       },
       [] { return AudioManager::Instance.Get(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Component* first = nullptr;
    // A Ref and not a pointer, because this object is expected to be gone after loading. It refers
    // to the owner, so the check covers the whole object and not just its component.
    engine::Ref<engine::SceneObject> second;
    Load(c.name, [&](engine::Scene& scene) {
      first = &c.add(scene);
      second = c.add(scene).Owner();
    });
    EXPECT_EQ(c.instance(), first);
    EXPECT_FALSE(second);
  }
}

TEST_F(StatesTest, ASecondRunControllerStartsNoRun) {
  Load("Twice", [this](engine::Scene& scene) {
    run = BuildRun(scene, fruits, settings, {});
    GameManager& extra = scene.CreateObject("GameManager2").AddComponent<GameManager>();
    // The extra controller gets a stamp and the fruit chain like the first, so a missing part is
    // not what keeps it from starting. A second start would show as another fruit or as more than
    // three announcements.
    extra.Stamp = run.stamp;
    extra.FuritePrefabs = fruits.Chain();
  });
  EXPECT_EQ(GameManager::Instance.Get(), run.game);
  EXPECT_EQ(FruitCount(), 1);
  EXPECT_EQ(run.events->lines.size(), 3u);
}

}  // namespace
}  // namespace run_test
