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

  // text with every character the font has no glyph for (a player's name from another
  // script, an emoji) replaced by a visible stand-in, so that nothing is drawn as nothing:
  // "□" where the font has it, else "?". Text the font covers comes back as it is.
  std::string Printable(const std::string& text, int pixels);

  // The width and height in pixels that text takes at a pixel size, broken at line breaks
  // and, when wrapWidth > 0, to that width, as it is drawn: the width of its widest line, and
  // the height from the top of its first line's em box to the bottom of its last's (the
  // font's leading above and below, which holds no ink, does not count). {0, 0} when there is
  // no font or text is empty.
  std::pair<int, int> Measure(const std::string& text, int pixels, int wrapWidth);

  // text as it is drawn at a pixel size: Printable, when wrapWidth > 0 broken into lines of
  // that width (BreakLines), and no-break spaces as plain ones.
  std::string LaidOut(const std::string& text, int pixels, int wrapWidth);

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
