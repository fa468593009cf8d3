#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "app/options.h"

namespace engine {
class Engine;
}

namespace fruitbox {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // a script command failed, or no window (no display) or renderer
constexpr int kExitBadArguments = 2;

// The longest error line, in characters, after "fruitbox: ".
constexpr std::size_t kErrorLineLength = 300;

// Writes "fruitbox: " and message to stderr as one line: what does not print is escaped and a
// long message is cut short.
void PrintErrorLine(const std::string& message);

// Runs the game as the options say: windowed or headless, following a script, recording,
// or played by the built-in player. Returns the process's exit status. Everything the
// options name is checked before the first frame; a bad one is one line on stderr and
// kExitBadArguments, with nothing in the data folder touched.
//
// afterFrame, when given, is called after every frame (benchmarks and soak measurements read
// the engine there; it must not change the game).
using FrameHook = std::function<void(engine::Engine&)>;
int Run(const Options& options, const FrameHook& afterFrame = {});

}  // namespace fruitbox
