// Experience, level-ups and their offers: the draw, the choice, the cards, the keys, the box
// items, and the run's clock around an open offer.

#include <set>

#include "run_fixture.h"

namespace run_test {
namespace {

// A catalogue of count items with ids 1.. of a kind that touches nothing in the scene.
ItemList Catalogue(int count, int maxLevel = 5) {
  ItemList items;
  for (int id = 1; id <= count; ++id) {
    auto item = Item(ItemType::Arrow, 0.01f, 1, id);
    item->Name = "item " + std::to_string(id);
    item->Description = "odds {EffectValue}";
    item->MaxLevel = maxLevel;
    items.push_back(item);
  }
  return items;
}

std::shared_ptr<ItemEntity> Copy(const std::shared_ptr<ItemEntity>& item, int level) {
  auto copy = std::make_shared<ItemEntity>(*item);
  copy->Level = level;
  return copy;
}

class LevelUpTest : public RunTest {
 protected:
  void LoadWith(ItemList all, ItemList owned = {}) {
    RunOptions options;
    options.allItems = std::move(all);
    options.playerItems = std::move(owned);
    LoadRun(options);
    itemUpdates = 0;
    GameEventMain::current->OnItemUpdate.Subscribe(run.events,
                                                   [this](const ItemList&) { ++itemUpdates; });
    run.events->lines.clear();
    Sounds(true);
  }

  GameManager& game() { return *run.game; }
  UIManager& ui() { return *run.ui; }
  // The base class's moves, past the spy that the input tests use.
  void Next() { ui().UIManager::SelectNextOption(); }
  void Previous() { ui().UIManager::SelectPreviousOption(); }
  void Confirm() { ui().UIManager::ConfirmSelection(); }

  bool OfferOpen() { return game().IsLevelUpMenuActive() && run.levelUpMenu->ActiveSelf(); }
  LevelUpOption& Card(size_t i) { return *ui().LevelUpOptions().at(i); }
  engine::Button& CardButton(size_t i) { return *Card(i).Owner().GetComponent<engine::Button>(); }
  std::vector<int> CardIds() {
    std::vector<int> ids;
    for (const auto& card : ui().LevelUpOptions())
      ids.push_back(std::stoi(card->NameText->GetText().substr(5)));
    return ids;
  }
  // Takes the highlighted card and plays on until pending level-ups have looked again.
  void TakeAndPlay() {
    Confirm();
    Seconds(0.2f);
  }
  std::string Figures() {
    return std::to_string(game().Level) + ": " + std::to_string(game().Experience) + "/" +
           std::to_string(game().MaxExperience);
  }
  int LevelUpSounds() {
    int count = 0;
    for (const std::string& line : Sounds(true))
      count += line.find(" levelup ") != std::string::npos;
    return count;
  }
  std::vector<std::string> Tints() {
    std::vector<std::string> out;
    for (const auto& card : ui().LevelUpOptions()) {
      engine::Color c = card->buttonImage->GetColor();
      out.push_back(c.b < 0.5f ? "yellow" : "white");
    }
    return out;
  }

  int itemUpdates = 0;
};

TEST_F(LevelUpTest, ABigGainHandsOutItsLevelUpsOneOfferAtATime) {
  LoadWith(Catalogue(7));
  game().AddScore(1000);
  // Each offer stops the run until an item is taken; the rest of the gain waits for it.
  const char* expected[] = {"2: 900/249", "3: 651/298", "4: 353/340", "5: 13/379"};
  for (const char* figures : expected) {
    SCOPED_TRACE(figures);
    EXPECT_EQ(Figures(), figures);
    EXPECT_TRUE(OfferOpen());
    EXPECT_EQ(Time().Scale(), 0);
    EXPECT_EQ(ui().LevelUpOptions().size(), 3u);
    EXPECT_EQ(LevelUpSounds(), 1);
    Seconds(1);  // nothing moves on while the offer is open
    EXPECT_EQ(Figures(), figures);
    TakeAndPlay();
  }
  EXPECT_FALSE(OfferOpen());
  EXPECT_EQ(Time().Scale(), 1);
  EXPECT_EQ(game().PlayerItems.size(), 4u);
  EXPECT_EQ(LinesStartingWith("选择了道具：").size(), 4u);
}

TEST_F(LevelUpTest, WithEverythingOwnedTheLevelUpsComeAtOnceWithoutAnOffer) {
  ItemList all = Catalogue(7);
  ItemList owned;
  for (const auto& item : all)
    owned.push_back(Copy(item, 1));  // below their maximum, and still no offer
  LoadWith(all, owned);
  game().AddScore(1000);
  EXPECT_EQ(Figures(), "5: 13/379");
  EXPECT_FALSE(OfferOpen());
  EXPECT_EQ(Time().Scale(), 1);
  EXPECT_EQ(LevelUpSounds(), 4);
  std::vector<std::string> lines = run.events->lines;
  std::erase_if(lines, [](const std::string& l) {
    return l.rfind("score", 0) == 0 || l.rfind("money", 0) == 0;
  });
  EXPECT_EQ(lines,
            (std::vector<std::string>{"level 2", "exp 900/249", "level 3", "exp 651/298", "level 4",
                                      "exp 353/340", "level 5", "exp 13/379", "exp 13/379"}));

  // Every level needs what the curve asks, exactly: gains of exactly that much leave 0.
  const std::pair<int, int> curve[] = {{6, 414},  {7, 447},  {8, 479},  {9, 510},  {10, 539},
                                       {11, 568}, {12, 596}, {13, 623}, {14, 650}, {15, 677},
                                       {16, 703}, {17, 729}, {18, 753}, {19, 779}, {20, 804}};
  game().AddScore(379 - 13);
  for (auto [level, needed] : curve) {
    SCOPED_TRACE(level);
    EXPECT_EQ(game().Level, level);
    EXPECT_EQ(game().Experience, 0);
    EXPECT_EQ(game().MaxExperience, needed);
    game().AddScore(needed);
  }
}

// Two merges in one physics step: the second gain comes while the first offer is open. It
// waits for that offer instead of replacing its cards, and gets an offer of its own.
TEST_F(LevelUpTest, AGainDuringAnOfferWaitsForItAndGetsItsOwnOffer) {
  LoadWith(Catalogue(7));
  game().AddScore(100);
  ASSERT_TRUE(OfferOpen());
  std::vector<engine::SceneObject*> first;
  for (const auto& card : ui().LevelUpOptions())
    first.push_back(&card->Owner());
  game().AddScore(260);
  EXPECT_EQ(Figures(), "2: 260/249");
  ASSERT_EQ(ui().LevelUpOptions().size(), 3u);
  for (size_t i = 0; i < first.size(); ++i)
    EXPECT_EQ(&Card(i).Owner(), first[i]);
  EXPECT_EQ(LevelUpSounds(), 1);

  TakeAndPlay();
  EXPECT_EQ(Figures(), "3: 11/298");
  EXPECT_TRUE(OfferOpen());
  TakeAndPlay();
  EXPECT_FALSE(OfferOpen());
  EXPECT_EQ(LinesStartingWith("选择了道具：").size(), 2u);
}

TEST_F(LevelUpTest, TheDrawTakesDistinctItemsNotOwnedAtTheirMaximum) {
  ItemList all = Catalogue(5, 3);
  struct Case {
    const char* name;
    ItemList owned;
    size_t offered;
    std::set<int> never;
  };
  const Case cases[] = {
      {"nothing owned", {}, 3, {}},
      {"three at their maximum", {Copy(all[0], 3), Copy(all[1], 3), Copy(all[2], 3)}, 2, {1, 2, 3}},
      {"four at their maximum",
       {Copy(all[0], 3), Copy(all[1], 3), Copy(all[2], 3), Copy(all[4], 3)},
       1,
       {1, 2, 3, 5}},
      {"one below its maximum stays", {Copy(all[0], 2), Copy(all[1], 3)}, 3, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Time().SetScale(1);
    LoadWith(all, c.owned);
    for (int draw = 0; draw < 20; ++draw) {
      game().Experience = game().MaxExperience;
      game().AddScore(0);
      ASSERT_TRUE(OfferOpen());
      std::vector<int> ids = CardIds();
      EXPECT_EQ(ids.size(), c.offered);
      EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());
      for (int id : ids)
        EXPECT_FALSE(c.never.count(id)) << id;
      // Leave the run as it was: the offer closes without a choice.
      run.levelUpMenu->SetActive(false);
      game().SelectItem(*Item(ItemType::Arrow, 0, 1, 99));
      game().PlayerItems.pop_back();
      Seconds(0.2f);
    }
  }
}

TEST_F(LevelUpTest, TakingItemsAddsCopiesAndRaisesOwnedOnesToTheirMaximum) {
  ItemList all = Catalogue(2, 2);
  LoadWith(all);
  game().AddScore(100);
  ASSERT_TRUE(OfferOpen());
  game().SelectItem(*all[0]);
  EXPECT_EQ(LinesStartingWith("选择了道具："), std::vector<std::string>{"选择了道具：item 1"});
  EXPECT_EQ(Time().Scale(), 1);
  EXPECT_FALSE(OfferOpen());
  EXPECT_EQ(itemUpdates, 1);
  ASSERT_EQ(game().PlayerItems.size(), 1u);
  std::shared_ptr<ItemEntity> owned = game().PlayerItems[0];
  EXPECT_NE(owned, all[0]);
  EXPECT_EQ(owned->Level, 1);

  // Offered again as owned: the card passes the owned copy, which goes up a level; at its
  // maximum it is no longer offered.
  for (int i = 0; i < 3; ++i)
    game().SelectItem(*owned);
  EXPECT_EQ(game().PlayerItems.size(), 1u);
  EXPECT_EQ(owned->Level, 2);
  EXPECT_EQ(game().GetItemLevel(*owned), 2);
  EXPECT_EQ(all[0]->Level, 1);  // the catalogue's record never changes level
  Seconds(0.2f);
  game().Experience = game().MaxExperience;
  game().AddScore(0);
  EXPECT_EQ(CardIds(), std::vector<int>{2});
}

TEST_F(LevelUpTest, BoxItemsSetTheBoxFromItsAuthoredSize) {
  struct Case {
    const char* name;
    ItemType type;
    float baseValue;
    std::vector<int> levels;  // the item's level at each choice
    engine::Vec3 scale;
    float raisedBy;
  };
  const Case cases[] = {
      {"wider at level 1", ItemType::BasketWidthIncrease, 0.1f, {1}, {1.1f, 1, 1}, 0},
      {"wider at level 2: 1.2, not 1.21",
       ItemType::BasketWidthIncrease,
       0.1f,
       {1, 2},
       {1.2f, 1, 1},
       0},
      {"taller keeps its floor", ItemType::BasketHeightIncrease, 0.2f, {1}, {1, 1.2f, 1}, 0.1f},
      {"a shake item changes nothing", ItemType::BasketShake, 0.5f, {1, 2}, {1, 1, 1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Time().SetScale(1);
    LoadWith({Item(c.type, c.baseValue, 1, 1), Item(ItemType::Arrow, 0, 1, 2)});
    engine::Vec3 at = run.box->Position();
    auto item = Item(c.type, c.baseValue, 1, 1);
    for (int level : c.levels) {
      item->Level = level;
      game().SelectItem(*item);
    }
    EXPECT_NEAR(run.box->LocalScale().x, c.scale.x, 1e-6);
    EXPECT_NEAR(run.box->LocalScale().y, c.scale.y, 1e-6);
    EXPECT_NEAR(run.box->Position().y - at.y, c.raisedBy, 1e-6);
    EXPECT_EQ(run.box->Position().x, at.x);
    EXPECT_EQ(game().PlayerItems.size(), 1u);  // taken (and levelled) like any other
  }
}

TEST_F(LevelUpTest, CardsShowWhatTakingThemGives) {
  ItemList all = Catalogue(2);
  all[0]->BaseValue = 0.1f;
  all[1]->BaseValue = 0.05f;
  LoadWith(all, {Copy(all[0], 2)});
  game().AddScore(100);
  ASSERT_EQ(ui().LevelUpOptions().size(), 2u);
  for (const auto& card : ui().LevelUpOptions()) {
    bool owned = card->NameText->GetText() == "item 1";
    SCOPED_TRACE(card->NameText->GetText());
    EXPECT_EQ(card->OwnedTag->ActiveSelf(), owned);
    EXPECT_EQ(card->LevelText->GetText(), owned ? "Lv: 3" : "Lv: 1");
    EXPECT_EQ(card->DescriptionText->GetText(), owned ? "odds 30.00%" : "odds 5.00%");
  }
}

TEST_F(LevelUpTest, TheArrowKeysMoveTheHighlightRoundTheCards) {
  LoadWith(Catalogue(3));
  game().AddScore(100);
  ASSERT_EQ(ui().LevelUpOptions().size(), 3u);
  for (size_t i = 0; i < 3; ++i)
    Card(i).clickSound = Clip("click", 0.1f);
  // Nothing is lit before the first move, though Return would take the first card.
  EXPECT_EQ(Tints(), (std::vector<std::string>{"white", "white", "white"}));
  EXPECT_EQ(ui().CurrentSelectedIndex(), 0);
  Sounds(true);

  struct Move {
    bool next;
    int index;
  };
  const Move moves[] = {{true, 1}, {true, 2}, {true, 0}, {false, 2}, {false, 1}};
  for (const Move& m : moves) {
    SCOPED_TRACE(m.index);
    m.next ? Next() : Previous();
    EXPECT_EQ(ui().CurrentSelectedIndex(), m.index);
    std::vector<std::string> tints(3, "white");
    tints[static_cast<size_t>(m.index)] = "yellow";
    EXPECT_EQ(Tints(), tints);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"sfxSource click oneshot@1.00"});
  }
  EXPECT_EQ(Card(1).buttonImage->GetColor(), (engine::Color{1, 0.92156863f, 0.015686275f, 1}));
}

TEST_F(LevelUpTest, OneCardKeepsTheHighlightAndReturnFirstTakesTheFirstCard) {
  LoadWith(Catalogue(1));
  game().AddScore(100);
  ASSERT_EQ(ui().LevelUpOptions().size(), 1u);
  Next();
  Previous();
  EXPECT_EQ(ui().CurrentSelectedIndex(), 0);
  EXPECT_EQ(Tints(), std::vector<std::string>{"yellow"});

  // A fresh offer: nothing moved, Return takes the first card.
  ItemList all = Catalogue(3);
  Time().SetScale(1);
  LoadWith(all);
  game().AddScore(100);
  std::string first = Card(0).NameText->GetText();
  Confirm();
  EXPECT_EQ(LinesStartingWith("选择了道具："), std::vector<std::string>{"选择了道具：" + first});
  EXPECT_FALSE(CardButton(0).Interactable());
}

// Taking an offer is once per offer, however the player asks: a touch and Return in one
// frame, Return again on the card just taken, or a second touch.
TEST_F(LevelUpTest, AnOfferIsTakenOnce) {
  LoadWith(Catalogue(4));
  game().AddScore(100);
  CardButton(1).onClick.Invoke();  // the touch
  Confirm();                       // Return in the same frame, on the first card
  Confirm();
  CardButton(1).onClick.Invoke();
  EXPECT_EQ(LinesStartingWith("选择了道具：").size(), 1u);
  EXPECT_EQ(game().PlayerItems.size(), 1u);
  EXPECT_EQ(itemUpdates, 1);
  EXPECT_FALSE(CardButton(1).Interactable());

  // The next offer builds its cards from scratch and can be taken again.
  Seconds(0.2f);
  engine::Ref<engine::SceneObject> old = Card(0).Owner();
  Next();
  game().Experience = game().MaxExperience;
  game().AddScore(0);
  Frames(1);
  EXPECT_FALSE(old);
  EXPECT_EQ(ui().CurrentSelectedIndex(), 0);
  EXPECT_EQ(Tints(), (std::vector<std::string>{"white", "white", "white"})) << "no tint";
  EXPECT_EQ(run.levelUpOptions->Children().size(), 3u);
  Confirm();
  EXPECT_EQ(LinesStartingWith("选择了道具：").size(), 2u);
}

TEST_F(LevelUpTest, TheClockRunsOnlyWhileTheRunIsPlayed) {
  LoadWith(Catalogue(7));
  using State = GameManager::RunState;

  // Escape does nothing during an offer; a pause over it resumes into the offer.
  game().AddScore(100);
  Press(engine::Key::Escape);
  EXPECT_EQ(game().CurrentRunState(), State::OfferOpen);
  EXPECT_FALSE(run.pauseMenu->ActiveSelf());
  game().PauseGame();
  game().ResumeGame();
  EXPECT_EQ(Time().Scale(), 0);
  EXPECT_TRUE(OfferOpen());

  // Taking a card under the pause menu does not start the clock.
  game().PauseGame();
  Confirm();
  EXPECT_EQ(game().CurrentRunState(), State::Paused);
  EXPECT_EQ(Time().Scale(), 0);
  Press(engine::Key::Escape);
  EXPECT_EQ(game().CurrentRunState(), State::Playing);
  EXPECT_EQ(Time().Scale(), 1);

  // Once the run is over: no offer opens, and nothing starts the clock again.
  Seconds(0.2f);
  game().GameOver();
  game().Experience = game().MaxExperience;
  game().AddScore(0);
  EXPECT_FALSE(OfferOpen());
  game().ResumeGame();
  Press(engine::Key::Escape);
  EXPECT_EQ(game().CurrentRunState(), State::Over);
  EXPECT_EQ(Time().Scale(), 0);
  EXPECT_TRUE(run.gameOverMenu->ActiveSelf());

  // Leaving the run starts the clock for the next scene.
  game().RestartGame();
  EXPECT_EQ(Time().Scale(), 1);
}

}  // namespace
}  // namespace run_test
