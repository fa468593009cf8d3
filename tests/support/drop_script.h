#pragma once

#include <string>

namespace test_support {

// Script lines that drop count fruits on the dropper's spot, one every 0.6 s of frames, and
// take the first card of any level-up offer that opens on the way (Return comes in a frame of
// its own: two presses in a row would land in the same frame). Drops on one spot spread into
// a pile that overflows the box in some two hundred of them.
inline std::string DropScript(int count) {
  std::string lines;
  for (int i = 0; i < count; ++i)
    lines += "press Space\nwait 0.3\npress Return\nwait 0.3\n";
  return lines;
}

}  // namespace test_support
