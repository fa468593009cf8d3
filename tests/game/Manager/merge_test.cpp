// Merging: pairs of one level, the top of the chain, the invincible fruit and the arrow.

#include <algorithm>
#include <cmath>

#include "engine/input/haptics.h"
#include "engine/render/camera.h"
#include "game/Scripts/Manager/HapticFeedback.h"
#include "game/Scripts/Model/HapticsChoice.h"
#include "game/fixtures/buzz_log.h"
#include "run_fixture.h"

namespace run_test {
namespace {

// Places fruits straight into a small scene, runs a few frames, and reads what a contact left
// behind: the fruits that remain, score and money, log lines, sounds and buzzes. No run is played;
// the controller is an idle one, so a test decides which fruits exist and where. Most tests go
// through PlacePair, whose overlap makes the contact happen in the next step. Logs and sounds
// gather between reads, so a test that checks an exact list depends on what was read or cleared
// before it.
class MergeTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    World().Get<engine::Haptics>().Install(std::make_unique<fixtures::BuzzLog>(buzzes));
  }
  // The haptics choice is static and outlives a test. Putting it back here, where it happens even
  // after a failed assertion, keeps a test that turns it off from silencing the buzzes that later
  // tests expect.
  void TearDown() override { HapticsChoice::Set(true); }

  // Milliseconds of each buzz, in order. It belongs to the fixture, so a test that checks several
  // merges has to clear it between them.
  std::vector<int> buzzes;
  void BuildScene() override {
    Load("Merge", [this](engine::Scene& scene) {
      AddHub(scene);
      AddAudio(scene, settings);
      levels = &AddLevelManager(scene, fruits);
      game = &AddIdleController(scene, settings);
      AddBox(scene);
    });
    // Drops whatever loading logged or played, so that tests can compare whole lists and counts of
    // lines.
    sink.Clear();
    Sounds();
  }

  // A fruit of id at a position, dropped unless told otherwise.
  FruitController& Place(int id, engine::Vec2 at, bool dropping = true) {
    // The template is looked up by id, so the invincible fruit and the arrow are placed the same
    // way as fruits of the chain.
    engine::SceneObject& object = Scene().Instantiate(*fruits.Template(id), at);
    auto& fruit = *object.GetComponent<FruitController>();
    fruit.isDropping = dropping;
    return fruit;
  }

  // Two fruits side by side on the floor, overlapping a little, so that they touch in the
  // next physics step; returns their midpoint.
  engine::Vec2 PlacePair(int a, int b, bool bDropping = true) {
    // Each centre is one radius above y = 0, so both fruits rest on the floor, and each is moved
    // 0.05 past x = 0. Two equal fruits therefore overlap by 0.1. With unequal radii the midpoint
    // is not at 0 but at x = (rb - ra) / 2.
    float ra = fruits.Diameter(a) / 2;
    float rb = fruits.Diameter(b) / 2;
    engine::Vec2 left{-ra + 0.05f, ra};
    engine::Vec2 right{rb - 0.05f, rb};
    Place(a, left);
    Place(b, right, bDropping);
    return {(left.x + right.x) / 2, (left.y + right.y) / 2};
  }

  // Fruits that touch the box or each other may also play the collision sound, so only merge lines
  // are kept. Reading through Sounds() uses up the other lines too: read those first if a test
  // needs both.
  std::vector<std::string> MergeSounds() {
    std::vector<std::string> out;
    for (const std::string& s : Sounds())
      if (s.find(" merge ") != std::string::npos) out.push_back(s);
    return out;
  }

  LevelManager* levels = nullptr;
  GameManager* game = nullptr;
};

// Each row is one contact. The score follows the level n of the ordinary fruit as n(n + 1) / 2: 3
// gives 6, 6 gives 21, 2 gives 3. The pitch rises with that level, except that the invincible
// fruit gives 1.95 whatever it takes. Its rows come in both orders because either fruit may be the
// one that handles the contact.
TEST_F(MergeTest, TouchingPairsResolveByTheirKinds) {
  const int kInvincible = Const::InvincibleFruitId;
  struct Case {
    const char* name;
    int a;
    int b;
    int created;  // 0: none
    int score;
    const char* pitch;  // of the one merge sound, "" for none
    int explosions;
    int combiningLines;
  };
  const Case cases[] = {
      {"two of level 3 make a level 4", 3, 3, 4, 6, "1.10", 1, 1},
      {"two of the top level vanish and score", 6, 6, 0, 21, "1.25", 0, 1},
      {"the invincible fruit takes a level 2", kInvincible, 2, 3, 3, "1.95", 1, 0},
      {"a level 2 touching the invincible fruit", 2, kInvincible, 3, 3, "1.95", 1, 0},
      {"the invincible fruit takes the top level", kInvincible, 6, 0, 21, "1.95", 1, 0},
      {"different levels do not merge", 2, 3, 0, 0, "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartOver();
    // Money is checked as a gain over this figure, so the check does not depend on what the
    // settings held before the case.
    int money = settings->Money;
    engine::Vec2 mid = PlacePair(c.a, c.b);
    Frames(1);

    bool merged = c.pitch[0] != '\0';
    // A merge uses up both fruits and leaves the new one, or nothing at the top of the chain; a
    // pair that does not merge leaves both.
    EXPECT_EQ(FruitCount(), merged ? (c.created ? 1 : 0) : 2);
    EXPECT_EQ(buzzes,
              merged ? std::vector<int>{HapticFeedback::kMergeMilliseconds} : std::vector<int>{});
    buzzes.clear();
    if (c.created) {
      std::vector<engine::SceneObject*> made = FruitsWithId(c.created);
      ASSERT_EQ(made.size(), 1u);
      // The pair's midpoint as the step that brought them together left them.
      EXPECT_NEAR(made[0]->Position().x, mid.x, 0.01f);
      EXPECT_NEAR(made[0]->Position().y, mid.y, 0.01f);
      EXPECT_TRUE(made[0]->GetComponent<FruitController>()->isDropping);
    }
    EXPECT_EQ(game->Score, c.score);
    // Integer division: a score of 6 or 3 earns 1, and 21 earns 21 / 10 + 1 = 3.
    EXPECT_EQ(settings->Money - money, merged ? c.score / 10 + 1 : 0);
    std::vector<std::string> expectedSounds;
    if (merged) expectedSounds.push_back(std::string("sfxSource2 merge oneshot@") + c.pitch);
    EXPECT_EQ(MergeSounds(), expectedSounds);
    EXPECT_EQ(LinesStartingWith("Playing explosion animation").size(),
              static_cast<size_t>(c.explosions));
    EXPECT_EQ(LinesStartingWith("Combining fruits...").size(),
              static_cast<size_t>(c.combiningLines));
    std::vector<std::string> popups = LinesStartingWith("Showing score animation");
    // Must be an ASSERT, since popups[0] is read next.
    ASSERT_EQ(popups.size(), merged ? 1u : 0u);
    if (merged) {
      EXPECT_TRUE(popups[0].ends_with(" with score: " + std::to_string(c.score)));
    }
  }
}

// With the player's switch off a merge does not buzz.
TEST_F(MergeTest, AMergeDoesNotBuzzWithTheSwitchOff) {
  HapticsChoice::Set(false);
  PlacePair(3, 3);
  Frames(1);
  // Shows that the merge did happen; without this an empty buzz list would prove nothing.
  EXPECT_EQ(FruitsWithId(4).size(), 1u);
  EXPECT_EQ(buzzes, std::vector<int>{});
}

TEST_F(MergeTest, TheMergeShowsAnExplosionAndARisingPopupThatGoAway) {
  PlacePair(3, 3);
  Frames(1);
  // The new fruit's position is where the effects should be, written with two decimals to match
  // the log text.
  engine::Vec3 mid = FruitsWithId(4).at(0)->Position();
  char position[64];
  std::snprintf(position, sizeof position, "(%.2f, %.2f, 0.00)", static_cast<double>(mid.x),
                static_cast<double>(mid.y));
  EXPECT_TRUE(sink.Contains("Playing explosion animation at position: " + std::string(position)));
  EXPECT_TRUE(sink.Contains("Showing score animation at position: " + std::string(position) +
                            " with score: 6"));

  engine::SceneObject& explosion = engine::Checked(Scene().Find("Explosion"));
  engine::SceneObject& popup = engine::Checked(Scene().Find("ScorePopup"));
  // The effects destroy themselves during the test. A Ref turns false when its object goes, while
  // the plain references above may not be used after that.
  engine::Ref<engine::SceneObject> explosionRef(explosion);
  engine::Ref<engine::SceneObject> popupRef(popup);
  EXPECT_EQ(popup.GetComponentInChildren<engine::Text>()->GetText(), "+6");
  EXPECT_EQ(popup.GetComponent<engine::Canvas>()->GetMode(), engine::Canvas::Mode::World);
  EXPECT_FLOAT_EQ(popup.LocalScale().x, 0.01f);

  // Times add up from the merge: the burst is still growing at 0.45 s and gone by 0.55 s. The
  // popup has risen its full 2 units by 1.05 s, is still there at 2.95 s and gone by 3.05 s.
  Seconds(0.45f);
  EXPECT_GT(explosionRef->LocalScale().x, 2.5f);
  Seconds(0.1f);
  EXPECT_FALSE(explosionRef);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(popupRef->Position().y, mid.y + 2);
  Seconds(1.9f);
  EXPECT_TRUE(popupRef);
  Seconds(0.1f);
  EXPECT_FALSE(popupRef);
}

// Two merges side by side in one step: their "+N" popups read apart all the way up.
TEST_F(MergeTest, PopupsOfMergesAtOnceNeverOverlapWhileTheyRise) {
  // PlacePair always works around x = 0, so the pairs are laid out by hand, centred on 0 and 1.2.
  // That is closer than a popup is wide (1.6), so popups that simply rose from their merges
  // together would overlap.
  for (auto [id, x] : {std::pair{3, 0.0f}, std::pair{2, 1.2f}}) {
    float r = fruits.Diameter(id) / 2;
    Place(id, {x - r + 0.05f, r});
    Place(id, {x + r - 0.05f, r});
  }
  Frames(1);
  std::vector<engine::Ref<engine::SceneObject>> popups;
  Scene().ForEachObject([&](engine::SceneObject& o) {
    if (o.Name() == "ScorePopup") popups.emplace_back(o);
  });
  ASSERT_EQ(popups.size(), 2u);
  // The popup's text is about this much of the world wide and tall.
  const engine::Vec2 text{1.6f, 0.8f};
  // Ends early once either popup is gone, because its position can no longer be read. A gap on one
  // axis is enough to keep the texts apart.
  for (int frame = 0; frame < 180 && popups[0] && popups[1]; ++frame) {
    engine::Vec3 a = popups[0]->Position(), b = popups[1]->Position();
    EXPECT_TRUE(std::abs(a.x - b.x) >= text.x || std::abs(a.y - b.y) >= text.y)
        << "frame " << frame << ": " << a.x << "," << a.y << " and " << b.x << "," << b.y;
    Frames(1);
  }
}

TEST_F(MergeTest, AMergedFruitPopsInAtItsFullBodySize) {
  PlacePair(3, 3);
  Frames(1);
  engine::SceneObject& merged = *FruitsWithId(4).at(0);
  auto& picture = *merged.GetComponent<engine::SpriteRenderer>();
  // Only the picture grows: the object, and so its collider, are full-sized from the start.
  EXPECT_EQ(merged.LocalScale().x, fruits.Diameter(4));
  EXPECT_GE(picture.DrawScale(), 0.7f);
  EXPECT_LT(picture.DrawScale(), 0.9f);
  // The overshoot lasts only a few frames, so the peak is tracked across them. By the last one the
  // picture must have settled at exactly 1.
  float largest = 0;
  for (int i = 0; i < 9; ++i) {
    Frames(1);
    largest = std::max(largest, picture.DrawScale());
  }
  EXPECT_GT(largest, 1) << "a little past full";
  EXPECT_LT(largest, 1.05f);
  EXPECT_EQ(picture.DrawScale(), 1);
  EXPECT_EQ(merged.LocalScale().x, fruits.Diameter(4));
}

TEST_F(MergeTest, BiggerMergesBurstBiggerAndTheLargestShakeTheViewWithoutARandomDraw) {
  engine::SceneObject& view = Scene().CreateObject("View");
  view.SetPosition({0, 5, 0});
  view.AddComponent<engine::Camera>();
  // Each level's burst: its size and opacity, how far the view moved, and the next draw.
  struct Burst {
    float size;
    float opacity;
    float shake;
    float nextDraw;
  };
  auto burstOf = [&](int level) {
    // The same seed before each burst makes nextDraw depend only on how many random numbers the
    // merge used up.
    engine::Random::Seed(3);
    PlacePair(level, level);
    Frames(1);
    Burst burst{0, 0, 0, 0};
    // The top pair leaves no explosion, so its size and opacity stay 0.
    if (engine::SceneObject* explosion = Scene().Find("Explosion")) {
      auto& picture = *explosion->GetComponent<engine::SpriteRenderer>();
      burst = {picture.DrawScale(), picture.GetColor().a, 0, 0};
    }
    for (int i = 0; i < 60; ++i) {
      // Measured before the frame advances, so that the frame of the merge itself counts too.
      burst.shake = std::max(burst.shake, std::abs(view.Position().y - 5));
      Frames(1);
    }
    EXPECT_EQ(view.Position(), (engine::Vec3{0, 5, 0})) << "back in place";
    burst.nextDraw = engine::Random::Value();
    // Clears the merged fruit away, and gives that a frame to take effect, so that the next pair
    // meets nothing but each other.
    Scene().ForEachObject([&](engine::SceneObject& o) {
      if (o.GetComponent<FruitController>()) Scene().Destroy(o);
    });
    Frames(1);
    return burst;
  };
  Burst small = burstOf(1);
  Burst middle = burstOf(3);
  Burst large = burstOf(5);
  Burst top = burstOf(6);  // the top fruit: no burst, but the largest shake
  EXPECT_LT(small.size, middle.size);
  EXPECT_LT(middle.size, large.size);
  EXPECT_LT(small.opacity, large.opacity);
  EXPECT_LE(large.size, 1.6f);
  EXPECT_EQ(small.shake, 0);
  EXPECT_EQ(middle.shake, 0);
  EXPECT_GT(large.shake, 0);
  EXPECT_GT(top.shake, large.shake);
  EXPECT_LT(top.shake, 0.2f) << "subtle";
  // Without a view to shake, the same merge leaves the same draws behind.
  view.SetActive(false);
  Burst unshaken = burstOf(6);
  EXPECT_EQ(unshaken.shake, 0);
  EXPECT_EQ(unshaken.nextDraw, top.nextDraw);
}

// One hanging fruit is enough to prevent the merge: the other one of the pair is dropped.
TEST_F(MergeTest, AHangingFruitDoesNotMerge) {
  PlacePair(3, 3, false);
  Frames(3);
  EXPECT_EQ(FruitCount(), 2);
  EXPECT_EQ(game->Score, 0);
}

TEST_F(MergeTest, AMergedFruitLandingOnItsNewLevelMergesAgain) {
  // Two level 4 fruits touch when their centres are one diameter apart, so the 0.1 taken off makes
  // them overlap as soon as the merged one appears. Without gravity the waiting fruit stays in its
  // place until then.
  engine::Vec2 mid = PlacePair(3, 3);
  // A dropped level 4 resting right where the merged level 4 will appear.
  Place(4, {mid.x, mid.y + fruits.Diameter(4) - 0.1f})
      .Owner()
      .GetComponent<engine::RigidBody>()
      ->SetGravityScale(0);
  Frames(3);
  EXPECT_EQ(FruitsWithId(5).size(), 1u);
  EXPECT_EQ(FruitCount(), 1);
  // 6 for the two of level 3, then 10 for the two of level 4.
  EXPECT_EQ(game->Score, 6 + 10);
}

TEST_F(MergeTest, ShrinkItemsScaleFruitsMadeByAMergeWithoutAFloor) {
  struct Case {
    float baseValue;
    int level;
    float factor;
  };
  // The factor is 1 - base value x level: 1 - 0.1 x 2 = 0.8, and 1 - 0.1 x 10 = 0, a fruit of no
  // size. The second shrink item must not count; subtracting its 0.5 as well would give 0.3 in the
  // first case.
  for (const Case& c : {Case{0.1f, 2, 0.8f}, Case{0.1f, 10, 0.0f}}) {
    SCOPED_TRACE(c.level);
    StartOver();
    game->PlayerItems = {Item(ItemType::FruitShrink, c.baseValue, c.level, 4),
                         Item(ItemType::FruitShrink, 0.5f, 1, 3)};
    PlacePair(3, 3);
    Frames(1);
    std::vector<engine::SceneObject*> made = FruitsWithId(4);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FLOAT_EQ(made[0]->LocalScale().x, fruits.Diameter(4) * c.factor);
    EXPECT_FLOAT_EQ(made[0]->LocalScale().z, fruits.Diameter(4) * c.factor);
  }
}

TEST_F(MergeTest, TheArrowDestroysEveryFruitItPassesWithoutScoring) {
  // Three floating fruits in a column and the arrow falling through them.
  for (int level : {1, 2, 3}) {
    Place(level, {0, 2.0f * static_cast<float>(level)})
        .Owner()
        .GetComponent<engine::RigidBody>()
        ->SetGravityScale(0);
  }
  engine::Ref<engine::SceneObject> arrow = Place(Const::ArrowId, {0, 9}).Owner();
  Seconds(2.5f);

  // The one left is the arrow itself, which outlives the fruits it destroys.
  EXPECT_EQ(FruitCount(), 1);
  ASSERT_TRUE(arrow);
  EXPECT_LT(arrow->Position().y, 0);  // through the fruits and the floor
  EXPECT_EQ(game->Score, 0);
  EXPECT_EQ(settings->Money, 0);
  EXPECT_EQ(LinesStartingWith("Playing explosion animation").size(), 3u);
  EXPECT_TRUE(LinesStartingWith("Showing score animation").empty());
  // The arrow falls from y = 9 and meets level 3 at y = 6 first, then 2 and 1, so the pitches go
  // down.
  EXPECT_EQ(MergeSounds(), (std::vector<std::string>{"sfxSource2 merge oneshot@1.10",
                                                     "sfxSource2 merge oneshot@1.05",
                                                     "sfxSource2 merge oneshot@1.00"}));
}

TEST_F(MergeTest, AHangingArrowDestroysNothingAndTheArrowTakesTheInvincibleFruitAlong) {
  // The two overlap from the start, so only the arrow's hanging state keeps the fruit alive.
  Place(2, {0, 0.3f});
  Place(Const::ArrowId, {0, 0.6f}, false);
  Frames(2);
  EXPECT_EQ(FruitCount(), 2);

  StartOver();
  Place(Const::InvincibleFruitId, {0, 0.5f});
  Place(Const::ArrowId, {0, 1.2f});
  Frames(2);
  EXPECT_EQ(FruitCount(), 0);  // the arrow's own level is past the chain: nothing is made
  EXPECT_EQ(MergeSounds(), std::vector<std::string>{"sfxSource2 merge oneshot@1.95"});
  EXPECT_EQ(LinesStartingWith("Playing explosion animation").size(), 1u);
}

TEST_F(MergeTest, EachFruitAsksForOneCollisionSoundAndOnlyOnePlaysAtATime) {
  FruitController& first = Place(1, {-2, 0.3f});
  Frames(1);
  // IsSound records that the fruit has asked for its sound, not that one was heard: the second
  // fruit below gets it while staying silent.
  EXPECT_TRUE(first.IsSound);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"sfxSource collide oneshot@1.00"});

  // Within the clip's quarter second another fruit's first contact plays nothing.
  FruitController& second = Place(2, {2, 0.4f});
  Frames(1);
  EXPECT_TRUE(second.IsSound);
  EXPECT_TRUE(Sounds().empty());

  // Outlasts the clip. The single sound expected afterwards also shows that the second fruit,
  // still lying on the floor, does not make up for its missed one.
  Seconds(0.3f);
  Place(3, {0, 0.5f});
  Frames(1);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"sfxSource collide oneshot@1.00"});
}

TEST_F(MergeTest, SpawnFruitMakesAChainFruitHighAboveTheBox) {
  levels->SpawnFruit(2);
  // 0 and 7 lie just outside the chain of levels 1 to 6 and must create nothing. No frame is run,
  // so the level 2 fruit is still exactly at its spawn height.
  levels->SpawnFruit(0);
  levels->SpawnFruit(7);
  ASSERT_EQ(FruitsWithId(2).size(), 1u);
  EXPECT_EQ(FruitsWithId(2)[0]->Position(), (engine::Vec3{0, 10, 0}));
  EXPECT_EQ(FruitCount(), 1);
}

}  // namespace
}  // namespace run_test
