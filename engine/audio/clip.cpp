/*
 * Turns raw samples, WAV files and Ogg Vorbis files into stereo float clips at kAudioRate. Both
 * file paths describe their decoded bytes with an SDL_AudioSpec, try ConvertDirect, and fall back
 * to ConvertWithSdl when it declines the format. A load that fails logs a line and yields nullptr,
 * so callers test the pointer. OggClipLoader spreads only the decoding over its Step calls; Take
 * then converts the whole sound at once through OggClip, which LoadOggClip also ends in.
 */
#include "engine/audio/clip.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/audio/ogg_decoder.h"
#include "engine/core/log.h"
#include "engine/io/assets.h"

namespace engine {

namespace {

// Returns a null ClipRef so that a loader can log and leave in one return statement.
ClipRef Fail(const std::string& path, const std::string& why, const char* kind = "WAV") {
  Log::Error(std::string("audio: cannot load ") + kind + " file '" + path + "': " + why);
  return nullptr;
}

// Only the last extension goes: "sfx/hit.soft.wav" is named "hit.soft".
std::string ClipName(const std::string& path, std::string name) {
  return name.empty() ? std::filesystem::path(path).stem().string() : std::move(name);
}

}  // namespace

ClipRef MakeClip(std::string name, std::vector<float> samples, int channels) {
  if (channels != 1 && channels != 2) {
    Log::Error("audio: clip '" + name + "' has " + std::to_string(channels) +
               " channels; only 1 or 2 are mixed");
    return nullptr;
  }
  if (channels == 2 && samples.size() % 2 != 0) {
    Log::Error("audio: stereo clip '" + name + "' has an odd number of samples");
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  if (channels == 2) {
    clip->samples = std::move(samples);
  } else {
    // Mono {a, b} becomes {a, a, b, b}, since AudioClip counts two samples to a frame.
    clip->samples.resize(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) {
      clip->samples[2 * i] = samples[i];
      clip->samples[2 * i + 1] = samples[i];
    }
  }
  return clip;
}

namespace {

// Samples already at the mixer's rate, 16-bit or float, mono or stereo: one pass straight into
// the clip, without SDL's conversion buffer. False for any other format.
bool ConvertDirect(const SDL_AudioSpec& format, const Uint8* data, Uint32 length,
                   std::vector<float>& out) {
  // Both refusals come before out is touched, so the fallback starts with an empty vector.
  if (format.freq != kAudioRate || (format.channels != 1 && format.channels != 2)) return false;
  const bool pcm16 = format.format == AUDIO_S16SYS;
  if (!pcm16 && format.format != AUDIO_F32SYS) return false;
  // Counts single samples, not frames: 8 bytes of 16-bit stereo give 4.
  const size_t count = length / (pcm16 ? sizeof(int16_t) : sizeof(float));
  out.reserve(format.channels == 1 ? 2 * count : count);
  for (size_t i = 0; i < count; ++i) {
    float sample;
    if (pcm16) {
      int16_t value;
      // Copied rather than read through a cast pointer, because a byte buffer promises no
      // alignment for the sample type.
      std::memcpy(&value, data + i * sizeof value, sizeof value);
      sample = static_cast<float>(value) * (1.0f / 32768.0f);  // as SDL's own conversion
    } else {
      std::memcpy(&sample, data + i * sizeof sample, sizeof sample);
    }
    out.push_back(sample);
    if (format.channels == 1) out.push_back(sample);
  }
  return true;
}

// Any other format through SDL: it converts in place, in a buffer len_mult times the input.
bool ConvertWithSdl(const SDL_AudioSpec& format, const Uint8* data, Uint32 length,
                    std::vector<float>& out) {
  SDL_AudioCVT cvt;
  // SDL answers negative for an unsupported conversion, 0 when the data already fits and 1 when
  // SDL_ConvertAudio must run.
  const int needed = SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq,
                                       AUDIO_F32SYS, 2, kAudioRate);
  if (needed < 0) return false;
  // Not zero-filled: SDL writes what it reads back.
  std::unique_ptr<Uint8[]> work(
      new Uint8[static_cast<size_t>(length) * (needed ? cvt.len_mult : 1)]);
  if (length > 0) std::memcpy(work.get(), data, length);
  cvt.buf = work.get();
  cvt.len = static_cast<int>(length);
  // SDL_ConvertAudio sets len_cvt itself, but it is skipped for empty or already fitting data; the
  // frame count below then relies on this value.
  cvt.len_cvt = cvt.len;
  if (needed && length > 0 && SDL_ConvertAudio(&cvt) < 0) return false;
  const size_t frames = static_cast<size_t>(cvt.len_cvt) / (2 * sizeof(float));
  const auto* samples = reinterpret_cast<const float*>(work.get());
  out.assign(samples, samples + frames * 2);
  return true;
}

}  // namespace

ClipRef LoadWavClip(const std::string& path, std::string name) {
  std::string why;
  SDL_RWops* file = OpenAsset(path, &why);
  if (!file) return Fail(path, why);
  SDL_AudioSpec format;
  Uint8* data = nullptr;
  Uint32 length = 0;
  // The 1 hands the file over to SDL, which closes it even when loading fails.
  if (!SDL_LoadWAV_RW(file, 1, &format, &data, &length)) return Fail(path, SDL_GetError());

  // Cuts a trailing partial frame: 16-bit stereo has 4 bytes a frame, so 10 bytes become 8. The
  // check guards the remainder against a zero divisor.
  const int frameBytes = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
  if (frameBytes > 0) length -= length % frameBytes;

  auto clip = std::make_shared<AudioClip>();
  const bool converted = ConvertDirect(format, data, length, clip->samples) ||
                         ConvertWithSdl(format, data, length, clip->samples);
  // Freed before the result is tested, so success and failure both release it; the clip holds its
  // own copy by now.
  SDL_FreeWAV(data);
  if (!converted) return Fail(path, SDL_GetError());
  clip->name = ClipName(path, std::move(name));
  return clip;
}

namespace {

// Takes the decoded sound by value, which keeps the samples alive while data points into them.
ClipRef OggClip(const std::string& path, std::string name, std::optional<DecodedOgg> decoded) {
  if (!decoded) return Fail(path, "not a readable Ogg Vorbis stream", "Ogg");
  SDL_AudioSpec format{};
  format.freq = decoded->rate;
  format.format = AUDIO_S16SYS;
  format.channels = static_cast<Uint8>(decoded->channels);
  const auto* data = reinterpret_cast<const Uint8*>(decoded->samples.data());
  // The converters take bytes, while the vector counts 16-bit values.
  const auto length = static_cast<Uint32>(decoded->samples.size() * sizeof(int16_t));
  auto clip = std::make_shared<AudioClip>();
  if (!ConvertDirect(format, data, length, clip->samples) &&
      !ConvertWithSdl(format, data, length, clip->samples))
    return Fail(path, SDL_GetError(), "Ogg");
  clip->name = ClipName(path, std::move(name));
  return clip;
}

}  // namespace

ClipRef LoadOggClip(const std::string& path, std::string name) {
  std::string why;
  std::optional<std::string> bytes = ReadAsset(path, &why);
  if (!bytes) return Fail(path, why, "Ogg");
  return OggClip(path, std::move(name), DecodeOgg(*bytes));
}

OggClipLoader::OggClipLoader(std::string path, std::string name)
    : path_(std::move(path)), name_(std::move(name)) {
  // A read failure is not logged here: the reason waits in why_ until Take reports it.
  bytes_ = ReadAsset(path_, &why_);
  if (bytes_) slicer_ = std::make_unique<OggSlicer>(*bytes_);
}

// Defined here because the header only forward-declares OggSlicer, and unique_ptr needs the
// complete type to delete it.
OggClipLoader::~OggClipLoader() = default;

bool OggClipLoader::Step(int frames) {
  // Without a slicer this is false at once, so a stepping loop ends and Take gives the error.
  return slicer_ && slicer_->Step(frames);
}

ClipRef OggClipLoader::Take() {
  // The slicer exists exactly when bytes_ does, so this check also covers the dereference below.
  // Call Take once, as it moves the name out.
  if (!bytes_) return Fail(path_, why_, "Ogg");
  return OggClip(path_, std::move(name_), slicer_->Take());
}

}  // namespace engine
