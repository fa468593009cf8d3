/*
 * Turns finished surfaces into checksummed files and back, treating whatever does not match as a
 * miss. Store packs the rows, hashes them and writes header and pixels to a temporary file, which
 * is then renamed onto the path Load reads. Load checks header, length and hash before it makes a
 * surface. Neither of them limits the folder's size; that happens only when Trim is called.
 */
#include "engine/render/raster_disk_cache.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Compared byte for byte by Load, so a change to the header or pixel layout needs another value
// here to turn older files into misses.
constexpr char kMagic[8] = {'F', 'B', 'R', 'A', 'S', 'T', 'R', '1'};
constexpr const char* kSuffix = ".raster";

// The file: magic, width, height, SDL pixel format, checksum of the pixels, then the rows
// packed (width x 4 bytes each), all in this machine's byte order.
struct Header {
  char magic[8];
  uint32_t width;
  uint32_t height;
  uint32_t format;
  // Fills the gap before the 8-byte checksum, so the struct has no padding and every byte written
  // is set.
  uint32_t reserved;
  uint64_t checksum;
};

// FNV-1a, 64 bits. Passing an earlier result as hash continues it, as if both blocks were one.
uint64_t Fnv1a(const void* data, size_t size, uint64_t hash = 14695981039346656037ull) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

RasterDiskCache::RasterDiskCache(std::string folder, size_t maxBytes)
    : folder_(std::move(folder)), maxBytes_(maxBytes) {
  if (folder_.empty()) return;
  std::error_code error;
  fs::create_directories(folder_, error);
  // An empty folder_ is the disabled state that Load, Store and Trim test first.
  if (!fs::is_directory(folder_, error)) folder_.clear();
}

uint64_t RasterDiskCache::KeyOf(std::string_view svg, int width, int height) {
  const int32_t size[2] = {width, height};
  return Fnv1a(size, sizeof size, Fnv1a(svg.data(), svg.size()));
}

std::string RasterDiskCache::PathOf(uint64_t key) const {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(key));
  return (fs::path(folder_) / (std::string(name) + kSuffix)).string();
}

SDL_Surface* RasterDiskCache::Load(uint64_t key, int width, int height) const {
  if (!Enabled() || width <= 0 || height <= 0) return nullptr;
  std::ifstream in(PathOf(key), std::ios::binary);
  if (!in) return nullptr;
  Header header{};
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return nullptr;
  // The header must agree with the size the caller asked for, so the buffer below is sized from
  // the arguments and not from what a damaged file claims.
  if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 ||
      header.width != static_cast<uint32_t>(width) ||
      header.height != static_cast<uint32_t>(height) || SDL_BITSPERPIXEL(header.format) != 32 ||
      SDL_BYTESPERPIXEL(header.format) != 4) {
    return nullptr;
  }
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<char> pixels(row * static_cast<size_t>(height));
  if (!in.read(pixels.data(), static_cast<std::streamsize>(pixels.size()))) return nullptr;
  if (in.peek() != std::char_traits<char>::eof()) return nullptr;  // longer than it says
  if (Fnv1a(pixels.data(), pixels.size()) != header.checksum) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, header.format);
  if (!surface) return nullptr;
  // Row by row, because the surface's pitch may be larger than the packed row.
  for (int y = 0; y < height; ++y) {
    std::memcpy(static_cast<char*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                pixels.data() + static_cast<size_t>(y) * row, row);
  }
  return surface;
}

void RasterDiskCache::Store(uint64_t key, SDL_Surface& surface) const {
  if (!Enabled() || surface.format->BytesPerPixel != 4 || SDL_MUSTLOCK(&surface)) return;
  const size_t row = static_cast<size_t>(surface.w) * 4;
  std::vector<char> pixels(row * static_cast<size_t>(surface.h));
  for (int y = 0; y < surface.h; ++y) {
    std::memcpy(pixels.data() + static_cast<size_t>(y) * row,
                static_cast<const char*>(surface.pixels) + static_cast<size_t>(y) * surface.pitch,
                row);
  }
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.width = static_cast<uint32_t>(surface.w);
  header.height = static_cast<uint32_t>(surface.h);
  header.format = surface.format->format;
  header.checksum = Fnv1a(pixels.data(), pixels.size());

  // Thread id and counter together keep two writers, even of the same key, off each other's
  // temporary file.
  static std::atomic<unsigned> written{0};
  const std::string path = PathOf(key);
  const std::string temp =
      path + ".tmp-" + std::to_string(std::hash<std::thread::id>()(std::this_thread::get_id())) +
      "-" + std::to_string(written++);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    if (!out.flush()) {
      out.close();
      std::error_code ignored;
      fs::remove(temp, ignored);
      return;
    }
  }
  std::error_code error;
  fs::rename(temp, path, error);
  if (error) fs::remove(temp, error);
}

void RasterDiskCache::Trim() const {
  if (!Enabled()) return;
  struct Entry {
    fs::path path;
    fs::file_time_type time;
    uintmax_t size;
  };
  std::vector<Entry> entries;
  uintmax_t total = 0;
  std::error_code error;
  for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    // A temporary file's extension begins with ".tmp-", so files still being written are neither
    // counted nor removed.
    if (it->path().extension() != kSuffix || !it->is_regular_file(error)) continue;
    Entry entry{it->path(), it->last_write_time(error), it->file_size(error)};
    if (error) continue;
    total += entry.size;
    entries.push_back(std::move(entry));
  }
  if (total <= maxBytes_) return;
  // Oldest by write time; Load does not renew it. With a limit of 100 and files of 40, 50 and 60,
  // oldest first, the total falls from 150 to 110 to 60 and the newest stays.
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.time < b.time; });
  for (const Entry& entry : entries) {
    if (total <= maxBytes_) break;
    if (fs::remove(entry.path, error)) total -= entry.size;
  }
}

}  // namespace engine
