// A recorded session read back as a script gives every frame the events it had.
#include "engine/automation/recorder.h"

#include <gmock/gmock.h>

#include "automation_fixture.h"
#include "engine/io/files.h"

namespace automation_test {
namespace {

using engine::InputEvent;
using engine::Key;
using engine::TouchPhase;

TEST_F(AppTest, ARecordingReplaysEveryFrameItsInput) {
  // The session: frame -> events pushed before it.
  std::vector<std::vector<InputEvent>> session(12);
  session[0] = {InputEvent::KeyDown(Key::Right)};
  session[3] = {InputEvent::KeyUp(Key::Right), InputEvent::KeyDown(Key::Space)};
  // The coordinates are fractions that a rounded text would change. The final comparison is exact,
  // so the file must hold enough digits to give back the same floats.
  session[4] = {InputEvent::KeyUp(Key::Space),
                InputEvent::Touch(1, TouchPhase::Began, {100.25f, 0.1f})};
  session[5] = {InputEvent::Touch(1, TouchPhase::Moved, {1.0f / 3, 959.999f})};
  // The quit sits in the middle of the session: the script has to run on to frame 11 all the same.
  session[6] = {InputEvent::Touch(1, TouchPhase::Canceled, {1.0f / 3, 959.999f}),
                InputEvent::FocusLost(), InputEvent::Quit()};
  session[9] = {InputEvent::FocusGained()};
  session[10] = {InputEvent::Of(InputEvent::Type::Background),
                 InputEvent::Of(InputEvent::Type::LowMemory)};
  session[11] = {InputEvent::Of(InputEvent::Type::Foreground),
                 InputEvent::Of(InputEvent::Type::Terminate)};

  TempFolder folder;
  {
    engine::Recorder recorder(folder.Path("rec.txt"), {"a header line"});
    ASSERT_TRUE(recorder.IsOpen());
    for (size_t f = 0; f < session.size(); ++f)
      recorder.Write(static_cast<long>(f), session[f]);
    // Finish takes the number of frames, one past the last index, so that the last frame written
    // is part of the script too.
    recorder.Finish(static_cast<long>(session.size()));
  }
  auto text = engine::ReadWholeFile(folder.Path("rec.txt"));
  ASSERT_TRUE(text);
  // A search from the end that may only match at position 0 is a test for a prefix. Header lines
  // are written as script comments, which the parser skips.
  EXPECT_EQ(text->rfind("# a header line\n", 0), 0u);
  ScriptParse parsed = Parse(*text);
  ASSERT_EQ(parsed.error, "");

  // The player is asked for its events directly and no engine frame is run, so the comparison is
  // of the events themselves and not of their effect on the scene.
  engine::ScriptPlayer player(parsed.script, engine, dumper, kFrame);
  std::vector<std::vector<InputEvent>> replayed;
  std::vector<InputEvent> events;
  while (player.BeforeFrame(events)) {
    replayed.push_back(events);
    // Emptied after each copy, so that an entry holds the events of one frame only.
    events.clear();
  }
  // The quit is the end of the script, not an input.
  session[6].pop_back();
  EXPECT_EQ(replayed, session);
}

TEST_F(AppTest, ALongIdleStretchIsRecordedAsCommandsAScriptMayHold) {
  TempFolder folder;
  // Too long for two commands: the gap needs at least three, for example two full ones and one of
  // 5 frames. A single longer one would be refused by the parser.
  const long idle = 2 * engine::kMaxCommandFrames + 5;
  {
    engine::Recorder recorder(folder.Path("rec.txt"), {});
    recorder.Write(idle, {InputEvent::KeyDown(Key::Space)});
    recorder.Finish(idle + 1);
  }
  auto text = engine::ReadWholeFile(folder.Path("rec.txt"));
  ASSERT_TRUE(text);
  ScriptParse parsed = Parse(*text);
  ASSERT_EQ(parsed.error, "");
  long frames = 0;
  for (const auto& command : parsed.script.commands) {
    // The sum so far is the frame in which a following command acts, so the key must go down after
    // exactly the idle frames. The key's own frame makes up the final total.
    if (command.name == "frames") frames += static_cast<long>(command.numbers[0]);
    if (command.name == "down") {
      EXPECT_EQ(frames, idle);
    }
  }
  EXPECT_EQ(frames, idle + 1);
}

TEST(ScriptLine, EveryEventAScriptCanExpress) {
  EXPECT_EQ(engine::ScriptLineFor(InputEvent::KeyDown(Key::Num7)), "down 7");
  EXPECT_EQ(engine::ScriptLineFor(InputEvent::KeyUp(Key::Escape)), "up Escape");
  EXPECT_EQ(engine::ScriptLineFor(InputEvent::Touch(2, TouchPhase::Stationary, {3, 4.5f})),
            "touch 2 stationary 3 4.5");
  EXPECT_EQ(engine::ScriptLineFor(InputEvent::FocusGained()), "focus gained");
  // An empty line text means that the event has no script form.
  EXPECT_EQ(engine::ScriptLineFor(InputEvent::Quit()), "");
}

}  // namespace
}  // namespace automation_test
