/*
 * Turns the text of an automation script into checked commands, one line at a time. A line is
 * split into words, its first word picks a list of argument kinds from a table, and each argument
 * is checked against its kind, which also fills in the command's numbers or key. The first error
 * is kept in the reader and ends the reading for good. Whole-script parsing and mere checking both
 * run this same reader to its end, so they accept the same scripts and report the same errors.
 */
#include "engine/automation/script.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/core/decimal.h"
#include "engine/core/text_excerpt.h"

namespace engine {

namespace {

// The argument kinds a command takes, in order.
enum class Arg { Count, Seconds, Key, Id, Phase, Coord, Text, Focus, App };

// The order of the kinds fixes where each value lands in ScriptCommand::numbers, which
// ScriptPlayer::Execute reads by index: a swipe's seconds are numbers[4]. A command added here
// also needs a branch there, since Execute passes over a name it doesn't match without an error.
const std::map<std::string, std::vector<Arg>>& Grammar() {
  static const std::map<std::string, std::vector<Arg>> grammar = {
      {"frames", {Arg::Count}},
      {"wait", {Arg::Seconds}},
      {"press", {Arg::Key}},
      {"down", {Arg::Key}},
      {"up", {Arg::Key}},
      {"hold", {Arg::Key, Arg::Seconds}},
      {"touch", {Arg::Id, Arg::Phase, Arg::Coord, Arg::Coord}},
      {"tap", {Arg::Coord, Arg::Coord}},
      {"swipe", {Arg::Coord, Arg::Coord, Arg::Coord, Arg::Coord, Arg::Seconds}},
      {"click", {Arg::Text}},
      {"dump", {Arg::Text}},
      {"screenshot", {Arg::Text}},
      {"log", {Arg::Text}},
      {"focus", {Arg::Focus}},
      {"app", {Arg::App}},
      {"quit", {}},
  };
  return grammar;
}

// Skips one leading '+' before the decimal parser sees the text. The finite check matters to the
// callers' range tests: a NaN coordinate would pass a test such as fabs(number) > 1e6, because
// comparisons with NaN are false.
bool ParseDouble(const std::string& text, double& out) {
  if (text.empty()) return false;
  const char* begin = text.data();
  if (*begin == '+') ++begin;
  return ParseDecimal(
             std::string_view(begin, text.size() - static_cast<size_t>(begin - text.data())),
             out) &&
         std::isfinite(out);
}

// value as an error line quotes it.
std::string NumberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

// Checks one argument of a script for a run at frameTime; on success fills in its number or
// key. Returns an error or "".
std::string CheckArg(Arg kind, const std::string& value, float frameTime, ScriptCommand& command) {
  double number = 0;
  switch (kind) {
    case Arg::Count:
      if (!ParseDouble(value, number) || number < 0 || number != std::floor(number) ||
          number > static_cast<double>(kMaxCommandFrames)) {
        return "expected a whole number of frames from 0 to " + std::to_string(kMaxCommandFrames) +
               ", got " + QuotedExcerpt(value);
      }
      command.numbers.push_back(number);
      return "";
    case Arg::Seconds:
      if (!ParseDouble(value, number) || number < 0 || number > kMaxCommandSeconds) {
        return "expected seconds (a number from 0 to " + NumberText(kMaxCommandSeconds) +
               "), got " + QuotedExcerpt(value);
      }
      // A length within the seconds limit can still be too many frames: 86400 s at a frame time of
      // 0.01 s would be 8640000 frames, over the limit of 5184000.
      if (!FramesForSeconds(number, frameTime)) {
        return NumberText(number) + " s at a frame time of " + NumberText(frameTime) +
               " s are more than " + std::to_string(kMaxCommandFrames) +
               " frames, the most one command runs";
      }
      command.numbers.push_back(number);
      return "";
    case Arg::Key:
      command.key = ParseScriptKey(value);
      return command.key ? "" : "unknown key " + QuotedExcerpt(value);
    case Arg::Id:
      if (!ParseDouble(value, number) || number < 0 || number > 9 || number != std::floor(number)) {
        return "expected a finger id from 0 to 9, got " + QuotedExcerpt(value);
      }
      command.numbers.push_back(number);
      return "";
    case Arg::Phase: {
      // The index is stored as the number, and the player casts it straight to TouchPhase, so this
      // list must stay in that enum's order.
      static const std::array<const char*, 5> phases = {"began", "moved", "stationary", "ended",
                                                        "cancelled"};
      for (size_t i = 0; i < phases.size(); ++i) {
        if (value == phases[i]) {
          command.numbers.push_back(static_cast<double>(i));
          return "";
        }
      }
      return "unknown touch phase " + QuotedExcerpt(value);
    }
    case Arg::Coord:
      if (!ParseDouble(value, number) || std::fabs(number) > 1e6) {
        return "expected a pixel coordinate, got " + QuotedExcerpt(value);
      }
      command.numbers.push_back(number);
      return "";
    case Arg::Text:
      return value.empty() ? "expected a non-empty argument" : "";
    case Arg::Focus:
      return value == "lost" || value == "gained"
                 ? ""
                 : "expected 'lost' or 'gained', got " + QuotedExcerpt(value);
    case Arg::App:
      // The player dereferences AppEventType's result unchecked, and relies on this test having
      // refused other names.
      return AppEventType(value) || value == "focus"
                 ? ""
                 : "expected background, foreground, lowmemory, terminate or focus, got " +
                       QuotedExcerpt(value);
  }
  return "";
}

// `log` takes the rest of its line as written, so that spacing survives; one quoted argument
// loses its quotes.
std::string LogText(const std::string& line) {
  // Steps over the indent, the command word and the gap after it, then cuts trailing blanks: "
  // log a  b " gives "a  b" with both inner spaces.
  size_t start = line.find_first_not_of(" \t");
  start = line.find_first_of(" \t", start);
  if (start == std::string::npos) return "";
  start = line.find_first_not_of(" \t", start);
  size_t end = line.find_last_not_of(" \t");
  if (start == std::string::npos) return "";
  std::string rest = line.substr(start, end - start + 1);
  std::vector<std::string> words;
  // Quotes go only when the whole rest is one quoted argument: "a b" loses them, while "a" "b" is
  // two words and stays as written.
  if (rest.front() == '"' && SplitScriptLine(rest, words) && words.size() == 1) return words[0];
  return rest;
}

}  // namespace

std::optional<long> FramesForSeconds(double seconds, float frameTime) {
  // Written as negated comparisons so that NaN is refused too.
  if (!(frameTime > 0) || !(seconds >= 0)) return std::nullopt;
  // Rounded up to whole frames, with the slack of a float frame time: 1 / 0.02f is 50, not 51.
  const double frames = seconds / static_cast<double>(frameTime);
  // The slack is a millionth of the count, and at least a millionth of a frame. With 0.02f, 1 s
  // divides to about 50.000001; taking off 0.00005 puts it just under 50, and ceil gives 50.
  const double whole = std::ceil(frames - 1e-6 * std::max(1.0, frames));
  // Tested before the cast to long, which is undefined for a value out of range; infinity and NaN
  // end here as well.
  if (!(whole <= static_cast<double>(kMaxCommandFrames))) return std::nullopt;
  return std::max(0L, static_cast<long>(whole));
}

std::optional<InputEvent::Type> AppEventType(const std::string& name) {
  using Type = InputEvent::Type;
  if (name == "background") return Type::Background;
  if (name == "foreground") return Type::Foreground;
  if (name == "lowmemory") return Type::LowMemory;
  if (name == "terminate") return Type::Terminate;
  return std::nullopt;
}

std::optional<Key> ParseScriptKey(const std::string& name) {
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
    return ParseKey(std::string(1, static_cast<char>(name[0] - 'a' + 'A')));
  }
  return ParseKey(name);
}

// A quote is special only at the start of an argument: a"b c" splits into a"b and c". A closing
// quote ends its argument even with no space after it, so "a"b is two arguments, and "" is one
// empty argument. On failure out still holds the arguments before the unclosed one.
bool SplitScriptLine(const std::string& line, std::vector<std::string>& out) {
  out.clear();
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
      ++i;
    if (i >= line.size()) break;
    std::string arg;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        // A backslash before any other character is kept as it is, so "a\n" holds a backslash and
        // an n.
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          arg += line[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          arg += c;
        }
      }
      if (!closed) return false;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t')
        arg += line[i++];
    }
    out.push_back(std::move(arg));
  }
  return true;
}

ScriptReader::ScriptReader(std::unique_ptr<std::string> owned, std::string_view text,
                           std::string fileName, float frameTime)
    : owned_(std::move(owned)),
      text_(text),
      fileName_(std::move(fileName)),
      frameTime_(frameTime) {}

// The text lives in a heap string so that text_ stays valid when the reader is moved, as
// ScriptPlayer does; a short string held directly could carry its characters inside the object. It
// also relies on owned_ being declared before text_, since members are initialised in that order.
ScriptReader::ScriptReader(std::string text, std::string fileName, float frameTime)
    : owned_(std::make_unique<std::string>(std::move(text))),
      text_(*owned_),
      fileName_(std::move(fileName)),
      frameTime_(frameTime) {}

ScriptReader ScriptReader::Borrowing(std::string_view text, std::string fileName, float frameTime) {
  return ScriptReader(nullptr, text, std::move(fileName), frameTime);
}

std::optional<ScriptCommand> ScriptReader::Next() {
  // Start_ equal to the size still yields a last, empty line, which is skipped as blank; after it
  // start_ is one past the size and the loop ends. A stored error keeps later calls from reading
  // on.
  while (error_.empty() && start_ <= text_.size()) {
    size_t end = text_.find('\n', start_);
    if (end == std::string::npos) end = text_.size();
    std::string line(text_.substr(start_, end - start_));
    start_ = end + 1;
    ++lineNumber_;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (lineNumber_ == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // BOM

    auto fail = [&](const std::string& why) -> std::optional<ScriptCommand> {
      error_ = TextExcerpt(fileName_) + ":" + std::to_string(lineNumber_) + ": " + why;
      return std::nullopt;
    };

    size_t first = line.find_first_not_of(" \t");
    // A '#' opens a comment only as the first character after the indent; later in a line it is
    // part of an argument.
    if (first == std::string::npos || line[first] == '#') continue;
    std::vector<std::string> words;
    // This covers log lines too, so a log text with a word that opens a quote and never closes it
    // is an error, although its words are not used.
    if (!SplitScriptLine(line, words)) return fail("unclosed quote");

    ScriptCommand command;
    command.line = lineNumber_;
    command.name = words[0];
    command.args.assign(words.begin() + 1, words.end());
    auto rule = Grammar().find(command.name);
    if (rule == Grammar().end()) return fail("unknown command " + QuotedExcerpt(command.name));
    // `app focus lost|gained` is the window's focus, one word longer than the others.
    static const std::vector<Arg> appFocus = {Arg::App, Arg::Focus};
    const std::vector<Arg>& kinds =
        command.name == "app" && !command.args.empty() && command.args[0] == "focus" ? appFocus
                                                                                     : rule->second;

    // Must come before the counts are checked: "log a b" was split into two arguments and would be
    // refused, but becomes the single argument "a b". An empty text leaves none and fails as
    // missing.
    if (command.name == "log") {
      std::string text = LogText(line);
      command.args = text.empty() ? std::vector<std::string>{} : std::vector<std::string>{text};
    }
    if (command.args.size() < kinds.size()) {
      return fail("'" + command.name + "' needs " + std::to_string(kinds.size()) +
                  " argument(s), got " + std::to_string(command.args.size()));
    }
    if (command.args.size() > kinds.size()) {
      return fail("'" + command.name + "' takes " + std::to_string(kinds.size()) +
                  " argument(s), got " + std::to_string(command.args.size()));
    }
    // The counts match by now, so indexing args by kind is in range. Numbers are appended in
    // argument order: "touch 2 moved 10 20" gives 2, 1, 10, 20.
    for (size_t i = 0; i < kinds.size(); ++i) {
      std::string why = CheckArg(kinds[i], command.args[i], frameTime_, command);
      if (!why.empty()) return fail(why);
    }
    return command;
  }
  return std::nullopt;
}

ScriptParseResult ParseScript(const std::string& text, const std::string& fileName,
                              float frameTime) {
  ScriptParseResult result;
  result.script.fileName = fileName;
  // Borrowing avoids a copy of the text, and is sound because the reader is gone before the
  // caller's string can be.
  ScriptReader reader = ScriptReader::Borrowing(text, fileName, frameTime);
  while (std::optional<ScriptCommand> command = reader.Next())
    result.script.commands.push_back(std::move(*command));
  result.error = reader.Error();
  // All or nothing: the commands read before the bad line are dropped, so a caller can't play half
  // a script.
  if (!result.error.empty()) result.script.commands.clear();
  return result;
}

std::string CheckScript(const std::string& text, const std::string& fileName, float frameTime) {
  ScriptReader reader = ScriptReader::Borrowing(text, fileName, frameTime);
  // Each command is dropped as soon as it is checked; the loop ends at the end of the text or at
  // the first error.
  while (reader.Next()) {
  }
  return reader.Error();
}

}  // namespace engine
