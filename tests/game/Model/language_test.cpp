/*
 * Checks how the game settles on a language, how it keeps the player's choice, and how keys become
 * texts. A saved choice comes first, then the system's locales in their order, and Chinese when
 * neither helps. Keys are looked up in one table per language, and a key without a text is shown
 * as it is. Tables and records that cannot be used cost one error line each, and the caller goes
 * on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "game/Scripts/Model/GameTexts.h"
#include "game/Scripts/Model/LanguageChoice.h"
#include "game/fixtures/model_fixture.h"

namespace model_test {
namespace {

namespace fs = std::filesystem;

class LanguageTest : public DataFolderTest {
 protected:
  // The current language belongs to the shared texts and outlives a test, so it is set back to
  // keep one test's Apply or Choose from reaching the next.
  void TearDown() override { GameTexts::Shared().SetCurrent(Language::Chinese); }
  std::string File() const { return (fs::path(data.Path()) / LanguageChoice::kFileName).string(); }
  // The temporary stream closes at the end of the statement, so the text is in the file before
  // anything reads it.
  void Write(const std::string& text) { std::ofstream(File()) << text; }
};

TEST(LanguageOfLocaleTest, TheLanguagePartNamesChineseOrEnglish) {
  struct Case {
    const char* locale;
    bool known;
    Language language;
  };
  // The part before the first "_" or "-" has to be exactly "zh" or "en", in either case. "english"
  // and "e" show that a matching beginning is not enough.
  const Case cases[] = {
      {"zh", true, Language::Chinese},         {"zh_CN", true, Language::Chinese},
      {"zh-Hant-TW", true, Language::Chinese}, {"ZH_tw", true, Language::Chinese},
      {"en", true, Language::English},         {"en_GB.UTF-8", true, Language::English},
      {"EN-us", true, Language::English},      {"fr_FR", false, Language::Chinese},
      {"english", false, Language::Chinese},   {"", false, Language::Chinese},
      {"C", false, Language::Chinese},         {"e", false, Language::Chinese},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    Language language = Language::Chinese;
    EXPECT_EQ(LanguageOfLocale(c.locale, language), c.known);
    if (c.known) {
      EXPECT_EQ(language, c.language);
    }
  }
}

TEST(LanguageOfLocaleTest, TheFirstLocaleTheGameSpeaksWinsAndChineseWhenNone) {
  struct Case {
    std::vector<std::string> locales;
    Language language;
  };
  // French is passed over and en_GB is taken before zh_CN is looked at, so the order of the list
  // decides.
  const Case cases[] = {
      {{}, Language::Chinese},
      {{"de_DE", "fr"}, Language::Chinese},
      {{"en_US"}, Language::English},
      {{"fr_FR", "en_GB", "zh_CN"}, Language::English},
      {{"zh_TW", "en"}, Language::Chinese},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LanguageChoice::FromLocales(c.locales), c.language);
}

TEST(FillInTest, NumberedPlacesTakeTheirArgumentsAndOtherBracesStay) {
  EXPECT_EQ(FillIn("{0}(最高分!)", {"25"}), "25(最高分!)");
  EXPECT_EQ(FillIn("{1} and {0}, {0}", {"a", "b"}), "b and a, a");
  // With one argument only {0} has a value, so {2} stays visible. {EffectValue} is left alone too,
  // which keeps an item's own placeholder intact.
  EXPECT_EQ(FillIn("{2} {EffectValue} {} {", {"a"}), "{2} {EffectValue} {} {");
}

// The shipped tables: every key in both, every text not empty.
TEST(GameTextsTest, BothTablesHoldTheSameKeysAndNoEmptyText) {
  const GameTexts& texts = GameTexts::Shared();
  std::vector<std::string> zh = texts.Keys(Language::Chinese);
  // The lists are compared as vectors, so the keys have to come in the same order as well.
  EXPECT_EQ(zh, texts.Keys(Language::English));
  EXPECT_FALSE(zh.empty());
  for (const std::string& key : zh) {
    EXPECT_FALSE(texts.Get(Language::Chinese, key).empty()) << key;
    EXPECT_FALSE(texts.Get(Language::English, key).empty()) << key;
  }
}

TEST_F(LanguageTest, AMissingKeyShowsItselfWithOneErrorLine) {
  const GameTexts& texts = GameTexts::Shared();
  EXPECT_EQ(texts.Get(Language::English, "no.such.text"), "no.such.text");
  // The second request adds no error line: a missing key is reported once, however often its text
  // is asked for.
  EXPECT_EQ(texts.Get(Language::English, "no.such.text"), "no.such.text");
  EXPECT_EQ(sink.CountErrors(), 1);
}

TEST_F(LanguageTest, ABadOrMissingTableIsOneErrorLineAndItsKeysShowThemselves) {
  Write("{}");  // the folder holds only language.json: no en.json
  // The closing brace is missing, so the whole table is refused and even its good first entry is
  // not used.
  std::ofstream(fs::path(data.Path()) / "zh.json") << R"({"start.play": "开始游戏", "n": 3)";
  // A separate object is loaded here, so the shared tables keep the shipped texts for other tests.
  GameTexts texts;
  texts.Load(data.Path());
  EXPECT_EQ(sink.CountErrors(), 2);
  EXPECT_EQ(texts.Get(Language::Chinese, "start.play"), "start.play");
  std::ofstream(fs::path(data.Path()) / "zh.json") << R"({"start.play": "开始游戏", "n": 3})";
  // Loading again into the same object works after a failure. The number under "n" is left out and
  // does not spoil the rest of the table.
  texts.Load(data.Path());
  EXPECT_EQ(texts.Get(Language::Chinese, "start.play"), "开始游戏");
  EXPECT_FALSE(texts.Has(Language::Chinese, "n"));  // not a text
}

TEST_F(LanguageTest, TheChoiceIsSavedInItsOwnRecordAndWinsOverTheSystem) {
  EXPECT_EQ(LanguageChoice::Load(), std::nullopt);
  EXPECT_EQ(LanguageChoice::Apply({"en_US"}), Language::English);  // the system's, not saved
  EXPECT_FALSE(fs::exists(File()));
  LanguageChoice::Choose(Language::Chinese);
  EXPECT_EQ(engine::ReadWholeFile(File()), std::optional<std::string>(R"({"language":"zh"})"));
  // The same locale list gave English before the choice was saved, so the record must have
  // decided.
  EXPECT_EQ(LanguageChoice::Apply({"en_US"}), Language::Chinese);
  EXPECT_EQ(GameTexts::Shared().Current(), Language::Chinese);
  // back() on an empty list is undefined, so the test has to stop here if nothing was logged.
  ASSERT_FALSE(sink.Lines().empty());
  EXPECT_EQ(sink.Lines().back().text, "Language: zh");
  // Nothing else lands in the data folder: the player record is not written.
  EXPECT_EQ(std::distance(fs::directory_iterator(data.Path()), fs::directory_iterator()), 1);
}

TEST_F(LanguageTest, ABadOrUnknownRecordIsOneErrorLineAndTheSystemDecides) {
  // Unparsable text, an unknown language, a value that is not text, a missing key, and a list in
  // place of an object.
  for (const char* text :
       {"not json", R"({"language":"fr"})", R"({"language":3})", "{}", R"(["en"])"}) {
    SCOPED_TRACE(text);
    sink.Clear();
    Write(text);
    // English differs from the Chinese fall-back, so this result proves that the system's locale
    // was used.
    EXPECT_EQ(LanguageChoice::Apply({"en"}), Language::English);
    EXPECT_EQ(sink.CountErrors(), 1);
    // Each case starts without a record. After the unparsable one the file has already been moved,
    // and remove then just returns false.
    fs::remove(File());
  }
  // The unparsable one was moved aside, not lost.
  EXPECT_TRUE(fs::exists(File() + ".bad"));
}

}  // namespace
}  // namespace model_test
