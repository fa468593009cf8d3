/*
 * Checks how ParseOptions turns a list of words into either filled-in options or an error text,
 * without starting the program. An empty error means success, so tests that check it use ASSERT_EQ
 * before reading the options. The cases cover the defaults, a long list of options read together,
 * rejected input, the ad modes and the "--name=value" form.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace fruitbox {
namespace {

TEST(Options, DefaultsWithoutArguments) {
  ParseResult r = ParseOptions({});
  ASSERT_EQ(r.error, "");
  EXPECT_FALSE(r.options.headless);
  EXPECT_FLOAT_EQ(r.options.frameTime, 1.0f / 60.0f);
  EXPECT_EQ(r.options.scene, "GameStart");
  EXPECT_EQ(r.options.width, 540);
  EXPECT_EQ(r.options.height, 960);
  EXPECT_EQ(r.options.runs, 1);
  // Seed and frames stay unset rather than holding a default number, so a caller can tell "not
  // given" from a given value.
  EXPECT_FALSE(r.options.seed.has_value());
  EXPECT_FALSE(r.options.frames.has_value());
}

// The values differ from the defaults checked above, such as 720 against 540 for the width, so an
// option that was parsed but never stored would show up.
TEST(Options, EveryOptionIsRead) {
  ParseResult r = ParseOptions(
      {"--headless", "--frame-time", "0.02",      "--data-dir", "/tmp/d",   "--seed",
       "42",         "--scene",      "GameScene", "--script",   "s.txt",    "--record",
       "r.txt",      "--log",        "l.txt",     "--size",     "720x1280", "--frames",
       "300",        "--autoplay",   "--runs",    "5",          "--verify", "best.replay",
       "--date",     "2026-12-25"});
  ASSERT_EQ(r.error, "");
  const Options& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_FLOAT_EQ(o.frameTime, 0.02f);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  // An unset seed compares unequal to 42, so this also checks that it was set.
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.scene, "GameScene");
  EXPECT_EQ(o.scriptPath, "s.txt");
  EXPECT_EQ(o.recordPath, "r.txt");
  EXPECT_EQ(o.logPath, "l.txt");
  EXPECT_EQ(o.width, 720);
  EXPECT_EQ(o.height, 1280);
  EXPECT_EQ(o.frames, 300);
  EXPECT_TRUE(o.autoplay);
  EXPECT_EQ(o.runs, 5);
  EXPECT_EQ(o.verifyPath, "best.replay");
  EXPECT_EQ(o.date, (DailyDate{2026, 12, 25}));
}

TEST(Options, BadArgumentsAreOneClearError) {
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  // The second text must occur in the error. Several cases guard against lenient number parsing:
  // "12abc" must not be read as 12, the row of nines is more than 64 bits can hold, and "nan"
  // slips past a plain "not above zero" test because comparisons with NaN are false. February 30
  // has the right form but is no real day.
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"stray"}, "stray"},
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "12abc"}, "12abc"},
      {{"--seed", "99999999999999999999999"}, "--seed"},
      {{"--frame-time", "0"}, "--frame-time"},
      {{"--frame-time", "nan"}, "--frame-time"},
      {{"--frame-time", "-0.1"}, "--frame-time"},
      {{"--size", "540"}, "--size"},
      {{"--size", "0x960"}, "--size"},
      {{"--size", "540x960x2"}, "--size"},
      {{"--frames", "0"}, "--frames"},
      {{"--frames", "1.5"}, "--frames"},
      {{"--runs", "zero"}, "--runs"},
      {{"--scene", ""}, "--scene"},
      {{"--unknown=3"}, "--unknown"},
      {{"--ads", "network"}, "--ads"},
      {{"--ads", ""}, "--ads"},
      {{"--ads"}, "--ads needs a value"},
      {{"--date", "2026-02-30"}, "2026-02-30"},
      {{"--date", "26-12-25"}, "--date needs a day"},
      {{"--date"}, "--date needs a value"},
      {{"--verify", ""}, "--verify needs a replay file"},
  };
  for (const Case& c : cases) {
    ParseResult r = ParseOptions(c.args);
    // The expected texts are not empty, so an empty error, meaning the input was accepted, fails
    // here too.
    EXPECT_NE(r.error.find(c.mentions), std::string::npos)
        << "args[0]=" << c.args[0] << " error='" << r.error << "'";
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
  }
}

TEST(Options, AdsModeChoosesTheBuiltInSdk) {
  // House is both the default and a mode that can be named, so the last check alone could not show
  // that the word is read; "fail" and "unverified" do.
  EXPECT_EQ(ParseOptions({}).options.ads, engine::HouseAdMode::House);
  EXPECT_EQ(ParseOptions({"--ads", "fail"}).options.ads, engine::HouseAdMode::Fail);
  EXPECT_EQ(ParseOptions({"--ads=unverified"}).options.ads, engine::HouseAdMode::Unverified);
  EXPECT_EQ(ParseOptions({"--ads", "house"}).options.ads, engine::HouseAdMode::House);
}

TEST(Options, EqualsFormReadsLikeTwoWords) {
  ParseResult r = ParseOptions({"--seed=7", "--size=300x400"});
  // Were the equals sign not split off, the whole word would be an unknown option and the error
  // would be set.
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.seed, 7u);
  EXPECT_EQ(r.options.width, 300);
}

}  // namespace
}  // namespace fruitbox
