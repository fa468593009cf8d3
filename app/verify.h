#pragma once

#include "app/options.h"

namespace fruitbox {

// Exit status of --verify beyond kExitOk (the inputs give the claimed score): 1 when they
// do not or the file is damaged, 2 when it cannot be read, or was made by another version of
// the game or with other data.
inline constexpr int kVerifyMismatch = 1;
inline constexpr int kVerifyUnusable = 2;

// --verify FILE: replays the daily replay headless on a throwaway data folder and prints one
// line on stdout with its score, its frames and the verdict. Returns the exit status.
int Verify(const Options& options);

}  // namespace fruitbox
