#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "game/fixtures/record_bytes.h"

namespace e2e {
namespace {

// The active labels of a dump whose text holds a CJK character, but for the logo ("水果箱")
// and the Chinese button of the language choice ("中文"), which read so in both languages.
std::vector<std::string> ChineseTexts(const Json& dump) {
  std::vector<std::string> out;
  for (const Json& o : dump.at("objects")) {
    if (!o.value("activeInHierarchy", false) || !o.at("components").contains("Text")) continue;
    const std::string text = o.at("components").at("Text").value("text", "");
    if (text == "水果箱" || text == "中文") continue;
    // Every CJK ideograph and full-width sign is 3 bytes in UTF-8 starting 0xE3 to 0xEF.
    for (unsigned char c : text) {
      if (c >= 0xE3 && c <= 0xEF && text.find("←") == std::string::npos) {
        out.push_back(o.at("path").get<std::string>() + ": " + text);
        break;
      }
    }
  }
  return out;
}

std::string TextAt(const Json& dump, const std::string& path) {
  for (const Json& o : dump.at("objects")) {
    if (o.at("path") == path) return o.at("components").at("Text").value("text", "");
  }
  ADD_FAILURE() << "no " << path;
  return "";
}

// The player picks English in the settings: every text on the menu reads English in the next
// frame, and so does the run after it and the next start; the records keep their fields and
// the debug lines their words.
TEST_F(E2eTest, EnglishInTheSettingsShowsEverywhereAtOnceAndSurvivesARestart) {
  const std::string start = "Canvas/Frame/StartButton/Label";
  Outcome picked = Play(
      "frames 2\nclick KnowButton\nframes 2\nclick SettingsButton\nframes 2\ndump zh.json\n"
      "click Canvas/Frame/SettingsPanel/Panel/LanguageRow/EnglishButton\nframes 2\n"
      "dump en.json\n"
      "click Canvas/Frame/SettingsPanel/Panel/CloseButton\nframes 2\nclick "
      "Canvas/Frame/ShopButton\n"
      "frames 2\ndump shop.json\nclick Canvas/Frame/ShopPanel/CloseButton\nframes 2\n"
      "click StartButton\nwait 1\npress Escape\nwait 0.2\ndump run.json\n",
      {"--seed", "1"});
  ASSERT_EQ(picked.status, 0) << picked.stderrText;
  EXPECT_THAT(ErrorLines(), ::testing::IsEmpty());

  Json zh = Dump("zh.json");
  EXPECT_EQ(TextAt(zh, start), "开始游戏");
  EXPECT_EQ(TextAt(zh, start + "Shadow"), "开始游戏");
  Json en = Dump("en.json");
  EXPECT_EQ(TextAt(en, start), "Play");
  EXPECT_EQ(TextAt(en, start + "Shadow"), "Play");
  EXPECT_EQ(TextAt(en, "Canvas/Frame/BestPlate/BestText"), "Best  0");
  EXPECT_THAT(ChineseTexts(en), ::testing::IsEmpty());
  EXPECT_THAT(ChineseTexts(Dump("shop.json")), ::testing::IsEmpty());
  EXPECT_THAT(ChineseTexts(Dump("run.json")), ::testing::IsEmpty());
  EXPECT_EQ(TextAt(Dump("run.json"), "Canvas/PauseMenu/ResumeButton/Label"), "Resume");
  EXPECT_THAT(LogLines(), ::testing::Contains("I Language: en"));

  EXPECT_EQ(ReadFile(data / "language.json"), R"({"language":"en"})");
  // The player record keeps its own keys and no more.
  const Json record = Json::parse(ReadFile(data / "settings.json"));
  const Json fresh = Json::parse(record_bytes::kFreshSettings);
  std::vector<std::string> keys, freshKeys;
  for (auto it = record.begin(); it != record.end(); ++it)
    keys.push_back(it.key());
  for (auto it = fresh.begin(); it != fresh.end(); ++it)
    freshKeys.push_back(it.key());
  EXPECT_EQ(keys, freshKeys);

  Outcome again = Play("frames 2\ndump again.json\n", {"--seed", "1"}, "again.txt");
  ASSERT_EQ(again.status, 0) << again.stderrText;
  Json restarted = Dump("again.json");
  EXPECT_EQ(TextAt(restarted, start), "Play");
  EXPECT_THAT(ChineseTexts(restarted), ::testing::IsEmpty());
}

// A headless first start never asks the system: Chinese whatever LANG says, so that a data
// folder and a script give the same screens on any machine.
TEST_F(E2eTest, AHeadlessFirstStartIsChineseWhateverTheSystemSpeaks) {
  WriteFile(dir / "script.txt", "frames 2\ndump first.json\n");
  Outcome run =
      RunBinary({"--headless", "--data-dir", data.string(), "--script", Path("script.txt")},
                {"LANG=en_US.UTF-8", "LANGUAGE=en_US", "LC_ALL=en_US.UTF-8"});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(TextAt(Dump("first.json"), "Canvas/FirstGuide/Frame/Panel/KnowButton/Label"), "知道了");
}

}  // namespace
}  // namespace e2e
