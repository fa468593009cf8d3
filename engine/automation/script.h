#pragma once

#include <optional>
#include <string>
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

struct ScriptParseResult {
  Script script;
  std::string error;  // "script.txt:4: unknown command 'jump'"; empty when good
};

// Reads a script's text. Unknown commands, missing or extra arguments, malformed numbers,
// keys and touch phases are errors naming the line.
//
// Besides the documented commands, `focus lost` and `focus gained` stand for the window
// losing and regaining focus (the recorder writes them, so that a replay pauses where the
// session did).
ScriptParseResult ParseScript(const std::string& text, const std::string& fileName);

// Splits one line into arguments; an argument in double quotes may hold spaces, and \" or
// \\ inside quotes stand for a quote or a backslash. False on an unclosed quote.
bool SplitScriptLine(const std::string& line, std::vector<std::string>& out);

// The key a script names: Space, Escape, Return, Left, Right, Up, Down, or one letter or
// digit (a lower-case letter names the same key as its capital).
std::optional<Key> ParseScriptKey(const std::string& name);

// The lifecycle event `app NAME` stands for: background, foreground, lowmemory, terminate.
std::optional<InputEvent::Type> AppEventType(const std::string& name);

}  // namespace engine
