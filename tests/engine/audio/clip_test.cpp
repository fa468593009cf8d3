/*
 * Checks how clips are made from raw samples and from WAV and Ogg files. WAV input is built byte
 * by byte, saved to a folder that lives as long as one test, and loaded by path, so expected
 * samples can be worked out by hand. Clips come out as interleaved left and right floats at the
 * mixer's rate, whatever the channels or rate of the source. Input that cannot be used must give a
 * null clip and a single error in the log, which a MemorySink created before the load captures.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Low byte first, as WAV stores its numbers on any host: 0x1234 is written as 0x34, 0x12.
void Put16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xff);
  out += static_cast<char>(v >> 8);
}

void Put32(std::string& out, std::uint32_t v) {
  Put16(out, static_cast<std::uint16_t>(v & 0xffff));
  Put16(out, static_cast<std::uint16_t>(v >> 16));
}

// A 16-bit PCM WAV file (mono unless channels says otherwise), written by hand so that the
// test knows every byte.
std::string MonoWav16(int rate, const std::vector<std::int16_t>& samples, int channels = 1) {
  // Bytes in one frame across its channels: 2 for mono, 4 for stereo.
  const auto blockAlign = static_cast<std::uint16_t>(2 * channels);
  // The vector holds the samples of all channels interleaved, so the channel count does not enter
  // here.
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  // The RIFF size leaves out the first 8 bytes: 4 for "WAVE", 24 for the fmt chunk with its header
  // and 8 for the data header make 36.
  Put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, static_cast<std::uint16_t>(channels));
  Put32(out, static_cast<std::uint32_t>(rate));
  Put32(out, static_cast<std::uint32_t>(rate) * blockAlign);
  Put16(out, blockAlign);
  Put16(out, 16);
  out += "data";
  Put32(out, dataBytes);
  for (std::int16_t s : samples)
    Put16(out, static_cast<std::uint16_t>(s));
  return out;
}

class WavFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests of this fixture running in parallel processes
    // do not remove each other's files.
    dir_ = fs::temp_directory_path() /
           ("fruitbox_audio_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path path = dir_ / name;
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before a loader opens the path. An existing file of that name is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  fs::path dir_;
};

TEST(MakeClip, MonoIsCopiedToBothSides) {
  ClipRef clip = MakeClip("beep", {0.25f, -0.5f}, 1);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name, "beep");
  EXPECT_EQ(clip->samples, (std::vector<float>{0.25f, 0.25f, -0.5f, -0.5f}));
  EXPECT_EQ(clip->Frames(), 2);
  EXPECT_FLOAT_EQ(clip->Length(), 2.0f / kAudioRate);
}

TEST(MakeClip, RejectsWhatItCannotMix) {
  struct Case {
    std::vector<float> samples;
    int channels;
  };
  // Three samples in 2 channels leave half a frame. Three samples in 3 channels are a whole frame,
  // so there the channel count alone is at fault.
  for (const Case& c : {Case{{0, 0, 0}, 2}, Case{{0, 0, 0}, 3}, Case{{0}, 0}}) {
    MemorySink log;
    EXPECT_EQ(MakeClip("odd", c.samples, c.channels), nullptr) << c.channels;
    EXPECT_TRUE(log.HasSubstring("'odd'")) << c.channels;
    EXPECT_EQ(log.CountErrors(), 1);
  }
}

// The page's read of an Ogg file, a few frames at a time.
ClipRef LoadOggInSlices(const std::string& path, std::string name) {
  OggClipLoader loader(path, std::move(name));
  // Step returns true while there is more to read, so the clip is taken only once it has returned
  // false.
  while (loader.Step(64)) {
  }
  return loader.Take();
}

// WAV and Ogg Vorbis (the game's own sounds): what a damaged file or download may leave.
TEST_F(WavFiles, BadFileGivesAnErrorLineNamingIt) {
  std::string valid = MonoWav16(48000, {1, 2, 3, 4});
  std::string oggHeader = "OggS";
  // The zero bytes are made by count, because appending a literal would stop at its first zero.
  oggHeader +=
      std::string(1, '\0') + std::string(1, '\2') + std::string(22, '\0') + "\x01\x1e\x01vorbis";
  using Loader = ClipRef (*)(const std::string&, std::string);
  // The truncated WAV ends 10 bytes into the 16-byte body of its fmt chunk, before any samples.
  std::vector<std::pair<std::string, Loader>> cases = {
      {(dir_ / "missing.wav").string(), LoadWavClip},
      {Write("text.wav", "this is not a sound"), LoadWavClip},
      {Write("truncated.wav", valid.substr(0, 30)), LoadWavClip},
      {Write("empty.wav", ""), LoadWavClip},
  };
  const std::string oggs[] = {
      (dir_ / "missing.ogg").string(), Write("text.ogg", "this is not a sound"),
      Write("wav.ogg", valid),         Write("truncated.ogg", oggHeader),
      Write("empty.ogg", ""),
  };
  // Whole or a slice at a time, as the page reads it.
  for (Loader load : {Loader{LoadOggClip}, Loader{LoadOggInSlices}})
    for (const std::string& path : oggs)
      cases.emplace_back(path, load);
  // Each bad Ogg file appears twice, once for each way of loading, so both must report alike.
  for (const auto& [path, load] : cases) {
    MemorySink log;
    EXPECT_EQ(load(path, {}), nullptr) << path;
    EXPECT_EQ(log.CountErrors(), 1) << path;
    EXPECT_TRUE(log.HasSubstring(path)) << path;
  }
}

TEST_F(WavFiles, Mono16BitAtMixerRateConvertsExactly) {
  // Samples are divided by 32768, so 16384 gives 0.5 and -32768 gives -1. These values are exact
  // in a float, which allows comparing with ==.
  const std::string path =
      Write("pluck.wav", MonoWav16(kAudioRate, {0, 16384, -16384, -32768, 8192, 0}));
  MemorySink log;
  ClipRef clip = LoadWavClip(path);
  ASSERT_TRUE(clip);
  EXPECT_EQ(log.CountErrors(), 0);
  // No name was passed, so the clip takes the file's name without its extension.
  EXPECT_EQ(clip->name, "pluck");
  EXPECT_EQ(clip->samples,
            (std::vector<float>{0, 0, 0.5f, 0.5f, -0.5f, -0.5f, -1, -1, 0.25f, 0.25f, 0, 0}));
  EXPECT_FLOAT_EQ(clip->Length(), 6.0f / kAudioRate);

  // Stereo at the mixer's rate keeps its two sides as they are.
  const std::string stereo = Write("pair.wav", MonoWav16(kAudioRate, {16384, -16384, 0, 8192}, 2));
  clip = LoadWavClip(stereo);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->samples, (std::vector<float>{0.5f, -0.5f, 0, 0.25f}));
  EXPECT_EQ(clip->Frames(), 2);
}

TEST_F(WavFiles, OtherRatesAreResampledToTheMixerRate) {
  struct Case {
    int rate;
    int frames;
  };
  for (const Case& c : {Case{24000, 2400}, Case{22050, 4410}, Case{44100, 44100}}) {
    // Each case overwrites the same file with a constant level of 16384, or 0.5.
    const std::string path =
        Write("hum.wav", MonoWav16(c.rate, std::vector<std::int16_t>(c.frames, 16384)));
    ClipRef clip = LoadWavClip(path, "hum");
    ASSERT_TRUE(clip) << c.rate;
    EXPECT_EQ(clip->name, "hum");
    // The cast avoids integer division, which would make 2400 / 24000 zero instead of 0.1.
    const double seconds = static_cast<double>(c.frames) / c.rate;
    // The resampler may round the length by a few frames.
    EXPECT_NEAR(clip->Frames(), seconds * kAudioRate, 4) << c.rate;
    EXPECT_NEAR(clip->Length(), seconds, 1e-4) << c.rate;
    // Away from the edges, the level is that of the file.
    const long middle = clip->Frames() / 2;
    // Frame i has its left sample at 2 * i and its right one at 2 * i + 1.
    EXPECT_NEAR(clip->samples[2 * middle], 0.5f, 1e-3) << c.rate;
    EXPECT_NEAR(clip->samples[2 * middle + 1], 0.5f, 1e-3) << c.rate;
  }
}

}  // namespace
}  // namespace engine
