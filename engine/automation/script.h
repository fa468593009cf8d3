#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/input/key.h"

namespace engine {

// One line of an automation script, checked when the script is read.
struct ScriptCommand {
  int line = 0;
  std::string name;               // "frames", "tap", ...
  std::vector<std::string> args;  // as written, quotes removed
  std::vector<double> numbers;    // the numeric arguments in order (a touch phase as its index)
  std::optional<Key> key;         // press, down, up, hold
};

struct Script {
  std::string fileName;  // as given on the command line, for error lines
  std::vector<ScriptCommand> commands;
};

// The most one command may run, far above any real script: a day of frames at 60 a second,
// and a day in seconds.
inline constexpr long kMaxCommandFrames = 24L * 60 * 60 * 60;
inline constexpr double kMaxCommandSeconds = 24.0 * 60 * 60;

// The frames that `seconds` of frame time take, rounded up to whole frames; nullopt when they
// are more than kMaxCommandFrames (or frameTime is not a usable frame time).
std::optional<long> FramesForSeconds(double seconds, float frameTime);

struct ScriptParseResult {
  Script script;
  std::string error;  // "script.txt:4: unknown command 'jump'"; empty when good
};

// Reads a script's commands one at a time, each checked as ParseScript checks it, so that a
// long script plays holding little more than its text.
class ScriptReader {
 public:
  ScriptReader(std::string text, std::string fileName, float frameTime = 1.0f / 60);
  // A reader of text it does not own: text outlives the reader.
  static ScriptReader Borrowing(std::string_view text, std::string fileName,
                                float frameTime = 1.0f / 60);
  // The next command; nullopt at the end, or at an error (Error() then says what).
  std::optional<ScriptCommand> Next();
  const std::string& Error() const { return error_; }
  const std::string& FileName() const { return fileName_; }

 private:
  ScriptReader(std::unique_ptr<std::string> owned, std::string_view text, std::string fileName,
               float frameTime);

  std::unique_ptr<std::string> owned_;  // the text's home when the reader owns it
  std::string_view text_;
  std::string fileName_;
  float frameTime_;
  size_t start_ = 0;
  int lineNumber_ = 0;
  std::string error_;
};

// Reads a script's text for a run at frameTime. Unknown commands, missing or extra arguments,
// malformed numbers, keys and touch phases, and commands that would run more than
// kMaxCommandFrames frames are errors naming the line. What the script wrote is quoted in the
// error as a short escaped excerpt, so the error is always one readable line.
//
// Besides the documented commands, `focus lost` and `focus gained` stand for the window
// losing and regaining focus (the recorder writes them, so that a replay pauses where the
// session did).
ScriptParseResult ParseScript(const std::string& text, const std::string& fileName,
                              float frameTime = 1.0f / 60);

// ParseScript's error for text, or "", without keeping its commands.
std::string CheckScript(const std::string& text, const std::string& fileName,
                        float frameTime = 1.0f / 60);

// Splits one line into arguments; an argument in double quotes may hold spaces, and \" or
// \\ inside quotes stand for a quote or a backslash. False on an unclosed quote.
bool SplitScriptLine(const std::string& line, std::vector<std::string>& out);

// The key a script names: Space, Escape, Return, Left, Right, Up, Down, or one letter or
// digit (a lower-case letter names the same key as its capital).
std::optional<Key> ParseScriptKey(const std::string& name);

// The lifecycle event `app NAME` stands for: background, foreground, lowmemory, terminate.
std::optional<InputEvent::Type> AppEventType(const std::string& name);

}  // namespace engine
