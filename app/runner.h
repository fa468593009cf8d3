#pragma once

#include "app/options.h"

namespace fruitbox {

constexpr int kExitOk = 0;
constexpr int kExitScriptFailed = 1;
constexpr int kExitBadArguments = 2;

// Runs the game as the options say: windowed or headless, following a script, recording,
// or played by the built-in player. Returns the process's exit status. Everything the
// options name is checked before the first frame; a bad one is one line on stderr and
// kExitBadArguments, with nothing in the data folder touched.
int Run(const Options& options);

}  // namespace fruitbox
