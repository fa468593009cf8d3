/*
 * Runs two decorative UI components in an empty scene, frame by frame, and checks what they leave
 * there: the sprites and log lines of a text drawn from an atlas, and the height of an object that
 * bobs up and down.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/template.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/image.h"
#include "game/Scripts/UI/CustomFontController.h"
#include "game/Scripts/UI/SpriteMover.h"
#include "game/fixtures/hud_fixture.h"

namespace hud_test {
namespace {

using ::testing::ElementsAreArray;

class DecorationTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    Load("Empty", [](engine::Scene&) {});
  }
};

const engine::Template kGlyph{
    "Glyph", [](engine::SceneObject& root) { root.AddComponent<engine::Image>(); }};

TEST_F(DecorationTest, TheSpriteFontDrawsDigitsAndCapitalsAndDropsTheRest) {
  std::vector<std::string> all;
  for (char c = '0'; c <= '9'; ++c)
    all.push_back(std::string("glyph_") + c);
  for (char c = 'A'; c <= 'Z'; ++c)
    all.push_back(std::string("glyph_") + c);
  // The digits were added first, so the first ten entries make an atlas without letters.
  std::vector<std::string> digits(all.begin(), all.begin() + 10);
  struct Case {
    const char* text;
    const std::vector<std::string>* atlas;
    std::vector<std::string> drawn;
  };
  // The lower-case o and the space draw nothing even with the full atlas; in the last row A and B
  // have no sprite, so just 1 and 2 appear.
  const Case cases[] = {{"A1", &all, {"glyph_A", "glyph_1"}},
                        {"Go 2", &all, {"glyph_G", "glyph_2"}},
                        {"A1B2", &digits, {"glyph_1", "glyph_2"}}};
  auto& library = app.GetWorld().Get<engine::SpriteLibrary>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case adds a new row to the same scene, so the log is emptied to hold this case's lines
    // alone.
    sink.Clear();
    engine::SceneObject& row = Scene().CreateObject("Row");
    auto& font = row.AddComponent<CustomFontController>();
    font.spriteAtlas = library.MakeAtlas("glyphs", *c.atlas);
    font.text = c.text;
    font.letterPrefab = &kGlyph;
    font.textContainer = row;
    Frames(1);
    std::vector<std::string> drawn, lines;
    for (const auto& child : row.Children())
      drawn.push_back(child->GetComponent<engine::Image>()->GetSprite()->name);
    for (const std::string& name : c.drawn)
      lines.push_back("letterSprite: " + name + " (Sprite)");
    EXPECT_THAT(drawn, ElementsAreArray(c.drawn));
    std::vector<std::string> logged;
    for (const auto& line : sink.Lines())
      logged.push_back(line.text);
    EXPECT_THAT(logged, ElementsAreArray(lines));
  }
}

TEST_F(DecorationTest, AMoverRisesAndFallsInEqualSwingsOfOneToThreeSeconds) {
  engine::SceneObject& cloud = Scene().CreateObject("Cloud");
  cloud.SetPosition({1, 2, 0});
  cloud.AddComponent<SpriteMover>();
  // Times at which the mover reaches the top and comes back to rest.
  std::vector<double> turns;
  bool rising = true;
  double t = 0;
  // Six turns of at most three seconds take 18 s, which fits in 1200 frames at sixty a second.
  for (int frame = 0; frame < 60 * 20 && turns.size() < 6; ++frame) {
    Frames(1);
    t += kFrame;
    float y = cloud.Position().y;
    EXPECT_GE(y, 2 - 1e-4f);
    EXPECT_LE(y, 2.5f + 1e-4f);
    // The flag flips at each end, so several frames spent there count as one turn.
    if (rising && std::fabs(y - 2.5f) < 1e-5f) {
      turns.push_back(t);
      rising = false;
    } else if (!rising && std::fabs(y - 2) < 1e-5f) {
      turns.push_back(t);
      rising = true;
    }
    EXPECT_FLOAT_EQ(cloud.Position().x, 1);
  }
  ASSERT_EQ(turns.size(), 6u);
  double start = 0;
  // Each pair is a rise and the fall after it. Turns are noticed only at frame ends, hence the
  // slack of two frames.
  for (size_t i = 0; i + 1 < turns.size(); i += 2) {
    double rise = turns[i] - start, fall = turns[i + 1] - turns[i];
    EXPECT_GE(rise, 1 - 2 * kFrame);
    EXPECT_LE(rise, 3 + 2 * kFrame);
    EXPECT_NEAR(rise, fall, 2 * kFrame);
    start = turns[i + 1];
  }
}

}  // namespace
}  // namespace hud_test
