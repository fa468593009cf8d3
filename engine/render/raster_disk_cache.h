#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Sprite rasters kept between runs in a folder (the platform's cache folder), one file per
// picture, named by a hash of the SVG text it was made from and its size: a changed asset or
// another size is another file. Never needed for correctness: a missing, damaged or foreign
// file is a miss (the caller rasterises again and stores anew), and failing to write is
// silent. Load and Store may be called from several threads at once for different pictures;
// files are written whole to a temporary name and renamed, so a reader never sees half of one.
class RasterDiskCache {
 public:
  // Room for what one launch makes at 1440 x 3200 (about 110 MB) and more: a folder trimmed
  // below that loses the first frame's rasters to the later ones.
  static constexpr size_t kDefaultMaxBytes = 256u << 20;

  // folder is made when missing; "" keeps nothing.
  explicit RasterDiskCache(std::string folder, size_t maxBytes = kDefaultMaxBytes);

  bool Enabled() const { return !folder_.empty(); }
  const std::string& Folder() const { return folder_; }

  // The key of the picture of svg (the document as given to the rasteriser) at that size.
  static uint64_t KeyOf(std::string_view svg, int width, int height);

  // The stored picture: a new surface of width x height, or nullptr on a miss.
  SDL_Surface* Load(uint64_t key, int width, int height) const;
  // Stores a 32-bit surface under key; a surface of another depth is not kept.
  void Store(uint64_t key, SDL_Surface& surface) const;
  // Removes the oldest files until the folder holds at most maxBytes of them.
  void Trim() const;

 private:
  std::string PathOf(uint64_t key) const;

  std::string folder_;
  size_t maxBytes_;
};

}  // namespace engine
