#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

struct stb_vorbis;

namespace engine {

// A whole Ogg Vorbis stream decoded: interleaved 16-bit samples.
struct DecodedOgg {
  int channels = 0;
  int rate = 0;
  std::vector<int16_t> samples;
};

// nullopt for bytes that are not a Vorbis stream, or one of no channels or samples.
std::optional<DecodedOgg> DecodeOgg(std::string_view bytes);

// The same decoding a piece at a time, so that a long stream need not hold one task of a
// browser's page. The bytes must outlive the decoder.
class OggSlicer {
 public:
  explicit OggSlicer(std::string_view bytes);
  ~OggSlicer();
  OggSlicer(const OggSlicer&) = delete;
  OggSlicer& operator=(const OggSlicer&) = delete;

  // Decodes up to `frames` more sample frames; false once the stream has ended (or is bad).
  bool Step(int frames);
  // What DecodeOgg gives for the whole stream, once Step has returned false.
  std::optional<DecodedOgg> Take();

 private:
  stb_vorbis* vorbis_ = nullptr;
  DecodedOgg decoded_;
};

}  // namespace engine
