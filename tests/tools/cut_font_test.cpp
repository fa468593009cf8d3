// The page's font is the shipped one cut down to the game's characters: every text of the
// tables and of the data records must still have its glyphs there.

#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/utf8.h"
#include "engine/io/files.h"
#include "support/temp_folder.h"

#ifndef FRUITBOX_CUT_FONT
#error "FRUITBOX_CUT_FONT must name the cut font the build makes"
#endif

namespace {

namespace fs = std::filesystem;

void StringsOf(const nlohmann::json& value, std::vector<std::string>& out) {
  if (value.is_string()) {
    out.push_back(value.get<std::string>());
  } else if (value.is_structured()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (value.is_object()) out.push_back(it.key());
      StringsOf(*it, out);
    }
  }
}

// "file: character U+XXXX" for each character of the file's texts the font has no glyph for.
std::vector<std::string> Missing(TTF_Font* font, const fs::path& file) {
  std::vector<std::string> strings;
  StringsOf(nlohmann::json::parse(engine::ReadWholeFile(file.string()).value_or("")), strings);
  std::set<char32_t> missing;
  for (const std::string& s : strings) {
    // The files parse as JSON, hence are UTF-8.
    std::u32string chars;
    engine::DecodeUtf8(s, chars);
    for (char32_t c : chars)
      if (c >= 0x20 && !TTF_GlyphIsProvided32(font, c)) missing.insert(c);
  }
  std::vector<std::string> out;
  for (char32_t c : missing) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    out.push_back(file.filename().string() + ": " + code);
  }
  return out;
}

class CutFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0);
    font_ = TTF_OpenFont(FRUITBOX_CUT_FONT, 16);
    ASSERT_NE(font_, nullptr) << TTF_GetError();
  }
  void TearDown() override {
    if (font_) TTF_CloseFont(font_);
    TTF_Quit();
  }
  TTF_Font* font_ = nullptr;
};

TEST_F(CutFontTest, HasEveryCharacterOfTheTablesAndRecords) {
  const fs::path assets = FRUITBOX_ASSET_DIR;
  std::vector<fs::path> files;
  for (const char* folder : {"text", "data"})
    for (const auto& entry : fs::directory_iterator(assets / folder))
      if (entry.path().extension() == ".json") files.push_back(entry.path());
  ASSERT_GE(files.size(), 4u) << "both tables and the records";
  std::vector<std::string> missing;
  for (const fs::path& file : files)
    for (const std::string& line : Missing(font_, file))
      missing.push_back(line);
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
  // Digits and punctuation beyond any table: scores, dates, counters.
  for (char c = 0x20; c < 0x7F; ++c)
    EXPECT_TRUE(TTF_GlyphIsProvided32(font_, static_cast<char32_t>(c))) << c;
}

// The check sees a character the cut lacks: a table with one the game never shows.
TEST_F(CutFontTest, ACharacterOutsideTheCutIsNamed) {
  TempFolder folder;
  ASSERT_TRUE(folder.Ok());
  folder.Write("fruitbox_cut_font_zh.json", R"({"start.play": "开始游戏", "odd": "龘"})");
  const fs::path file = folder.Path("fruitbox_cut_font_zh.json");
  EXPECT_EQ(Missing(font_, file), std::vector<std::string>{"fruitbox_cut_font_zh.json: U+9F98"});
}

}  // namespace
