#include "engine/audio/ogg_decoder.h"

#include <climits>
#include <cstdlib>

// Debian's single-file decoder (libstb-dev), compiled here: the phone and the page have no
// shared library of it. Its own code is not held to the game's warnings (see CMakeLists.txt).
#include <stb/stb_vorbis.h>

namespace engine {

std::optional<DecodedOgg> DecodeOgg(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
  int channels = 0;
  int rate = 0;
  short* output = nullptr;
  const int frames =
      stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                               static_cast<int>(bytes.size()), &channels, &rate, &output);
  if (frames <= 0 || channels <= 0 || rate <= 0 || !output) {
    std::free(output);
    return std::nullopt;
  }
  DecodedOgg decoded;
  decoded.channels = channels;
  decoded.rate = rate;
  decoded.samples.assign(output, output + static_cast<size_t>(frames) * channels);
  std::free(output);
  return decoded;
}

}  // namespace engine
