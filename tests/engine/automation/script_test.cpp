/*
 * Feeds script text to the parser and compares the commands, or the exact error message, with what
 * is expected. An empty error means success, and only then are the commands looked at. The name
 * passed along with the text serves as the prefix of messages, so no file is read. Most checks go
 * through ParseScript; the key lookup and the splitting of a line into words are also called on
 * their own.
 */
#include "engine/automation/script.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Script, ReadsEveryCommand) {
  const std::string text =
      "# a comment\n"
      "\n"
      "frames 3\n"
      "wait 0.5\n"
      "press Space\n"
      "down Left\n"
      "up Left\n"
      "hold D 1.5\n"
      "touch 2 moved 10 20.5\n"
      "tap 100 200\n"
      "swipe 1 2 3 4 0.25\n"
      "click Canvas/PauseMenu/ResumeButton\n"
      "dump \"out dir/state.json\"\n"
      "screenshot shot.png\n"
      "log hello world\n"
      "quit\r\n";
  ScriptParseResult r = ParseScript(text, "s.txt");
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.script.commands.size(), 14u);
  EXPECT_EQ(r.script.commands[0].line, 3);
  EXPECT_EQ(r.script.commands[0].numbers, std::vector<double>{3});
  // The phase is stored as a number between the finger and the position: finger 2, moved as 1,
  // then x and y.
  EXPECT_EQ(r.script.commands[6].numbers, (std::vector<double>{2, 1, 10, 20.5}));
  EXPECT_EQ(r.script.commands[10].args[0], "out dir/state.json");
  EXPECT_EQ(r.script.commands[12].args[0], "hello world");
  // The last line ends in a carriage return and a newline; the name must come out without the
  // former.
  EXPECT_EQ(r.script.commands[13].name, "quit");
}

TEST(Script, BadLinesNameTheLine) {
  struct Case {
    std::string text;
    std::string error;
  };
  // Messages are compared whole, so any change of wording has to be made here too. The first case
  // has a good line before the bad one, to show that the line number is that of the failure.
  const Case cases[] = {
      {"frames 1\njump 3\n", "s.txt:2: unknown command 'jump'"},
      {"press\n", "s.txt:1: 'press' needs 1 argument(s), got 0"},
      {"frames 1 2\n", "s.txt:1: 'frames' takes 1 argument(s), got 2"},
      {"frames -1\n", "s.txt:1: expected a whole number of frames from 0 to 5184000, got '-1'"},
      {"frames 2.5\n", "s.txt:1: expected a whole number of frames from 0 to 5184000, got '2.5'"},
      {"wait soon\n", "s.txt:1: expected seconds (a number from 0 to 86400), got 'soon'"},
      {"press Shift\n", "s.txt:1: unknown key 'Shift'"},
      {"touch 0 pressed 1 2\n", "s.txt:1: unknown touch phase 'pressed'"},
      {"touch 12 began 1 2\n", "s.txt:1: expected a finger id from 0 to 9, got '12'"},
      {"tap 1 nan\n", "s.txt:1: expected a pixel coordinate, got 'nan'"},
      {"click \"Canvas/Pause\n", "s.txt:1: unclosed quote"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseScript(c.text, "s.txt").error, c.error) << c.text;
  }
}

// No command may run more than a day of frames: a script cannot make the player queue or
// convert numbers beyond what it can hold.
TEST(Script, CommandsRunAtMostADayOfFrames) {
  struct Case {
    std::string text;
    float frameTime;
    std::string error;  // "" when the line is good
  };
  // The limit is 86400 s at 60 frames a second, 5184000 frames. Seconds are checked against 86400
  // whatever the frame time, then the frames they make are checked: at 0.0001 s, 1000 s would be
  // about 10 million frames and fail, while 518 s are about 5.18 million and pass.
  const Case cases[] = {
      {"frames 5184000\n", 1.0f / 60, ""},
      {"wait 86400\n", 1.0f / 60, ""},
      {"swipe 0 0 1 1 86400\n", 1.0f / 60, ""},
      {"frames 5184001\n", 1.0f / 60,
       "s.txt:1: expected a whole number of frames from 0 to 5184000, got '5184001'"},
      {"frames 1e300\n", 1.0f / 60,
       "s.txt:1: expected a whole number of frames from 0 to 5184000, got '1e300'"},
      {"swipe 0 0 1 1 1e6\n", 1.0f / 60,
       "s.txt:1: expected seconds (a number from 0 to 86400), got '1e6'"},
      {"wait 86400.5\n", 1.0f / 60,
       "s.txt:1: expected seconds (a number from 0 to 86400), got '86400.5'"},
      {"hold Left 1000\n", 0.0001f,
       "s.txt:1: 1000 s at a frame time of 9.99999975e-05 s are more than 5184000 frames, the "
       "most one command runs"},
      {"hold Left 518\n", 0.0001f, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseScript(c.text, "s.txt", c.frameTime).error, c.error) << c.text;
  }
}

TEST(Script, ErrorsQuoteWhatTheScriptWroteAsOneShortLine) {
  struct Case {
    std::string text;
    std::string error;
  };
  // The explicit length keeps the zero byte from ending the string early. Control bytes and bytes
  // that are not valid text are shown as escapes, and a quote is cut to 80 characters plus dots,
  // so a word of a million characters still gives a short message.
  const Case cases[] = {
      {std::string("fr\0ames 1\n", 11), "s.txt:1: unknown command 'fr\\0ames'"},
      {"\x1B[2Jclear\n", "s.txt:1: unknown command '\\x1B[2Jclear'"},
      {"press \"\xFF\"\n", "s.txt:1: unknown key '\\xFF'"},
      {"press \"a\rb\"\n", "s.txt:1: unknown key 'a\\rb'"},
      {std::string(1 << 20, 'x') + "\n",
       "s.txt:1: unknown command '" + std::string(80, 'x') + "...'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseScript(c.text, "s.txt").error, c.error);
  }
  // The script's name is escaped like its contents, or its newline would split the message in two.
  EXPECT_EQ(ParseScript("jump\n", "bad\nname.txt").error,
            "bad\\nname.txt:1: unknown command 'jump'");
}

TEST(Script, LogTakesTheRestOfItsLine) {
  // Outer spaces go and inner ones stay. Quotes are removed only when one pair encloses the whole
  // text; in the third case they end early, so they are kept as written.
  const std::pair<std::string, std::string> cases[] = {
      {"log  two  spaces kept ", "two  spaces kept"},
      {"log \"quoted # text\"", "quoted # text"},
      {"log \"a\" b", "\"a\" b"},
      {"log 合成 ok", "合成 ok"},
  };
  for (const auto& [line, text] : cases) {
    ScriptParseResult r = ParseScript(line + "\n", "s.txt");
    ASSERT_EQ(r.error, "") << line;
    EXPECT_EQ(r.script.commands[0].args, std::vector<std::string>{text}) << line;
  }
  EXPECT_EQ(ParseScript("log\n", "s.txt").error, "s.txt:1: 'log' needs 1 argument(s), got 0");
}

TEST(Script, KeysAndFocus) {
  // A single letter is matched in either case, but longer names must be spelled exactly: "space"
  // is no key.
  EXPECT_EQ(ParseScriptKey("d"), engine::Key::D);
  EXPECT_EQ(ParseScriptKey("7"), engine::Key::Num7);
  EXPECT_EQ(ParseScriptKey("Return"), engine::Key::Return);
  EXPECT_EQ(ParseScriptKey("space"), std::nullopt);
  EXPECT_EQ(ParseScriptKey("F1"), std::nullopt);
  EXPECT_EQ(ParseScript("focus lost\nfocus gained\n", "s.txt").error, "");
  EXPECT_EQ(ParseScript("focus away\n", "s.txt").error,
            "s.txt:1: expected 'lost' or 'gained', got 'away'");
}

TEST(Script, AppEvents) {
  ScriptParseResult good = ParseScript(
      "app background\napp foreground\napp lowmemory\napp terminate\napp focus lost\n"
      "app focus gained\n",
      "s.txt");
  ASSERT_EQ(good.error, "");
  EXPECT_EQ(good.script.commands[4].args, (std::vector<std::string>{"focus", "lost"}));
  // How many arguments are needed depends on the first one: "focus" wants a second word, the
  // others refuse it. Hence a bare "app" is told 1 and "app focus" is told 2.
  const std::pair<const char*, const char*> bad[] = {
      {"app sleep\n",
       "s.txt:1: expected background, foreground, lowmemory, terminate or focus, got 'sleep'"},
      {"app\n", "s.txt:1: 'app' needs 1 argument(s), got 0"},
      {"app focus\n", "s.txt:1: 'app' needs 2 argument(s), got 1"},
      {"app focus away\n", "s.txt:1: expected 'lost' or 'gained', got 'away'"},
      {"app background now\n", "s.txt:1: 'app' takes 1 argument(s), got 2"},
  };
  for (const auto& [text, error] : bad) {
    EXPECT_EQ(ParseScript(text, "s.txt").error, error) << text;
  }
}

TEST(Script, QuotedArgumentsKeepSpacesAndEscapes) {
  std::vector<std::string> words;
  // Inside quotes a backslash keeps the next quote or backslash as a plain character. The two
  // spaces before x separate words without making an empty one between them.
  ASSERT_TRUE(SplitScriptLine(R"(log "say \"hi\" \\ now"  x)", words));
  EXPECT_EQ(words, (std::vector<std::string>{"log", R"(say "hi" \ now)", "x"}));
}

}  // namespace
}  // namespace engine
