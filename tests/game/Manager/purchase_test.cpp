/*
 * Buys from the shop screen and compares the outcome in several places: the records in memory, the
 * files on disk, the hub's events, and the rows and labels on screen. The first tests click a
 * row's button or call PurchaseProduct within one session. The later ones end a purchase after a
 * chosen write, or plant a journal by hand, then call NextStart and look at what the replay left
 * behind. After a successful purchase a frame must run before a row is looked up again, because
 * the replaced rows linger until it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Scripts/Model/PurchaseJournal.h"
#include "shop_fixture.h"

namespace shop_test {
namespace {

TEST_F(ShopTest, TheFirstShowingBuildsOneRowPerProductInListOrder) {
  Open();
  std::vector<int> ids;
  for (ShopItemUI* row : Rows())
    ids.push_back(row->Product()->Id);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(Row(1).ItemPrice->GetText(), "100.00");
  EXPECT_FALSE(Row(1).LevelPanel->ActiveSelf());  // level 0: no badge
  EXPECT_EQ(Row(1).ItemBuyName->GetText(), "升级");
  EXPECT_EQ(Row(2).ItemBuyName->GetText(), "购买");  // the template's caption
  // Closing and opening keeps the same rows.
  std::vector<ShopItemUI*> before = Rows();
  shop->backButton->onClick.Invoke();
  EXPECT_FALSE(shop->Owner().ActiveSelf());
  shop->Owner().SetActive(true);
  Frames(1);
  // The comparison is by pointer, so it fails if showing the shop again built new rows, even ones
  // with the same content.
  EXPECT_EQ(Rows(), before);
  EXPECT_EQ(sink.CountErrors(), 0);
}

TEST_F(ShopTest, RebindingLeavesOneListener) {
  Open();
  // Opening has already bound this row once, so five more binds would leave six listeners if Bind
  // only added its own, and a single click would then be handled six times.
  ShopItemUI& row = Row(2);
  for (int i = 0; i < 5; ++i)
    row.Bind(*row.Product(), shop->settings.get());
  EXPECT_EQ(row.buyButton->onClick.ListenerCount(), 1);
}

// One purchase of each kind from a balance of 1000.
TEST_F(ShopTest, EachKindChangesWhatItSellsAndNothingElse) {
  struct Case {
    int id;
    int money;
    int arrow, invincible, arrowCap, invincibleCap;  // authored 0 each
    int level;
    float itemValue;                  // authored 0.05
    // Compared as a sequence: the coins must be announced before the stock. Products that raise a
    // level or an allowance announce only the coins.
    std::vector<std::string> events;  // as the hub told them
    std::vector<std::string> files;
  };
  // Product 1, for example, costs 100: 1000 becomes 900, its level goes from 0 to 1 and the item's
  // value from 0.05 to 0.1, so three records are written. Product 2 costs 30 and adds one arrow;
  // stock lives in the settings record, so that is the only file.
  const Case cases[] = {
      {1,
       900,
       0,
       0,
       0,
       0,
       1,
       0.1f,
       {"money 900"},
       {"101_item.json", "1_product.json", "settings.json"}},
      {2, 970, 1, 0, 0, 0, 0, 0.05f, {"money 970", "item 220 1"}, {"settings.json"}},
      {3, 960, 0, 0, 1, 0, 1, 0.05f, {"money 960"}, {"3_product.json", "settings.json"}},
      {4, 980, 0, 1, 0, 0, 0, 0.05f, {"money 980", "item 110 1"}, {"settings.json"}},
      {5, 950, 0, 0, 0, 1, 1, 0.05f, {"money 950"}, {"5_product.json", "settings.json"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("product " + std::to_string(c.id));
    // A new folder and catalogue for each case keep an earlier purchase's files and levels out of
    // the exact comparisons below.
    TempFolder folder;
    ASSERT_TRUE(engine::SetDataFolder(folder.Path()));
    MakeCatalogue();
    game.settings->Money = 1000;
    Open();
    std::vector<std::string> events;
    hub->OnMoneyChange.Subscribe(
        this, [&](int money) { events.push_back("money " + std::to_string(money)); });
    hub->OnItemChange.Subscribe(&events, [&](int id, int stock) {
      events.push_back("item " + std::to_string(id) + " " + std::to_string(stock));
    });

    // Clicking instead of calling PurchaseProduct also covers the listener that Bind put on the
    // row.
    Row(c.id).buyButton->onClick.Invoke();
    const Settings& record = *game.settings;
    EXPECT_EQ(record.Money, c.money);
    EXPECT_EQ(record.Arrow, c.arrow);
    EXPECT_EQ(record.InvincibleFruit, c.invincible);
    EXPECT_EQ(record.ArrowCount, c.arrowCap);
    EXPECT_EQ(record.InvincibleFruitCount, c.invincibleCap);
    EXPECT_EQ(game.FindProduct(c.id)->Level, c.level);
    EXPECT_FLOAT_EQ(game.items[0]->BaseValue, c.itemValue);
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(folder.Names(), c.files);  // the journal is gone
    EXPECT_EQ(Figure("MoneyText"), std::to_string(c.money));
    EXPECT_EQ(Figure("ArrowText"), std::to_string(c.arrow));
    EXPECT_EQ(Figure("InvincibleFruitText"), std::to_string(c.invincible));
    EXPECT_TRUE(sink.HasSubstring("Purchased product " + std::to_string(c.id) +
                                  ". New level: " + std::to_string(c.level)));
    // The old rows go at the end of the frame; the new ones stay, in order.
    EXPECT_EQ(Rows().size(), 10u);
    // Five old rows and five new ones make the 10 above. Looking up a row by product before this
    // frame ends could find the old one, with its old level.
    Frames(1);
    EXPECT_EQ(Rows().size(), 5u);
    // Stock products stay at level 0 and show no badge, so there is no level text to check for
    // them.
    if (c.level > 0) {
      EXPECT_EQ(Row(c.id).ItemLevel->GetText(), std::to_string(c.level));
    }
    EXPECT_EQ(sink.CountErrors(), 0);
  }
}

TEST_F(ShopTest, ABalanceEqualToThePriceIsEnoughAndOneCoinShortIsRefusedWithAToast) {
  game.settings->Money = 99;
  Open();
  // Kept to show by pointer that a refusal leaves the rows alone, whereas a successful purchase
  // replaces them.
  std::vector<ShopItemUI*> rows = Rows();
  Row(1).buyButton->onClick.Invoke();
  EXPECT_EQ(game.settings->Money, 99);
  EXPECT_EQ(game.FindProduct(1)->Level, 0);
  EXPECT_EQ(data.Names(), std::vector<std::string>{});  // nothing written
  EXPECT_EQ(Rows(), rows);                              // nothing rebuilt
  EXPECT_TRUE(sink.HasSubstring("Not enough money to purchase the product."));
  ASSERT_EQ(toasts->canvasTransform->ChildCount(), 1);
  EXPECT_EQ(toasts->canvasTransform->Child(0).GetComponentInChildren<engine::Text>()->GetText(),
            "Not enough money to purchase the product.");

  // The coins are set directly on the record with the same rows still showing, so the click must
  // read the balance at that moment: 100 - 100 leaves 0.
  game.settings->Money = 100;
  Row(1).buyButton->onClick.Invoke();
  EXPECT_EQ(game.settings->Money, 0);
  EXPECT_EQ(game.FindProduct(1)->Level, 1);
}

TEST_F(ShopTest, TheLastLevelSellsOutTheRow) {
  game.settings->Money = 1000;
  // One below the maximum of 2, so a single purchase reaches it.
  game.products[0]->Level = 1;
  Open();
  Row(1).buyButton->onClick.Invoke();
  Frames(1);
  // Looked up only after the frame, since the purchase replaced the row that was clicked.
  ShopItemUI& row = Row(1);
  EXPECT_TRUE(row.soldOutImage->Owner().ActiveSelf());
  EXPECT_FALSE(row.buyButton->Interactable());
  EXPECT_TRUE(row.LevelPanel->ActiveSelf());
  EXPECT_EQ(row.ItemLevel->GetText(), "2");
  EXPECT_EQ(row.ItemPrice->GetText(), "200.00");  // still shown at the maximum
  // A stock row is never sold out.
  EXPECT_FALSE(Row(2).soldOutImage->Owner().ActiveSelf());
  EXPECT_TRUE(Row(2).buyButton->Interactable());
}

// Refusals take no coins and write no file.
TEST_F(ShopTest, APurchaseThatWouldGiveNothingIsRefusedBeforeAnyCoinMoves) {
  struct Case {
    const char* name;
    int id;
    const char* line;
  };
  const Case cases[] = {
      {"no such product", 77, "Product not found."},
      {"a Normal product at its maximum", 1, "Cannot purchase. Maximum level reached."},
      {"a counter at its maximum", 3, "Cannot purchase. Maximum level reached."},
      {"a kind outside the five", 6, "Unknown product type."},
      {"a level below 0 from a damaged file", 5, "its level -1000 is below 0"},
      {"a stock product at a level below 0", 2, "its level -1 is below 0"},
  };
  // More than enough for the products on sale, so no refusal here can be put down to a lack of
  // coins.
  game.settings->Money = 1000;
  // The product with id n sits at index n - 1, so these lines prepare products 1, 3, 5 and 2 for
  // the cases above.
  game.products[0]->Level = 2;
  game.products[2]->Level = 1;
  // At a price of 0 the balance check would let this through, so the level itself has to be
  // checked.
  game.products[4]->Level = -1000;  // priced at 0 by the level
  game.products[1]->Level = -1;
  game.products.push_back(Product(6, static_cast<Type>(9), 10, 0, 5));
  Open();
  std::vector<ShopItemUI*> rows = Rows();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two cases expect the same "Maximum level reached" line; without clearing, the first one's
    // message would satisfy the second.
    sink.Clear();
    EXPECT_EQ(shop->PurchaseProduct(c.id), PurchaseResult::Refused);
    EXPECT_TRUE(sink.HasSubstring(c.line));
    EXPECT_EQ(game.settings->Money, 1000);
    EXPECT_EQ(data.Names(), std::vector<std::string>{});
    EXPECT_EQ(Rows(), rows);
  }
}

TEST_F(ShopTest, LabelsShownAgainShowTheBalanceOfThatMoment) {
  Open();
  EXPECT_EQ(Figure("MoneyText"), "0");
  game.settings->AddMoney(7);  // a merge or a reward while open
  EXPECT_EQ(Figure("MoneyText"), "7");
  shop->OnBackButtonClicked();
  // Earned while the shop is hidden: 7 + 5 must read 12 as soon as it is shown, with no frame run
  // in between.
  game.settings->AddMoney(5);
  game.settings->AddArrow(3);
  shop->Owner().SetActive(true);
  EXPECT_EQ(Figure("MoneyText"), "12");
  EXPECT_EQ(Figure("ArrowText"), "3");
  game.settings->AddInvincibleFruit(2);
  EXPECT_EQ(Figure("InvincibleFruitText"), "2");
  EXPECT_EQ(hub->OnMoneyChange.Count(), 1);  // subscribed once, not once per showing
}

TEST_F(ShopTest, ALabelWithoutAHubSaysSoAndKeepsItsText) {
  Open(false);
  EXPECT_TRUE(sink.HasSubstring(
      "GameEventMain.current is null. Make sure it is initialized before accessing it."));
  EXPECT_EQ(Figure("MoneyText"), "0");
}

// A process killed after any write of a purchase: the next start completes it.
TEST_F(ShopTest, APurchaseKilledAtAnyWriteIsCompletedAtTheNextStart) {
  // The writes are the journal, the coins, the level, the item's value and the journal's removal.
  // After write 1 the replay has everything to do; after write 5 nothing is left, and the coins
  // must still be 400, not taken a second time.
  for (int kill = 1; kill <= 5; ++kill) {
    SCOPED_TRACE("killed after write " + std::to_string(kill));
    TempFolder folder;
    StartIn(folder, 500, 4);  // a settings file from before
    Open();
    // Every purchase makes five writes, so it never runs through.
    ASSERT_EQ(BuyEndedAfterWrite(1, kill), 0);

    NextStart();
    // Read from the files, not from the loaded game, to prove that the replay reached the disk.
    EXPECT_EQ(Saved("settings.json")["Money"], 400);
    // The 4 arrows from before the purchase show that completing the settings record keeps the
    // values the purchase did not touch.
    EXPECT_EQ(Saved("settings.json")["Arrow"], 4);
    EXPECT_EQ(Saved("1_product.json")["Level"], 1);
    EXPECT_FLOAT_EQ(Saved("101_item.json")["BaseValue"].get<float>(), 0.1f);
    EXPECT_FALSE(engine::FileExists(folder.Path(PurchaseJournal::kFileName)));
  }
}

// Cut off right after its journal and completed at the next start, a purchase of every kind
// ends in the very records of one that ran through; running through, the hub hears the coins
// first and then the stock, as the records change.
TEST_F(ShopTest, APurchaseCompletedAtTheNextStartEndsAsOneThatRanThrough) {
  struct Case {
    int product;
    std::vector<std::string> heard;
  };
  // From 500 coins and 4 arrows: product 2 costs 30, leaving 470, and raises the arrow stock to 5,
  // while product 4 starts from no stock and reaches 1.
  const Case cases[] = {{1, {"coins 400"}},
                        {2, {"coins 470", "stock 220 5"}},
                        {3, {"coins 460"}},
                        {4, {"coins 480", "stock 110 1"}},
                        {5, {"coins 450"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("product " + std::to_string(c.product));
    // Index 0 holds the folder of the purchase that ran through, index 1 that of the one cut off
    // and completed later.
    std::vector<std::string> records[2];
    for (int cut = 0; cut < 2; ++cut) {
      TempFolder folder;
      StartIn(folder, 500, 4);
      Open();
      if (cut) {
        // Write 1 is the journal, so no record has changed yet and the next start has to make the
        // whole purchase from it.
        ASSERT_EQ(BuyEndedAfterWrite(c.product, 1), 0);
        NextStart();
      } else {
        std::vector<std::string> heard;
        hub->OnMoneyChange.Subscribe(
            this, [&](int coins) { heard.push_back("coins " + std::to_string(coins)); });
        hub->OnItemChange.Subscribe(&heard, [&](int id, int stock) {
          heard.push_back("stock " + std::to_string(id) + " " + std::to_string(stock));
        });
        EXPECT_EQ(shop->PurchaseProduct(c.product), PurchaseResult::Saved);
        EXPECT_EQ(heard, c.heard);
        // Both handlers refer to the local list, which ends with this block, so they are removed
        // first.
        hub->OnMoneyChange.Unsubscribe(this);
        hub->OnItemChange.Unsubscribe(&heard);
      }
      // Names and full contents are both compared, so a leftover journal or one set aside would
      // show up as a difference too.
      for (const std::string& name : folder.Names())
        records[cut].push_back(name + " " + folder.Read(name));
    }
    EXPECT_EQ(records[1], records[0]);
  }
}

TEST_F(ShopTest, ALeftoverJournalWritesOnlyRecordsOfTheFolder) {
  // The first entry's name leads out of the data folder. The second would be acceptable alone,
  // which shows that one bad entry stops the whole journal.
  data.Write(PurchaseJournal::kFileName,
             R"({"records":[{"file":"../escape.json","before":null,"record":{"a":1}},)"
             R"({"file":"1_product.json","before":null,"record":{"Level":2}}]})");
  NextStart();
  // Nothing of a journal with an entry that does not check is written.
  EXPECT_EQ(data.Names(), (std::vector<std::string>{"purchase.journal.json.bad"}));
  EXPECT_EQ(game.FindProduct(1)->Level, 0);
  EXPECT_TRUE(sink.HasSubstring("Skipped an entry"));

  // JSON cut off in the middle. The name ending in .bad is already taken by the journal above, so
  // this one goes to .bad.1 with its text unchanged, and the earlier one is not overwritten.
  data.Write(PurchaseJournal::kFileName, "{\"records\":[");
  NextStart();
  EXPECT_FALSE(engine::FileExists(data.Path(PurchaseJournal::kFileName)));
  EXPECT_EQ(data.Read(std::string(PurchaseJournal::kFileName) + ".bad.1"), "{\"records\":[");
}

}  // namespace
}  // namespace shop_test
