#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The mixer's one sample rate; every clip is converted to it when it is made.
inline constexpr int kAudioRate = 48000;

// A sound ready to mix: interleaved stereo float samples (left, right) at kAudioRate.
// Clips are immutable and shared by the sources and voices that play them.
struct AudioClip {
  std::string name;
  std::vector<float> samples;

  long Frames() const { return static_cast<long>(samples.size() / 2); }
  float Length() const { return static_cast<float>(Frames()) / kAudioRate; }
};

using ClipRef = std::shared_ptr<const AudioClip>;

// A clip from samples already at kAudioRate: `channels` is 1 (mono, copied to both sides)
// or 2 (interleaved left, right). Any other channel count, or a stereo list of odd size,
// gives an error line and nullptr.
ClipRef MakeClip(std::string name, std::vector<float> samples, int channels = 2);

// Loads any WAV that SDL reads and converts it to stereo float at kAudioRate. An empty
// name takes the file's name without folder and extension. A missing or unreadable file
// gives an error line naming it and nullptr.
ClipRef LoadWavClip(const std::string& path, std::string name = {});

// Loads an Ogg Vorbis file (the game's sounds ship as these) the same way: converted to stereo
// float at kAudioRate, named as LoadWavClip names. A missing, damaged or unreadable file gives
// an error line naming it and nullptr.
ClipRef LoadOggClip(const std::string& path, std::string name = {});

class OggSlicer;

// LoadOggClip a piece at a time, for a page that must not stall on a long sound: Step until
// it returns false, then Take gives the clip LoadOggClip would (or its error line and nullptr).
class OggClipLoader {
 public:
  explicit OggClipLoader(std::string path, std::string name = {});
  ~OggClipLoader();
  OggClipLoader(const OggClipLoader&) = delete;
  OggClipLoader& operator=(const OggClipLoader&) = delete;

  bool Step(int frames);  // decodes up to `frames` more sample frames; false when done
  ClipRef Take();

 private:
  std::string path_;
  std::string name_;
  std::string why_;
  std::optional<std::string> bytes_;
  std::unique_ptr<OggSlicer> slicer_;
};

}  // namespace engine
