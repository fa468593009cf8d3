/*
 * Checks how a Settings record passes between memory and settings.json: what a load overwrites,
 * what a change writes, and what subscribers hear before the write. The fixture fills the record
 * with authored values but leaves it inactive, so a test first activates it to tie it to its file,
 * then changes it and compares the compact JSON with kAuthored, patched by the fields expected to
 * differ. Comparing the whole text means that a field lost or altered by accident fails too.
 * Tables of loads, setters and adders each run through one shared test body.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/guard.h"
#include "engine/io/json.h"
#include "game/Scripts/Events/GameEventMain.h"
#include "game/Scripts/Model/Settings.h"
#include "game/fixtures/model_fixture.h"
#include "game/fixtures/record_bytes.h"

namespace {

using engine::Json;

// The values a shipped record might author, so that a test tells them from the initial ones.
void Author(Settings& s) {
  // 0.5 and 0.25 are exact in binary, so these floats and the doubles in kAuthored give the same
  // text.
  s.volume = 0.5f;
  s.bgmVolume = 0.25f;
  s.Money = 100;
  // Not listed in kAuthored, because a new record already holds true here.
  s.firstTime = true;
  s.InvincibleFruitCount = 1;
  s.ArrowCount = 1;
  s.InvincibleFruit = 2;
  s.Arrow = 2;
}

// The authored record's form (what Author sets over a new record's).
const std::string kAuthored = record_bytes::SettingsWith({{"volume", 0.5},
                                                          {"bgmVolume", 0.25},
                                                          {"Money", 100},
                                                          {"InvincibleFruitCount", 1},
                                                          {"ArrowCount", 1},
                                                          {"InvincibleFruit", 2},
                                                          {"Arrow", 2}});

// The authored record's form with some fields replaced.
std::string AuthoredWith(const Json& changes) {
  // Patches the constant kAuthored afresh on each call, so one case's changes can't reach the
  // next.
  return record_bytes::With(kAuthored, changes);
}

// Holds an authored record that isn't yet tied to a file. A test calls Activate itself, after
// writing any settings.json the load should find; until then a save writes nothing.
class SettingsTest : public model_test::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    Author(settings);
  }
  // The raw text of the file, so key order and number format count in comparisons as well as the
  // values.
  std::string Saved() const { return data.Read("settings.json"); }

  Settings settings;
};

TEST_F(SettingsTest, ANewRecordHoldsTheInitialValues) {
  Settings fresh;
  EXPECT_EQ(engine::DumpCompact(fresh.ToJson()), record_bytes::kFreshSettings);
}

TEST_F(SettingsTest, FirstRunKeepsTheAuthoredValuesAndTheFirstChangeWritesEveryKey) {
  settings.Activate();
  EXPECT_EQ(settings.FilePath(), data.Path("settings.json"));
  // Activation has already looked for the file; an explicit load without one must leave the values
  // alone too.
  settings.LoadSettings();
  EXPECT_EQ(engine::DumpCompact(settings.ToJson()), kAuthored);
  EXPECT_TRUE(data.Names().empty()) << "activation writes nothing";

  settings.AddMoney(5);

  // 100 + 5 = 105, and the fields that didn't change are in the file as well.
  EXPECT_EQ(Saved(), AuthoredWith({{"Money", 105}}));
  EXPECT_TRUE(sink.Lines().empty());
}

// One settings.json to load over the authored record. Fields that changes doesn't name must keep
// their authored values.
struct LoadCase {
  const char* name;
  const char* file;
  const char* changes;  // what the load changes in the authored record
  // Error lines the load logs, one for each value it refuses; unknown keys and missing keys add
  // none.
  int errors;
};

std::ostream& operator<<(std::ostream& out, const LoadCase& c) {
  return out << c.name;
}

class SettingsLoadTest : public SettingsTest, public ::testing::WithParamInterface<LoadCase> {};

// The last check also covers refused values: a file that parses as an object is kept in place, and
// no .bad copy appears beside it, even when some of its fields are unusable.
TEST_P(SettingsLoadTest, OnlyUsableKeysPresentOverwrite) {
  data.Write("settings.json", GetParam().file);
  settings.Activate();
  EXPECT_EQ(engine::DumpCompact(settings.ToJson()), AuthoredWith(Json::parse(GetParam().changes)));
  EXPECT_EQ(sink.CountErrors(), GetParam().errors);
  EXPECT_EQ(data.Names(), std::vector<std::string>{"settings.json"});
}

// A whole number may be written as a real, so 2E1 loads as 20, but 1.5 is refused for an integer
// field. In the last case five values fail: text, a fraction, a number for a flag, null, and
// 4294967296, which is 2^32 and too big for an int. Arrow after them still loads.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsLoadTest,
    ::testing::Values(
        LoadCase{"OnlyMoney", R"({"Money":7})", R"({"Money":7})", 0},
        LoadCase{"Empty", "{}", "{}", 0},
        LoadCase{"AllKeysOtherOrder",
                 R"({"Arrow":0,"InvincibleFruit":5,"ArrowCount":3,"InvincibleFruitCount":2,)"
                 R"("swipeSensitivity":0,"firstTime":false,"HistoryHigh":900,"Money":-4,)"
                 R"("isMuted":true,"bgmVolume":0.75,"volume":0.1})",
                 R"({"volume":0.1,"bgmVolume":0.75,"isMuted":true,"Money":-4,"HistoryHigh":900,)"
                 R"("firstTime":false,"swipeSensitivity":0.0,"InvincibleFruitCount":2,)"
                 R"("ArrowCount":3,"InvincibleFruit":5,"Arrow":0})",
                 0},
        LoadCase{"ExtraKeys", R"({"Icon":{"instanceID":12},"filePath":"/x","junk":[1],"Arrow":4})",
                 R"({"Arrow":4})", 0},
        LoadCase{"IntegerWrittenAsReal", R"({"Money":1.0,"HistoryHigh":1e0,"Arrow":2E1})",
                 R"({"Money":1,"HistoryHigh":1,"Arrow":20})", 0},
        LoadCase{"FloatWrittenAsInteger", R"({"volume":0,"bgmVolume":1})",
                 R"({"volume":0.0,"bgmVolume":1.0})", 0},
        LoadCase{"UnusableValuesKeepTheirFields",
                 R"({"Money":"lots","HistoryHigh":1.5,"isMuted":1,"volume":null,)"
                 R"("ArrowCount":4294967296,"Arrow":4})",
                 R"({"Arrow":4})", 5}),
    [](const auto& info) { return std::string(info.param.name); });

// Three ways for the whole file to be unusable: cut-off JSON, a list instead of an object, and no
// content. Each costs a single error line, however many fields it might have held.
TEST_F(SettingsTest, ABadFileKeepsTheValuesInMemoryAndACopyOfItself) {
  for (std::string bad : {std::string("{\"Money\":"), std::string("[1,2]"), std::string()}) {
    SCOPED_TRACE(bad);
    // Errors are counted per pass, so the lines from the previous file have to go first.
    sink.Clear();
    std::filesystem::remove(
        data.Path("settings.json.bad"));  // the next copy would take a free name
    data.Write("settings.json", bad);
    settings.Activate();

    EXPECT_EQ(engine::DumpCompact(settings.ToJson()), kAuthored);
    EXPECT_EQ(sink.CountErrors(), 1);
    EXPECT_TRUE(sink.HasSubstring(data.Path("settings.json")));
    EXPECT_EQ(data.Read("settings.json.bad"), bad);

    // The pair brings Money back to 100, so the saved text must equal kAuthored, while both calls
    // write over the bad file.
    settings.AddMoney(1);
    settings.SubtractMoney(1);
    EXPECT_EQ(Saved(), kAuthored);
    EXPECT_EQ(data.Read("settings.json.bad"), bad) << "the save leaves the copy alone";
  }
}

// A subscriber to both record events that notes what it was told, what the record held and
// what the file held at that moment.
struct Announcements {
  // The lambdas copy the pointers, not what they point to, so the record and the folder must
  // outlive the subscriptions. Both are read while the event is being raised, which is what shows
  // whether the field and the file changed before or after it.
  void Watch(GameEventMain& hub, const Settings* settings, const TempFolder* data) {
    hub.OnMoneyChange.Subscribe(this, [=, this](int money) {
      seen.push_back("money " + std::to_string(money) + " record " +
                     std::to_string(settings->Money) + " file " + data->Read("settings.json"));
    });
    hub.OnItemChange.Subscribe(this, [=, this](int id, int stock) {
      // Id 110 stands for InvincibleFruit; any other id is reported with Arrow's stock.
      int held = id == 110 ? settings->InvincibleFruit : settings->Arrow;
      seen.push_back("item " + std::to_string(id) + "=" + std::to_string(stock) + " record " +
                     std::to_string(held) + " file " + data->Read("settings.json"));
    });
  }
  // One line per event in the order received, so a repeated or missing announcement shows up as
  // well.
  std::vector<std::string> seen;
};

// One setter call and the single field it should change in the authored record.
struct SetterCase {
  const char* name;
  std::function<void(Settings&)> set;
  const char* changes;
};

std::ostream& operator<<(std::ostream& out, const SetterCase& c) {
  return out << c.name;
}

class SettingsSetterTest : public SettingsTest, public ::testing::WithParamInterface<SetterCase> {};

// A hub is present and watched, so the silence comes from the setter and not from a lack of
// listeners.
TEST_P(SettingsSetterTest, SavesEveryFieldAndAnnouncesNothing) {
  model_test::HubWorld hub;
  Announcements announcements;
  announcements.Watch(*hub.hub, &settings, &data);
  settings.Activate();

  GetParam().set(settings);

  EXPECT_EQ(Saved(), AuthoredWith(Json::parse(GetParam().changes)));
  EXPECT_TRUE(announcements.seen.empty());
  // This record never went through Author, so the authored values it shows can only have come from
  // the file.
  Settings reread;
  reread.Activate();
  EXPECT_EQ(engine::DumpCompact(reread.ToJson()), Saved());
}

// Setters store what they get without clamping: volume 2.5 and ArrowCount -1 are kept. Floats are
// written in short form, 0.3f as 0.3 and not as the longer digits of its double value.
INSTANTIATE_TEST_SUITE_P(
    Setters, SettingsSetterTest,
    ::testing::Values(
        SetterCase{"Volume", [](Settings& s) { s.SetVolume(0.3f); }, R"({"volume":0.3})"},
        SetterCase{"VolumeAboveOne", [](Settings& s) { s.SetVolume(2.5f); }, R"({"volume":2.5})"},
        SetterCase{"BgmVolume", [](Settings& s) { s.SetBgmVolume(0.0f); }, R"({"bgmVolume":0.0})"},
        SetterCase{"IsMuted", [](Settings& s) { s.SetIsMuted(true); }, R"({"isMuted":true})"},
        SetterCase{"HistoryHigh", [](Settings& s) { s.SetHistoryHigh(1234); },
                   R"({"HistoryHigh":1234})"},
        SetterCase{"FirstTime", [](Settings& s) { s.SetFirstTime(false); },
                   R"({"firstTime":false})"},
        SetterCase{"SwipeSensitivityZero", [](Settings& s) { s.SetSwipeSensitivity(0); },
                   R"({"swipeSensitivity":0.0})"},
        SetterCase{"SwipeSensitivityTiny", [](Settings& s) { s.SetSwipeSensitivity(1e-7f); },
                   R"({"swipeSensitivity":1e-07})"},
        SetterCase{"InvincibleFruitCount", [](Settings& s) { s.SetInvincibleFruitCount(3); },
                   R"({"InvincibleFruitCount":3})"},
        SetterCase{"ArrowCount", [](Settings& s) { s.SetArrowCount(-1); }, R"({"ArrowCount":-1})"},
        SetterCase{"InvincibleFruit", [](Settings& s) { s.SetInvincibleFruit(9); },
                   R"({"InvincibleFruit":9})"},
        SetterCase{"Arrow", [](Settings& s) { s.SetArrow(0); }, R"({"Arrow":0})"}),
    [](const auto& info) { return std::string(info.param.name); });

// One adder or subtractor call, the field it changes and the start of the line Announcements
// should note for it.
struct AdderCase {
  const char* name;
  std::function<void(Settings&)> change;
  const char* changes;
  const char* announced;  // what the subscriber saw; the file still held the old record
};

std::ostream& operator<<(std::ostream& out, const AdderCase& c) {
  return out << c.name;
}

class SettingsAdderTest : public SettingsTest, public ::testing::WithParamInterface<AdderCase> {};

// Pins the order inside an adder: the field changes, then the event goes out, then the file is
// written. AddMoney(5) is heard as "money 105 record 105" while the file still shows 100.
TEST_P(SettingsAdderTest, AnnouncesTheNewValueThenSaves) {
  model_test::HubWorld hub;
  Announcements announcements;
  announcements.Watch(*hub.hub, &settings, &data);
  settings.Activate();
  // Puts the old record on disk; without it the subscriber would find no file to read during the
  // event.
  settings.SaveSettings();

  GetParam().change(settings);

  // The expected list has one entry, so a second announcement of the same change fails too.
  EXPECT_EQ(announcements.seen,
            std::vector<std::string>{GetParam().announced + std::string(" file ") + kAuthored});
  EXPECT_EQ(Saved(), AuthoredWith(Json::parse(GetParam().changes)));
}

TEST_P(SettingsAdderTest, WithoutAHubChangesAndSavesSilently) {
  // A hub left over from another test would make the silent path go untested, so the test stops
  // here if one is current.
  ASSERT_FALSE(GameEventMain::current);
  settings.Activate();

  GetParam().change(settings);

  EXPECT_EQ(Saved(), AuthoredWith(Json::parse(GetParam().changes)));
  EXPECT_TRUE(sink.Lines().empty());
}

// Amounts may be negative and stocks may drop below zero: 100 - 103 gives -3 coins and 2 - 3 gives
// -1 arrows, both saved as they are.
INSTANTIATE_TEST_SUITE_P(
    Adders, SettingsAdderTest,
    ::testing::Values(AdderCase{"AddMoney", [](Settings& s) { s.AddMoney(5); }, R"({"Money":105})",
                                "money 105 record 105"},
                      AdderCase{"AddNegativeMoney", [](Settings& s) { s.AddMoney(-30); },
                                R"({"Money":70})", "money 70 record 70"},
                      AdderCase{"SubtractMoneyBelowZero", [](Settings& s) { s.SubtractMoney(103); },
                                R"({"Money":-3})", "money -3 record -3"},
                      AdderCase{"AddInvincibleFruit", [](Settings& s) { s.AddInvincibleFruit(1); },
                                R"({"InvincibleFruit":3})", "item 110=3 record 3"},
                      AdderCase{"SubtractInvincibleFruit",
                                [](Settings& s) { s.SubtractInvincibleFruit(1); },
                                R"({"InvincibleFruit":1})", "item 110=1 record 1"},
                      AdderCase{"AddArrow", [](Settings& s) { s.AddArrow(1); }, R"({"Arrow":3})",
                                "item 220=3 record 3"},
                      AdderCase{"SubtractArrow", [](Settings& s) { s.SubtractArrow(3); },
                                R"({"Arrow":-1})", "item 220=-1 record -1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Results saturate at INT_MIN and INT_MAX instead of wrapping. In AddMoneyNear, INT_MAX - 44 + 89
// would pass the top by 45 and stays at INT_MAX. SubtractNegativeMoney takes away INT_MIN, whose
// negation doesn't fit an int, so subtracting can't be done by negating the amount and adding it.
TEST_F(SettingsTest, AddersAndSubtractorsStopAtTheEdgeOfTheRange) {
  struct Case {
    const char* name;
    int start;
    std::function<void(Settings&)> change;
    // A pointer to member lets the loop set and check the same field the call works on.
    int Settings::*field;
    int expected;
  };
  const Case cases[] = {
      {"AddMoney", INT_MAX, [](Settings& s) { s.AddMoney(1); }, &Settings::Money, INT_MAX},
      {"AddMoneyNear", INT_MAX - 44, [](Settings& s) { s.AddMoney(89); }, &Settings::Money,
       INT_MAX},
      {"AddNegativeMoney", INT_MIN, [](Settings& s) { s.AddMoney(-1); }, &Settings::Money, INT_MIN},
      {"SubtractMoney", INT_MIN, [](Settings& s) { s.SubtractMoney(1); }, &Settings::Money,
       INT_MIN},
      {"SubtractNegativeMoney", INT_MAX, [](Settings& s) { s.SubtractMoney(INT_MIN); },
       &Settings::Money, INT_MAX},
      {"AddInvincibleFruit", INT_MAX, [](Settings& s) { s.AddInvincibleFruit(1); },
       &Settings::InvincibleFruit, INT_MAX},
      {"SubtractInvincibleFruit", INT_MIN, [](Settings& s) { s.SubtractInvincibleFruit(1); },
       &Settings::InvincibleFruit, INT_MIN},
      {"AddArrow", INT_MAX, [](Settings& s) { s.AddArrow(INT_MAX); }, &Settings::Arrow, INT_MAX},
      {"SubtractArrow", INT_MIN, [](Settings& s) { s.SubtractArrow(1); }, &Settings::Arrow,
       INT_MIN},
  };
  settings.Activate();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set directly, which saves nothing, so the file gets the value only from the call below. That
    // call must therefore save even when clamping leaves the field as it was.
    settings.*c.field = c.start;
    c.change(settings);
    EXPECT_EQ(settings.*c.field, c.expected);
    Settings reread;
    reread.Activate();
    EXPECT_EQ(reread.*c.field, c.expected);
  }
}

// The subscriber's exception leaves AddMoney and is caught by Guard, which returns false and logs
// the one error. The 50 coins must still reach the file, 100 + 50 = 150, so a broken label can't
// cost the player a reward.
TEST_F(SettingsTest, AFailingSubscriberEndsTheCallerButTheChangeIsSaved) {
  model_test::HubWorld hub;
  hub.hub->OnMoneyChange.Subscribe(this, [](int) { throw std::runtime_error("label gone"); });
  settings.Activate();

  EXPECT_FALSE(engine::Guard("reward", [&] { settings.AddMoney(50); }));

  EXPECT_EQ(Saved(), AuthoredWith({{"Money", 150}}));
  EXPECT_EQ(sink.CountErrors(), 1);
}

// The values include the largest float, the smallest subnormal, a negative zero and a third, which
// has no short decimal form.
TEST_F(SettingsTest, FloatsReadBackToTheSameBits) {
  settings.Activate();
  for (float value : {0.09f, 0.1f, 1.0f / 3, 7.038531e-26f, 3.4028235e38f, -0.0f, 1e-45f}) {
    SCOPED_TRACE(value);
    settings.SetSwipeSensitivity(value);
    Settings reread;
    reread.Activate();
    // Compares bytes because == would accept 0.0 for -0.0.
    EXPECT_EQ(std::memcmp(&reread.swipeSensitivity, &value, sizeof value), 0);
  }
}

// Without activation the record has no file: the change holds in memory, and the attempted save
// leaves one error line and no file.
TEST_F(SettingsTest, SavingARecordThatWasNeverActivatedWritesNothing) {
  settings.AddMoney(1);
  EXPECT_EQ(settings.Money, 101);
  EXPECT_TRUE(data.Names().empty());
  EXPECT_EQ(sink.CountErrors(), 1);
}

}  // namespace
