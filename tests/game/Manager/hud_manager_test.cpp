// The HUD manager: labels rewritten from the hub, the menus' figures, the owned-items tiles and
// the two panels.

#include <string>
#include <vector>

#include "engine/core/guard.h"
#include "engine/render/sprite.h"
#include "game/fixtures/hud_fixture.h"

namespace hud_test {
namespace {

// Raises events on the hub, or calls the HUD manager's own menu methods, and then reads back label
// texts, item tiles and panel states. SetUp loads a scene before each test and fills hud from
// inside the load callback, and Hub() and Ui() dereference what it holds, so a test that loads
// another scene must refill hud first. Destroyed objects linger until a frame has run, which is
// why tests call Frames(1) before counting children.
class HudManagerTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    Load("Hud", [this](engine::Scene& scene) { hud = BuildHud(scene, settings); });
  }

  GameEventMain& Hub() { return *hud.hub; }
  UIManager& Ui() { return *hud.ui; }

  // The tiles now in the menu (not on their way out): "icon level" each.
  std::vector<std::string> Tiles() {
    std::vector<std::string> out;
    for (const auto& child : hud.items->Children()) {
      // Right after a rebuild the old tiles are still children; counting them would mix the
      // previous list into the result.
      if (child->IsDestroyPending()) continue;
      auto* tile = child->GetComponent<ItemUI>();
      if (!tile) {
        // A live child without an ItemUI is reported, not skipped, so a leftover object makes the
        // comparison fail.
        out.push_back("not a tile");
        continue;
      }
      const engine::Sprite* sprite = tile->ItemIcon->GetSprite();
      out.push_back((sprite ? sprite->name : "none") + " " + tile->ItemLevel->GetText());
    }
    return out;
  }

  Hud hud;
};

TEST_F(HudManagerTest, LabelsShowTheAnnouncedFiguresAsPlainNumbers) {
  struct Case {
    const char* name;
    std::function<void(GameEventMain&)> raise;
    std::function<engine::Text*(UIManager&)> label;
    const char* text;
  };
  // The two experience rows share a label: "fresh run" must replace the "35/100" left by the row
  // before, so stale text can't pass.
  const Case cases[] = {
      {"score", [](GameEventMain& h) { h.ScoreChange(1234); },
       [](UIManager& u) { return u.ScoreText.Get(); }, "1234"},
      {"negative score", [](GameEventMain& h) { h.ScoreChange(-5); },
       [](UIManager& u) { return u.ScoreText.Get(); }, "-5"},
      {"level without prefix", [](GameEventMain& h) { h.LevelChange(7); },
       [](UIManager& u) { return u.LevelText.Get(); }, "7"},
      {"experience", [](GameEventMain& h) { h.ExperienceChange(35, 100); },
       [](UIManager& u) { return u.ExpText.Get(); }, "35/100"},
      {"fresh run", [](GameEventMain& h) { h.ExperienceChange(0, 100); },
       [](UIManager& u) { return u.ExpText.Get(); }, "0/100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.raise(Hub());
    EXPECT_EQ(c.label(Ui())->GetText(), c.text);
  }

  Ui().UpdatePauseMenu(420, 3);
  EXPECT_EQ(Ui().PauseScoreText->GetText(), "420");
  EXPECT_EQ(Ui().PauseLevelText->GetText(), "3");
  EXPECT_EQ(sink.CountErrors(), 0);
}

TEST_F(HudManagerTest, TheGameOverScoreCarriesTheBestScoreTagOnANewBestOrATie) {
  struct Case {
    int best;
    int score;
    const char* text;
  };
  // The tag depends on score >= best: 249 against 250 stays plain, while 250 and 900 against 250
  // are both tagged.
  const Case cases[] = {
      {0, 0, "0(最高分!)"},        // the first run ever, ending with nothing
      {250, 250, "250(最高分!)"},  // the run raised the best to its score
      {250, 249, "249"},
      {250, 900, "900(最高分!)"},
  };
  for (const Case& c : cases) {
    settings->HistoryHigh = c.best;
    Ui().UpdateGameOverMenu(c.score, 4);
    EXPECT_EQ(Ui().GameOverScoreText->GetText(), c.text) << c.best << " " << c.score;
    EXPECT_EQ(Ui().GameOverPauseLevelText->GetText(), "4");
  }
}

TEST_F(HudManagerTest, WithoutARunControllerTheGameOverScoreIsWrittenAndTheRestIsNot) {
  // A marker text: if it survives, the level label was never reached.
  Ui().GameOverPauseLevelText->SetText("old");
  hud.game->Owner().GetScene().Destroy(hud.game->Owner());
  Frames(1);
  // Guard returns false when the call fails and logs one error line. The score is written before
  // the failing step and the level would come after it, so only the first label changes.
  EXPECT_FALSE(engine::Guard("game over", [&] { Ui().UpdateGameOverMenu(12, 2); }));
  EXPECT_EQ(Ui().GameOverScoreText->GetText(), "12");
  EXPECT_EQ(Ui().GameOverPauseLevelText->GetText(), "old");
  EXPECT_EQ(sink.CountErrors(), 1);
}

TEST_F(HudManagerTest, EveryItemUpdateRebuildsTheTilesFromScratchInListOrder) {
  // Neither ids (101, 106, 8) nor levels (2, 1, 4) are in sorted order, so a rebuild that sorted
  // by either would fail here.
  ItemList three = {Item(101, "item_widen", 2), Item(106, "item_exp", 1),
                    Item(8, "item_shrink", 4)};
  Hub().ItemUpdate(three);
  EXPECT_EQ(Tiles(), (std::vector<std::string>{"item_widen 2", "item_exp 1", "item_shrink 4"}));

  // Whatever was shown before goes, also tiles that are not from the last rebuild.
  Scene().CreateObject("Stray", hud.items);
  three[0]->Level = 3;
  Hub().ItemUpdate({three[0]});
  EXPECT_EQ(Tiles(), (std::vector<std::string>{"item_widen 3"}));
  Frames(1);
  // Tiles() skips objects awaiting destruction, so the raw child count after a frame is what
  // proves that the old tiles and the stray are really gone.
  EXPECT_EQ(hud.items->ChildCount(), 1);

  Hub().ItemUpdate({});
  Frames(1);
  EXPECT_EQ(hud.items->ChildCount(), 0);
  EXPECT_EQ(sink.CountErrors(), 0);
}

TEST_F(HudManagerTest, ADisabledAndReenabledHudHearsEachEventOnce) {
  auto counts = [this] {
    return std::vector<int>{Hub().OnScoreChange.Count(), Hub().OnLevelChange.Count(),
                            Hub().OnExperienceChange.Count(), Hub().OnItemUpdate.Count()};
  };
  EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1, 1}));

  Ui().SetEnabled(false);
  EXPECT_EQ(counts(), (std::vector<int>{0, 0, 0, 0}));
  Hub().ScoreChange(5);
  EXPECT_EQ(Ui().ScoreText->GetText(), "");  // labels keep their last text while disabled

  Ui().SetEnabled(true);
  // Switching the owning object off and on is a second route through unsubscribing and
  // subscribing; a listener left behind would raise a count to 2.
  Ui().Owner().SetActive(false);
  Ui().Owner().SetActive(true);
  EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1, 1}));
  Hub().ItemUpdate({Item(101, "item_widen", 1)});
  EXPECT_EQ(Tiles().size(), 1u);
  Hub().ScoreChange(6);
  EXPECT_EQ(Ui().ScoreText->GetText(), "6");
}

TEST_F(HudManagerTest, ASecondHudManagerRemovesItselfAndListensToNothing) {
  // A Ref tests false once its object is destroyed, so it can be checked safely after the load; a
  // plain pointer would dangle.
  engine::Ref<engine::SceneObject> second;
  Load("Twice", [&](engine::Scene& scene) {
    // The first HUD is built before the second manager is added, so it already holds Instance when
    // the newcomer arrives.
    hud = BuildHud(scene, settings);
    second = scene.CreateObject("UIManager2").AddComponent<UIManager>().Owner();
  });
  EXPECT_EQ(UIManager::Instance.Get(), hud.ui);
  EXPECT_FALSE(second);
  EXPECT_EQ(Hub().OnScoreChange.Count(), 1);
  EXPECT_EQ(sink.CountErrors(), 0);
}

TEST_F(HudManagerTest, TheShopAndAdPanelsStayAsTheLastShowOrHideLeftThem) {
  hud.shop->SetActive(false);
  hud.ad->SetActive(false);
  Ui().ShowShop();
  Ui().ShowAd();
  // Hiding the ad must leave the shop open; the second half checks the mirror case, shop closed
  // and ad open.
  Ui().HideAd();
  EXPECT_TRUE(hud.shop->ActiveSelf());
  EXPECT_FALSE(hud.ad->ActiveSelf());
  Ui().HideShop();
  Ui().ShowAd();
  EXPECT_FALSE(hud.shop->ActiveSelf());
  EXPECT_TRUE(hud.ad->ActiveSelf());
}

}  // namespace
}  // namespace hud_test
