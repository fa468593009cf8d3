// AddScore: the score, the experience, the coins and the best score.

#include <climits>
#include <string>

#include "run_fixture.h"

namespace run_test {
namespace {

// Checks what one AddScore call does to the score and experience held by the controller, to the
// coins and best score held by the settings, and to the settings file. SetUp loads a scene with a
// hub, an event log and an idle controller that is handed the fixture's settings. The log shows
// the order of the announcements, and the file is read back to show that a change was also saved.
class ScoreTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    Load("Score", [this](engine::Scene& scene) {
      AddHub(scene);
      events = &scene.CreateObject("EventLog").AddComponent<EventLog>();
      game = &AddIdleController(scene, settings);
    });
  }

  // Reads the file again on each call, so a change kept only in memory fails the test. A missing
  // file gives -1; a missing key throws.
  int SavedField(const char* key) const {
    auto text = engine::ReadWholeFile(settings->FilePath());
    return text ? engine::Json::parse(*text).at(key).get<int>() : -1;
  }

  GameManager* game = nullptr;
  EventLog* events = nullptr;
};

TEST_F(ScoreTest, EveryMergePaysATenthOfItsPointsPlusOneCoin) {
  const std::pair<int, int> cases[] = {{0, 1}, {9, 1}, {10, 2}, {19, 2}, {25, 3}, {100, 11}};
  for (auto [points, coins] : cases) {
    SCOPED_TRACE(points);
    int before = settings->Money;
    game->AddScore(points);
    EXPECT_EQ(settings->Money - before, coins);
    EXPECT_EQ(SavedField("Money"), settings->Money);
  }
  EXPECT_EQ(game->Score, 0 + 9 + 10 + 19 + 25 + 100);
}

TEST_F(ScoreTest, AGainRaisesExperienceThenTheScoreThenTheCoins) {
  settings->Money = 5;
  game->PlayerItems = {Item(ItemType::Exp, 0.1f, 2), Item(ItemType::Arrow, 0.5f, 1)};
  // The coins are 15 / 10 + 1 = 2, so 5 becomes 7; the arrow item adds nothing to the experience.
  game->AddScore(15);
  // 15 points with a 20 % experience item are 18 experience.
  EXPECT_EQ(events->lines, (std::vector<std::string>{"exp 18/100", "score 15", "money 7"}));
  EXPECT_EQ(game->Experience, 18);

  // No points still announce the score and pay a coin.
  events->lines.clear();
  game->AddScore(0);
  EXPECT_EQ(events->lines, (std::vector<std::string>{"exp 18/100", "score 15", "money 8"}));
}

TEST_F(ScoreTest, OnlyAScoreAboveTheBestIsSavedAsTheBest) {
  settings->SetHistoryHigh(10);
  game->AddScore(10);
  EXPECT_EQ(settings->HistoryHigh, 10);
  game->AddScore(1);
  EXPECT_EQ(settings->HistoryHigh, 11);
  EXPECT_EQ(SavedField("HistoryHigh"), 11);
}

TEST_F(ScoreTest, TheFirstRunSetsTheBestAtTheFirstPointScored) {
  game->AddScore(0);
  EXPECT_EQ(settings->HistoryHigh, 0);
  game->AddScore(1);
  EXPECT_EQ(settings->HistoryHigh, 1);
}

TEST_F(ScoreTest, AFullScoreAndAFullPurseStayFull) {
  game->Score = INT_MAX - 10;
  settings->Money = INT_MAX;
  // The score has room for only 10 of the 44 points and the purse for none of the 5 coins. Both
  // stop at INT_MAX, as signed overflow would be undefined.
  game->AddScore(44);
  EXPECT_EQ(game->Score, INT_MAX);
  EXPECT_EQ(settings->HistoryHigh, INT_MAX);
  EXPECT_EQ(settings->Money, INT_MAX);
  EXPECT_EQ(SavedField("Money"), INT_MAX);
  EXPECT_EQ(events->lines.back(), "money " + std::to_string(INT_MAX));
}

}  // namespace
}  // namespace run_test
