#pragma once

#include <string>
#include <vector>

namespace fruitbox {

// One line of an automation script, checked when the script is read.
struct ScriptCommand {
  int line = 0;
  std::string name;               // "frames", "tap", ...
  std::vector<std::string> args;  // as written, quotes removed
  std::vector<double> numbers;    // the numeric arguments, in order
};

struct Script {
  std::vector<ScriptCommand> commands;
};

struct ScriptParseResult {
  Script script;
  std::string error;  // "script.txt:4: unknown command 'jump'"; empty when good
};

// Reads a script's text. Unknown commands, missing or extra arguments, malformed numbers,
// keys and touch phases are errors naming the line.
ScriptParseResult ParseScript(const std::string& text, const std::string& fileName);

// Splits one line into arguments; an argument in double quotes may hold spaces, and \" or
// \\ inside quotes stand for a quote or a backslash. False on an unclosed quote.
bool SplitScriptLine(const std::string& line, std::vector<std::string>& out);

// Space, Escape, Return, Left, Right, Up, Down, or one letter or digit.
bool IsScriptKey(const std::string& key);

}  // namespace fruitbox
