#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// A whole Ogg Vorbis stream decoded: interleaved 16-bit samples.
struct DecodedOgg {
  int channels = 0;
  int rate = 0;
  std::vector<int16_t> samples;
};

// nullopt for bytes that are not a Vorbis stream, or one of no channels or samples.
std::optional<DecodedOgg> DecodeOgg(std::string_view bytes);

}  // namespace engine
