// A purchase on a disk that fills up, a journal left at start, and what a later start does
// with it: a record that did not reach the disk is completed at the next start, a record
// saved since is never rolled back, and a journal entry that does not validate is set aside.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "engine/io/record_file.h"
#include "game/fixtures/record_bytes.h"
#include "shop_fixture.h"

namespace shop_test {
namespace {

// Saves of the named files fail as on a full disk while it lives.
class FullDisk {
 public:
  explicit FullDisk(std::set<std::string> names) {
    engine::SetWriteFailureForTests([names](const std::string& path) {
      std::string name = path.substr(path.rfind('/') + 1);
      return names.count(name) ? ENOSPC : 0;
    });
  }
  ~FullDisk() { engine::SetWriteFailureForTests(nullptr); }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
};

const char* const kJournal = PurchaseJournal::kFileName;

// Whichever record of a purchase does not reach the disk, the purchase says so, the journal
// stays, and the next start holds the whole purchase: the coins taken, the level and the
// item's value raised.
TEST_F(ShopTest, APurchaseWhoseRecordsDidNotAllReachTheDiskIsCompletedAtTheNextStart) {
  for (const char* failing : {"settings.json", "1_product.json", "101_item.json"}) {
    SCOPED_TRACE(failing);
    TempFolder folder;
    ASSERT_TRUE(engine::SetDataFolder(folder.Path()));
    MakeCatalogue();
    game.settings->Money = 500;
    game.settings->SaveSettings();
    Open();
    sink.Clear();
    {
      FullDisk full({failing});
      EXPECT_EQ(shop->PurchaseProduct(1), PurchaseResult::NotSaved);
    }
    EXPECT_TRUE(sink.HasSubstring("Purchase of product 1 not saved: " + std::string(failing)));
    EXPECT_TRUE(engine::FileExists(folder.Path(kJournal)));
    EXPECT_EQ(game.settings->Money, 400);  // the session goes on with the purchase

    NextStart();
    EXPECT_EQ(game.settings->Money, 400);
    EXPECT_EQ(game.FindProduct(1)->Level, 1);
    EXPECT_FLOAT_EQ(game.items[0]->BaseValue, 0.1f);
    EXPECT_FALSE(engine::FileExists(folder.Path(kJournal)));
  }
}

TEST_F(ShopTest, APurchaseWhoseJournalCannotBeWrittenChangesNothing) {
  game.settings->Money = 500;
  Open();
  FullDisk full({kJournal});
  EXPECT_EQ(shop->PurchaseProduct(1), PurchaseResult::Refused);
  EXPECT_EQ(game.settings->Money, 500);
  EXPECT_EQ(game.FindProduct(1)->Level, 0);
  EXPECT_EQ(data.Names(), std::vector<std::string>{});
}

// A kept journal is never applied over a record saved after it: the coins earned after the
// purchase stay, at the next start and at every start after it.
TEST_F(ShopTest, AKeptJournalNeverRollsBackCoinsEarnedAfterIt) {
  game.settings->Money = 500;
  Open();
  {
    FullDisk full({"1_product.json"});
    EXPECT_EQ(shop->PurchaseProduct(1), PurchaseResult::NotSaved);
  }
  game.settings->AddMoney(50);  // a merge after the purchase, saved
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    NextStart();
    EXPECT_EQ(game.settings->Money, 450);
    EXPECT_EQ(game.FindProduct(1)->Level, 1);
    EXPECT_FLOAT_EQ(game.items[0]->BaseValue, 0.1f);
  }
  EXPECT_TRUE(sink.HasSubstring("Left settings.json as it is"));
}

// A disk that stays full past a start: the journal stays where it is (never set aside for
// it), a start on it writes what it can, and the first start with room completes the rest;
// a later start replays nothing over newer coins.
TEST_F(ShopTest, AJournalStaysUntilTheDiskHasRoomAgain) {
  struct Case {
    const char* name;
    std::set<std::string> fullAtStart;  // what the two starts on the full disk cannot write
  };
  const Case cases[] = {
      {"nothing fits", {"settings.json", "1_product.json", "101_item.json"}},
      {"the coins fit", {"1_product.json", "101_item.json"}},
      {"only the item does not fit", {"101_item.json"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    StartIn(folder, 500);
    Open();
    {
      FullDisk full({"settings.json", "1_product.json", "101_item.json"});
      ASSERT_EQ(shop->PurchaseProduct(1), PurchaseResult::NotSaved);
    }
    for (int start = 1; start <= 2; ++start) {
      FullDisk full(c.fullAtStart);
      sink.Clear();
      NextStart();
      EXPECT_TRUE(sink.HasSubstring("not completed yet (could not write"));
      EXPECT_TRUE(engine::FileExists(folder.Path(kJournal)));
      EXPECT_FALSE(engine::FileExists(folder.Path(std::string(kJournal) + ".bad")));
      EXPECT_EQ(game.settings->Money, 400);  // the session plays with the purchase made
      EXPECT_EQ(game.FindProduct(1)->Level, 1);
    }
    NextStart();
    EXPECT_FALSE(engine::FileExists(folder.Path(kJournal)));
    EXPECT_EQ(Saved("settings.json")["Money"], 400);
    EXPECT_EQ(Saved("1_product.json")["Level"], 1);
    EXPECT_FLOAT_EQ(Saved("101_item.json")["BaseValue"].get<float>(), 0.1f);
    game.settings->AddMoney(50);
    NextStart();
    EXPECT_EQ(game.settings->Money, 450);
  }
}

// A journal kept at a start on a full disk is completed by the next purchase of that run,
// once there is room, over none of the coins earned meanwhile.
TEST_F(ShopTest, AJournalKeptAtAStartIsCompletedByTheNextPurchase) {
  game.settings->Money = 500;
  game.settings->SaveSettings();
  Open();
  {
    FullDisk full({"settings.json", "1_product.json", "101_item.json"});
    ASSERT_EQ(shop->PurchaseProduct(1), PurchaseResult::NotSaved);
    NextStart();
    Open();
    EXPECT_EQ(shop->PurchaseProduct(2), PurchaseResult::Refused);
  }
  game.settings->AddMoney(50);  // a merge once there is room
  EXPECT_EQ(shop->PurchaseProduct(2), PurchaseResult::Saved);
  EXPECT_FALSE(engine::FileExists(data.Path(kJournal)));
  NextStart();
  EXPECT_EQ(game.settings->Money, 420);
  EXPECT_EQ(game.settings->Arrow, 1);
  EXPECT_EQ(game.FindProduct(1)->Level, 1);
  EXPECT_FLOAT_EQ(game.items[0]->BaseValue, 0.1f);
}

// Killed between any two writes of a purchase of any kind (the journal, the coins, the
// product's level, the item's value or the stock, the journal's removal), the next start ends
// in the very records of the purchase run through.
TEST_F(ShopTest, APurchaseOfEveryKindKilledBetweenAnyTwoWritesIsCompletedAtTheNextStart) {
  for (int product = 1; product <= 5; ++product) {
    std::vector<std::string> through;
    for (int kill = 0;; ++kill) {
      SCOPED_TRACE("product " + std::to_string(product) + ", killed after write " +
                   std::to_string(kill));
      TempFolder folder;
      StartIn(folder, 500, 4);  // a settings file from before
      Open();
      const int ended = BuyEndedAfterWrite(product, kill);
      ASSERT_GE(ended, 0);
      NextStart();
      EXPECT_FALSE(engine::FileExists(folder.Path(kJournal)));
      std::vector<std::string> records;
      for (const std::string& name : folder.Names())
        records.push_back(name + " " + folder.Read(name));
      if (kill == 0) {
        ASSERT_EQ(ended, kRanThrough);
        through = records;
        continue;
      }
      EXPECT_EQ(records, through);
      if (ended == kRanThrough) break;  // past its last write
      ASSERT_LT(kill, 8);
    }
  }
}

// A journal left by an older build, before a setting was added: the settings entry lacks
// that key (and the digests of what the purchase wrote partway). Every entry is written, and
// the missing key keeps the record's value.
TEST_F(ShopTest, AJournalOfAnOlderBuildCompletesAndKeepsTheSettingItLacks) {
  game.settings->Money = 500;
  game.settings->swipeSensitivity = 0.2f;
  game.settings->SaveSettings();
  const std::string digest = *engine::RecordFileDigest(data.Path("settings.json"));
  data.Write(kJournal,
             R"({"records":[{"file":"settings.json","before":")" + digest +
                 R"(","record":{"volume":1,"bgmVolume":1,"isMuted":false,"Money":400,)"
                 R"("HistoryHigh":0,"firstTime":true,"InvincibleFruitCount":0,"ArrowCount":0,)"
                 R"("InvincibleFruit":0,"Arrow":0}},)"
                 R"({"file":"1_product.json","before":null,"record":{"Level":1}},)"
                 R"({"file":"101_item.json","before":null,"record":{"BaseValue":0.1}}]})");
  NextStart();
  EXPECT_FALSE(engine::FileExists(data.Path(kJournal)));
  EXPECT_EQ(Saved("settings.json")["Money"], 400);
  EXPECT_FLOAT_EQ(Saved("settings.json")["swipeSensitivity"].get<float>(), 0.2f);
  EXPECT_EQ(Saved("1_product.json")["Level"], 1);
  EXPECT_FLOAT_EQ(Saved("101_item.json")["BaseValue"].get<float>(), 0.1f);
}

// Within a session a kept journal is completed before the next purchase; while its records
// still cannot be written, the next purchase is refused and takes nothing.
TEST_F(ShopTest, TheNextPurchaseCompletesAKeptJournalFirst) {
  game.settings->Money = 1000;
  Open();
  {
    FullDisk full({"101_item.json"});
    EXPECT_EQ(shop->PurchaseProduct(1), PurchaseResult::NotSaved);
    EXPECT_EQ(shop->PurchaseProduct(2), PurchaseResult::Refused);
    EXPECT_EQ(game.settings->Money, 900);
    EXPECT_TRUE(sink.HasSubstring("an earlier purchase still cannot be saved"));
  }  // the disk has room again

  EXPECT_EQ(shop->PurchaseProduct(2), PurchaseResult::Saved);  // an arrow: only settings.json
  EXPECT_FALSE(data.Read("101_item.json").empty());
  EXPECT_FALSE(engine::FileExists(data.Path(kJournal)));
  NextStart();
  EXPECT_EQ(game.settings->Money, 870);
  EXPECT_EQ(game.settings->Arrow, 1);
  EXPECT_EQ(game.FindProduct(1)->Level, 1);
  EXPECT_FLOAT_EQ(game.items[0]->BaseValue, 0.1f);
}

// The next start completes the journal, maybe with another build: its form stays as it is.
TEST_F(ShopTest, APurchaseWritesItsJournalInItsForm) {
  game.settings->Money = 500;
  game.settings->SaveSettings();
  Open();
  std::string journal;
  PurchaseJournal::afterWrite = [&] {
    if (journal.empty()) journal = data.Read(kJournal);
  };
  EXPECT_EQ(shop->PurchaseProduct(1), PurchaseResult::Saved);
  PurchaseJournal::afterWrite = nullptr;
  EXPECT_EQ(
      journal,
      R"({"records":[{"file":"settings.json","before":")" +
          record_bytes::Digest(record_bytes::SettingsWith({{"Money", 500}})) + R"(","during":null,"record":)" +
          record_bytes::SettingsWith({{"Money", 400}}) +
          R"(},)"
          R"({"file":"1_product.json","before":null,"during":null,"record":{"Type":0,)"
          R"("itemEntity":{"asset":"item 101"},"ItemBaseValue":0.05,"Id":1,"Name":"P1",)"
          R"("Description":"{BasePriceIncrement}","Icon":{"asset":"product_widen"},"Level":1,)"
          R"("MaxLevel":2,"BasePriceIncrement":50,"Price":100}},)"
          R"({"file":"101_item.json","before":null,"during":null,"record":{"Id":101,"Type":0,"Name":"",)"
          R"("Description":"","Icon":{"asset":null},"Level":1,"MaxLevel":5,"Value":0.0,)"
          R"("BaseValue":0.1}}]})");
}

// An entry is checked as its record is when loaded; one that fails sets the journal aside
// and nothing of it is written: neither its record nor the good entries of the same journal.
TEST_F(ShopTest, AJournalEntryThatDoesNotValidateIsSetAsideAndTheRecordStays) {
  struct Case {
    const char* name;
    const char* file;
    const char* record;
    const char* why;
  };
  const std::string lots = record_bytes::SettingsWith({{"Money", "lots"}});
  const std::string partway = record_bytes::SettingsWith({{"Money", 5}}) + R"(,"during":"x")";
  const std::string longName = std::string(2000, 'z') + "_product.json";
  const Case cases[] = {
      {"coins that are no number", "settings.json", lots.c_str(), "it holds an unusable value"},
      {"a settings record without its coins", "settings.json", R"({"volume":0.5})",
       "it has no \"Money\""},
      {"digests of what it wrote partway that are no list", "settings.json", partway.c_str(),
       "its \"during\" is not a list"},
      {"a level that is no integer", "1_product.json", R"({"Level":"x"})",
       "its \"Level\" is not a 32-bit integer"},
      {"a product record without its level", "1_product.json", R"({"Id":1})",
       "it has no \"Level\""},
      {"an item value that is no number", "101_item.json", R"({"BaseValue":true})",
       "its \"BaseValue\" is not a 32-bit float"},
      {"an item record without its value", "101_item.json", R"({"Level":1})",
       "it has no \"BaseValue\""},
      {"an item value beyond its effects", "101_item.json", R"({"BaseValue":3e38})",
       "its \"BaseValue\" "},
      {"a record the game does not have", "7_product.json", R"({"Level":2})",
       "no record of the game has that name"},
      {"a name far too long to show whole", longName.c_str(), R"({"Level":2})",
       "no record of the game has that name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    ASSERT_TRUE(engine::SetDataFolder(folder.Path()));
    MakeCatalogue();
    game.settings->Money = 300;
    game.settings->SaveSettings();
    std::string before = folder.Read(c.file);
    std::string digest = engine::FileExists(folder.Path(c.file))
                             ? "\"" + *engine::RecordFileDigest(folder.Path(c.file)) + "\""
                             : "null";
    folder.Write(kJournal,
                 std::string(R"({"records":[{"file":")") + c.file + R"(","before":)" + digest +
                     R"(,"record":)" + c.record +
                     R"(},{"file":"3_product.json","before":null,"record":{"Level":1}}]})");
    sink.Clear();
    NextStart();
    EXPECT_EQ(folder.Read(c.file), before);
    EXPECT_EQ(game.settings->Money, 300);
    EXPECT_EQ(game.FindProduct(3)->Level, 0);
    EXPECT_FALSE(engine::FileExists(folder.Path("3_product.json")));
    EXPECT_TRUE(sink.HasSubstring("Skipped the entry for " + std::string(c.file).substr(0, 30)));
    EXPECT_TRUE(sink.HasSubstring(std::string(": ") + c.why)) << c.why;
    for (const auto& line : sink.Lines())
      EXPECT_LT(line.text.size(), 300u);
    EXPECT_TRUE(engine::FileExists(folder.Path(std::string(kJournal) + ".bad")));
    EXPECT_FALSE(engine::FileExists(folder.Path(kJournal)));
  }
}

// The per-run allowances stop at the top of the range like the other counters.
TEST_F(ShopTest, AnAllowanceAtTheTopOfTheRangeStaysThere) {
  game.settings->Money = 1000;
  game.settings->ArrowCount = INT_MAX;
  game.settings->InvincibleFruitCount = INT_MAX;
  Open();
  EXPECT_EQ(shop->PurchaseProduct(3), PurchaseResult::Saved);
  EXPECT_EQ(shop->PurchaseProduct(5), PurchaseResult::Saved);
  EXPECT_EQ(game.settings->ArrowCount, INT_MAX);
  EXPECT_EQ(game.settings->InvincibleFruitCount, INT_MAX);
  EXPECT_EQ(Saved("settings.json")["ArrowCount"], INT_MAX);
}

}  // namespace
}  // namespace shop_test
