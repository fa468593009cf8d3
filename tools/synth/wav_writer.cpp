/*
 * Builds a complete WAV image in memory, a 44-byte header followed by the samples, then writes it
 * to a temporary file and renames that over the target. The small Put helpers append fields in
 * file order, so the sequence of calls is itself the file layout.
 */
#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace synth {
namespace {

// WAV numbers are stored low byte first; shifting gives that order on any host, so 0x1234 becomes
// 34 12.
void PutU16(std::vector<char>& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

void PutU32(std::vector<char>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<char>((v >> shift) & 0xff));
}

// Copies exactly four characters without the terminator, so tags must be that long, as "fmt " is
// with its space.
void PutTag(std::vector<char>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

// Clamping keeps loud samples from wrapping round: 1.2 scales to 39320 and is stored as 32767.
std::int16_t ToPcm(float s) {
  const double scaled = std::round(static_cast<double>(s) * 32767.0);
  return static_cast<std::int16_t>(std::clamp(scaled, -32767.0, 32767.0));
}

}  // namespace

bool WriteWav(const std::string& path, const Clip& clip, std::string* error) {
  constexpr std::uint16_t kChannels = 1;
  constexpr std::uint16_t kBits = 16;
  constexpr std::uint16_t kBlockAlign = kChannels * kBits / 8;
  const auto data_bytes = static_cast<std::uint32_t>(clip.Size() * kBlockAlign);

  std::vector<char> bytes;
  bytes.reserve(44 + data_bytes);
  PutTag(bytes, "RIFF");
  // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36 plus the data.
  PutU32(bytes, 36 + data_bytes);
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  PutU32(bytes, 16);
  PutU16(bytes, 1);  // integer PCM
  PutU16(bytes, kChannels);
  PutU32(bytes, kSampleRate);
  PutU32(bytes, kSampleRate * kBlockAlign);
  PutU16(bytes, kBlockAlign);
  PutU16(bytes, kBits);
  PutTag(bytes, "data");
  PutU32(bytes, data_bytes);
  for (float s : clip.Samples())
    PutU16(bytes, static_cast<std::uint16_t>(ToPcm(s)));

  const std::string temp = path + ".part";
  {
    // The inner scope closes the stream before the rename below.
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
      *error = "cannot write " + temp;
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    *error = "cannot replace " + path + ": " + ec.message();
    // This reuses ec, so the message has to be built first.
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace synth
