// The overflow zone: what ends the run on entering it.

#include "run_fixture.h"

namespace run_test {
namespace {

// Drops bodies into a trigger zone above the box and checks which of them end the run. BuildScene
// wires the controller to a hidden game-over menu and puts a DestroyCheck on the zone; Drop sends
// a body down into it. The end of a run shows in three places: the gameover sound, the active menu
// and a clock stopped at 0. A test that goes on after an end must therefore set the clock back to
// 1 itself.
class OverflowTest : public RunTest {
 protected:
  void BuildScene() override {
    Load("Overflow", [this](engine::Scene& scene) {
      AddAudio(scene, settings);
      game = &AddIdleController(scene, settings);
      gameOverMenu = &scene.CreateObject("GameOverMenu");
      gameOverMenu->SetActive(false);
      game->gameOverMenu = gameOverMenu;
      UIManager& ui = scene.CreateObject("UIManager").AddComponent<UIManager>();
      ui.GameOverScoreText = AddLabel(scene, "Score", gameOverMenu);
      ui.GameOverPauseLevelText = AddLabel(scene, "Level", gameOverMenu);
      // The zone spans y 5 to 6 across the box.
      engine::SceneObject& zone = scene.CreateObject("Overflow");
      zone.SetPosition({0, 5.5f});
      zone.AddComponent<engine::BoxCollider>().SetSize({7, 1});
      zone.GetComponent<engine::BoxCollider>()->SetTrigger(true);
      zone.AddComponent<DestroyCheck>();
    });
    Sounds();
  }

  // Reading the sounds uses them up, so this counts the ends since the previous call, not since
  // the start of the test.
  int GameOvers() {
    int count = 0;
    for (const std::string& s : Sounds())
      count += s.find(" gameover ") != std::string::npos;
    return count;
  }

  // A body falling into the zone from just above it.
  engine::SceneObject& Drop(const char* tag, int fruitId, bool trigger = false) {
    // A fruitId of 0 builds a bare body without a FruitController, and trigger matters only there.
    // The tag is set for both kinds, so it can disagree with what the body is.
    engine::SceneObject& o = fruitId ? Scene().Instantiate(*fruits.Template(fruitId), {0, 7})
                                     : Scene().CreateObject("Body");
    if (!fruitId) {
      o.SetPosition({0, 7});
      o.AddComponent<engine::RigidBody>();
      o.AddComponent<engine::CircleCollider>().SetTrigger(trigger);
    }
    o.SetTag(tag);
    o.GetComponent<engine::RigidBody>()->SetVelocity({0, -5});
    return o;
  }

  GameManager* game = nullptr;
  engine::SceneObject* gameOverMenu = nullptr;
};

TEST_F(OverflowTest, AnythingTaggedAsAFruitButTheArrowEndsTheRun) {
  struct Case {
    const char* name;
    const char* tag;
    int fruitId;
    bool over;
  };
  // The tag decides, not the behaviour: a bare body tagged Player ends the run and a real fruit
  // without the tag does not. The arrow is the one exception among the tagged.
  const Case cases[] = {
      {"a fruit", "Player", 3, true},
      {"the invincible fruit", "Player", Const::InvincibleFruitId, true},
      {"the arrow fruit", "Player", Const::ArrowId, false},
      {"a fruit body without a fruit behaviour", "Player", 0, true},
      {"an untagged body", "Untagged", 0, false},
      {"an untagged fruit", "Untagged", 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartOver();
    Drop(c.tag, c.fruitId);
    Seconds(0.5f);
    EXPECT_EQ(GameOvers(), c.over ? 1 : 0);
    EXPECT_EQ(gameOverMenu->ActiveSelf(), c.over);
    EXPECT_EQ(Time().Scale(), c.over ? 0 : 1);
    // An ended run leaves the clock at 0, and the next case's body would hang still.
    Time().SetScale(1);
  }
}

TEST_F(OverflowTest, OnlyEnteringCounts) {
  engine::SceneObject& fruit = Drop("Player", 3);
  // Without gravity the fruit sinks 1 unit per second from y 7, so it touches the zone's top at y
  // 6 within a second.
  fruit.GetComponent<engine::RigidBody>()->SetGravityScale(0);
  fruit.GetComponent<engine::RigidBody>()->SetVelocity({0, -1});
  Seconds(1.6f);  // in the zone now
  EXPECT_EQ(GameOvers(), 1);

  // Play resumed with the fruit still inside: no second end until it leaves and comes back.
  fruit.GetComponent<engine::RigidBody>()->SetVelocity({0, 0});
  Time().SetScale(1);
  Seconds(1);
  EXPECT_EQ(GameOvers(), 0);
  // Two frames at each place let the physics notice the exit before the fruit enters again.
  fruit.SetPosition({0, 9});
  Frames(2);
  fruit.SetPosition({0, 5.5f});
  Frames(2);
  EXPECT_EQ(GameOvers(), 1);
}

TEST_F(OverflowTest, TwoFruitsEnteringInOneStepEndTheRunTwice) {
  // Equal heights and speeds bring both in during the same step, and 4 units between them keep
  // them from merging. The first end stops the clock but does not hold back the second.
  Drop("Player", 2).SetPosition({-2, 7});
  Drop("Player", 2).SetPosition({2, 7});
  Seconds(0.5f);
  EXPECT_EQ(GameOvers(), 2);
  EXPECT_TRUE(gameOverMenu->ActiveSelf());
}

}  // namespace
}  // namespace run_test
