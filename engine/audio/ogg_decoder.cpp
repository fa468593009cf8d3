/*
 * Decodes Ogg Vorbis bytes in memory to interleaved 16-bit samples through stb_vorbis, either in
 * one call or piece by piece. The sliced path opens the stream in the constructor, appends to one
 * growing buffer with each Step, and hands that buffer over in Take. A failed open leaves a null
 * handle, which makes both Step and Take report failure.
 */
#include "engine/audio/ogg_decoder.h"

#include <climits>
#include <cstdlib>

// Debian's single-file decoder (libstb-dev), compiled here: the phone and the page have no
// shared library of it. Its own code is not held to the game's warnings (see CMakeLists.txt).
#include <stb/stb_vorbis.h>

namespace engine {

std::optional<DecodedOgg> DecodeOgg(std::string_view bytes) {
  // stb_vorbis takes the length as an int, so a larger size would be cut by the cast below.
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

OggSlicer::OggSlicer(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) return;
  int error = 0;
  vorbis_ = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                   static_cast<int>(bytes.size()), &error, nullptr);
  if (!vorbis_) return;
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis_);
  decoded_.channels = info.channels;
  decoded_.rate = static_cast<int>(info.sample_rate);
}

OggSlicer::~OggSlicer() {
  if (vorbis_) stb_vorbis_close(vorbis_);
}

bool OggSlicer::Step(int frames) {
  if (!vorbis_ || decoded_.channels <= 0 || frames <= 0) return false;
  const size_t had = decoded_.samples.size();
  // Grows the buffer for the full request, then trims it to what arrived: asking for 1000 stereo
  // frames and getting 300 adds 2000 samples, then keeps 600.
  decoded_.samples.resize(had + static_cast<size_t>(frames) * decoded_.channels);
  const int got = stb_vorbis_get_samples_short_interleaved(
      vorbis_, decoded_.channels, decoded_.samples.data() + had, frames * decoded_.channels);
  decoded_.samples.resize(had + static_cast<size_t>(got > 0 ? got : 0) * decoded_.channels);
  return got > 0;
}

std::optional<DecodedOgg> OggSlicer::Take() {
  if (!vorbis_ || decoded_.channels <= 0 || decoded_.rate <= 0 || decoded_.samples.empty())
    return std::nullopt;
  // The move empties the sample buffer, so a second Take returns nullopt.
  return std::move(decoded_);
}

}  // namespace engine
