// Checks the synthesised clips the build writes: format, length, level, DC, clean edges and
// a seamless music loop. Reads the files with its own small WAV reader; the Ogg files the
// game plays are held against them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/clip.h"

#ifndef FRUITBOX_SOUND_DIR
#error "FRUITBOX_SOUND_DIR must name the folder of the generated sounds"
#endif

namespace {

struct Wav {
  int format = 0;
  int channels = 0;
  int sample_rate = 0;
  int bits = 0;
  std::vector<float> samples;  // interleaved, scaled to [-1, 1)

  std::size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
  double Seconds() const { return sample_rate > 0 ? double(Frames()) / sample_rate : 0.0; }
  float At(std::size_t frame, int channel) const { return samples[frame * channels + channel]; }
  std::size_t FrameAt(double seconds) const {
    return std::min(Frames(), static_cast<std::size_t>(std::lround(seconds * sample_rate)));
  }
};

std::uint32_t Le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i)
    v = (v << 8) | b[at + i];
  return v;
}

// Reads a 16-bit PCM WAV file, walking its chunks; on failure says why in error.
std::optional<Wav> ReadWav(const std::string& path, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    *error = "cannot open " + path;
    return std::nullopt;
  }
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
    *error = path + " is not a RIFF/WAVE file";
    return std::nullopt;
  }
  Wav wav;
  std::size_t data_at = 0;
  std::size_t data_size = 0;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id(b.begin() + at, b.begin() + at + 4);
    const std::size_t size = Le(b, at + 4, 4);
    const std::size_t body = at + 8;
    if (body + size > b.size()) {
      *error = path + ": chunk '" + id + "' runs past the end of the file";
      return std::nullopt;
    }
    if (id == "fmt " && size >= 16) {
      wav.format = static_cast<int>(Le(b, body, 2));
      wav.channels = static_cast<int>(Le(b, body + 2, 2));
      wav.sample_rate = static_cast<int>(Le(b, body + 4, 4));
      wav.bits = static_cast<int>(Le(b, body + 14, 2));
    } else if (id == "data") {
      data_at = body;
      data_size = size;
    }
    at = body + size + (size % 2);
  }
  if (wav.format != 1 || wav.bits != 16 || wav.channels < 1) {
    *error = path + " is not 16-bit integer PCM";
    return std::nullopt;
  }
  if (data_at == 0) {
    *error = path + " has no data chunk";
    return std::nullopt;
  }
  for (std::size_t i = 0; i + 1 < data_size; i += 2) {
    const auto pcm = static_cast<std::int16_t>(Le(b, data_at + i, 2));
    wav.samples.push_back(static_cast<float>(pcm) / 32768.0f);
  }
  return wav;
}

double Db(double amplitude) {
  return 20.0 * std::log10(std::max(amplitude, 1e-10));
}

double Peak(const Wav& wav) {
  double peak = 0.0;
  for (float s : wav.samples)
    peak = std::max(peak, double(std::fabs(s)));
  return peak;
}

// RMS over frames [begin, end) of all channels.
double Rms(const Wav& wav, std::size_t begin, std::size_t end) {
  double sum = 0.0;
  for (std::size_t f = begin; f < end; ++f) {
    for (int c = 0; c < wav.channels; ++c)
      sum += double(wav.At(f, c)) * wav.At(f, c);
  }
  const double n = double(std::max<std::size_t>(end - begin, 1) * wav.channels);
  return std::sqrt(sum / n);
}

// Largest absolute sample in frames [begin, end).
double MaxAbs(const Wav& wav, std::size_t begin, std::size_t end) {
  double peak = 0.0;
  for (std::size_t f = begin; f < end; ++f) {
    for (int c = 0; c < wav.channels; ++c)
      peak = std::max(peak, double(std::fabs(wav.At(f, c))));
  }
  return peak;
}

std::string PathOf(const std::string& file) {
  return std::string(FRUITBOX_SOUND_DIR) + "/" + file;
}

// The Ogg Vorbis file the game plays for a master (name.wav -> name.ogg).
std::string OggOf(const std::string& file) {
  const std::string master = PathOf(file);
  return master.substr(0, master.size() - 4) + ".ogg";
}

struct ClipCase {
  const char* file;
  double min_seconds;
  double max_seconds;
  bool loops;  // music: its end flows into its start instead of falling silent
};

// Lengths: short effects stay short (a collision sound blocks the next for its whole length);
// the level-up clip must run past the 7.8-9.3 s stretch the game plays of it.
const ClipCase kClips[] = {
    {"drop.wav", 0.1, 1.0, false},      {"merge.wav", 0.2, 1.5, false},
    {"collide1.wav", 0.05, 0.4, false}, {"collide2.wav", 0.05, 0.4, false},
    {"collide3.wav", 0.05, 0.4, false}, {"gameover.wav", 1.5, 3.0, false},
    {"newbest.wav", 0.6, 2.0, false},   {"hover.wav", 0.02, 0.2, false},
    {"click.wav", 0.02, 0.2, false},    {"levelup.wav", 9.31, 15.0, false},
    {"music.wav", 16.0, 60.0, true},
};

void PrintTo(const ClipCase& clip, std::ostream* os) {
  *os << clip.file;
}

class SoundClipTest : public ::testing::TestWithParam<ClipCase> {
 protected:
  void SetUp() override {
    std::string error;
    std::optional<Wav> read = ReadWav(PathOf(GetParam().file), &error);
    ASSERT_TRUE(read.has_value()) << error;
    wav_ = std::move(*read);
  }

  Wav wav_;
};

TEST_P(SoundClipTest, IsPlainPcmOfSensibleLength) {
  EXPECT_TRUE(wav_.channels == 1 || wav_.channels == 2) << wav_.channels;
  EXPECT_TRUE(wav_.sample_rate == 44100 || wav_.sample_rate == 48000) << wav_.sample_rate;
  EXPECT_GE(wav_.Seconds(), GetParam().min_seconds);
  EXPECT_LE(wav_.Seconds(), GetParam().max_seconds);
}

TEST_P(SoundClipTest, PeakHasHeadroomAndIsAudible) {
  const double peak_db = Db(Peak(wav_));
  EXPECT_LT(peak_db, -1.0) << "too close to clipping";
  EXPECT_GT(peak_db, -30.0) << "nearly silent";
}

TEST_P(SoundClipTest, HasNoDcOffset) {
  for (int c = 0; c < wav_.channels; ++c) {
    double sum = 0.0;
    for (std::size_t f = 0; f < wav_.Frames(); ++f)
      sum += wav_.At(f, c);
    EXPECT_LT(std::fabs(sum / double(wav_.Frames())), 1e-3) << "channel " << c;
  }
}

// A one-shot that starts or stops away from zero clicks; a loop that jumps at its seam clicks
// once a pass.
TEST_P(SoundClipTest, EdgesDoNotClick) {
  ASSERT_GT(wav_.Frames(), 2u);
  const std::size_t last = wav_.Frames() - 1;
  for (int c = 0; c < wav_.channels; ++c) {
    if (!GetParam().loops) {
      EXPECT_LT(std::fabs(wav_.At(0, c)), 0.005) << "first sample, channel " << c;
      EXPECT_LT(std::fabs(wav_.At(last, c)), 0.005) << "last sample, channel " << c;
      continue;
    }
    std::vector<double> steps;
    for (std::size_t f = 0; f < last; ++f)
      steps.push_back(std::fabs(wav_.At(f + 1, c) - wav_.At(f, c)));
    auto p99 = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100);
    std::nth_element(steps.begin(), p99, steps.end());
    EXPECT_LE(std::fabs(wav_.At(0, c) - wav_.At(last, c)), *p99) << "loop seam, channel " << c;
  }
}

// The game plays the Ogg Vorbis file encoded from each master: as long, and the same sound by
// ear (what the encoder leaves out lies well below the sound itself), and its edges as quiet.
TEST_P(SoundClipTest, ShippedOggSoundsAsItsMaster) {
  const std::string master = PathOf(GetParam().file);
  const std::string ogg = OggOf(GetParam().file);
  const engine::ClipRef heard = engine::LoadOggClip(ogg);
  const engine::ClipRef made = engine::LoadWavClip(master);
  ASSERT_TRUE(heard && made) << ogg;
  EXPECT_EQ(heard->name, made->name);
  ASSERT_EQ(heard->Frames(), made->Frames());
  double signal = 0.0;
  double error = 0.0;
  for (std::size_t i = 0; i < made->samples.size(); ++i) {
    signal += double(made->samples[i]) * made->samples[i];
    const double d = double(heard->samples[i]) - made->samples[i];
    error += d * d;
  }
  EXPECT_LT(10.0 * std::log10(error / signal), -20.0) << "the encoding's noise against the sound";
  if (!GetParam().loops) {
    EXPECT_LT(std::fabs(heard->samples.front()), 0.01);
    EXPECT_LT(std::fabs(heard->samples.back()), 0.01);
  }
}

// The page reads its sounds a slice at a time: whatever the slice, the same samples as whole.
TEST_P(SoundClipTest, ReadInSlicesIsTheWholeRead) {
  const std::string ogg = OggOf(GetParam().file);
  const engine::ClipRef whole = engine::LoadOggClip(ogg);
  ASSERT_TRUE(whole) << ogg;
  for (int frames : {1, 1000, 1 << 22}) {
    engine::OggClipLoader loader(ogg);
    while (loader.Step(frames)) {
    }
    const engine::ClipRef sliced = loader.Take();
    ASSERT_TRUE(sliced) << ogg << " in slices of " << frames;
    EXPECT_EQ(sliced->name, whole->name);
    EXPECT_TRUE(sliced->samples == whole->samples) << ogg << " in slices of " << frames;
  }
}

INSTANTIATE_TEST_SUITE_P(Clips, SoundClipTest, ::testing::ValuesIn(kClips),
                         [](const ::testing::TestParamInfo<ClipCase>& info) {
                           std::string name = info.param.file;
                           return name.substr(0, name.find('.'));
                         });

// The game seeks 7.8 s into the level-up clip and stops it 1.5 s later: that stretch must be
// heard, and the clip must be quiet where playback starts and ends so neither clicks.
TEST(LevelUpClipTest, PlayedStretchSoundsAndBeginsAndEndsQuietly) {
  std::string error;
  const std::optional<Wav> wav = ReadWav(PathOf("levelup.wav"), &error);
  ASSERT_TRUE(wav.has_value()) << error;
  const std::size_t start = wav->FrameAt(7.8);
  const std::size_t end = wav->FrameAt(9.3);
  const std::size_t ms = wav->FrameAt(0.001);
  EXPECT_GT(Db(Rms(*wav, start, end)), -35.0);
  EXPECT_LT(MaxAbs(*wav, start - ms, start + 1), 0.005) << "where the game starts it";
  EXPECT_LT(MaxAbs(*wav, end - 1, end + ms), 0.005) << "where the game stops it";
}

// One of the three is drawn at random per contact, so they must not be copies of each other.
TEST(CollideClipsTest, AreThreeDifferentSounds) {
  std::vector<Wav> clips;
  for (const char* file : {"collide1.wav", "collide2.wav", "collide3.wav"}) {
    std::string error;
    std::optional<Wav> wav = ReadWav(PathOf(file), &error);
    ASSERT_TRUE(wav.has_value()) << error;
    clips.push_back(std::move(*wav));
  }
  for (std::size_t i = 0; i < clips.size(); ++i) {
    for (std::size_t j = i + 1; j < clips.size(); ++j) {
      EXPECT_FALSE(clips[i].samples == clips[j].samples)
          << "collide" << i + 1 << " and collide" << j + 1 << " are the same";
    }
  }
}

}  // namespace
