#pragma once

#include <list>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The font texts are drawn with: one file, read once and opened once per pixel size (the
// most recently used sizes are kept). Owns its fonts.
class FontSet {
 public:
  static constexpr size_t kMaxSizes = 16;

  FontSet();
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // The first .ttf, .ttc or .otf of folder (by name), else the system's WenQuanYi Micro Hei.
  // "" when there is neither.
  static std::string FindDefault(const std::string& folder = "");

  // Where the first AtSize() without Use() looks for the default font.
  void SetFolder(std::string folder) { folder_ = std::move(folder); }

  // Uses the font file at path from now on. False, with an error line, when it cannot be
  // read; texts are then skipped.
  bool Use(const std::string& path);

  // The font at a size in pixels (em height); nullptr when there is no font. The first
  // call without Use() looks for the default font, with one error line if there is none.
  TTF_Font* AtSize(int pixels);

  const std::string& Path() const { return path_; }

 private:
  void CloseAll();

  bool ttfReady_ = false;
  bool chosen_ = false;
  std::string folder_;
  std::string path_;
  std::string data_;  // the font file; fonts read from it for as long as they are open
  std::list<std::pair<int, TTF_Font*>> fonts_;  // most recently used first
};

}  // namespace engine
