#include "engine/render/font_set.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "engine/io/assets.h"
#include "engine/io/files.h"
#include "engine/render/line_break.h"

namespace engine {
namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// The font the application ships in its fonts/ folder, asked for by name where a folder
// cannot be listed (an APK's).
constexpr const char* kShippedFont = "wqy-microhei.ttc";

// The comparison is case-sensitive, so "a.ttf" counts as a font and "a.TTF" does not.
bool IsFontName(const std::string& name) {
  const std::string ext = std::filesystem::path(name).extension().string();
  return ext == ".ttf" || ext == ".ttc" || ext == ".otf";
}
constexpr int kProbeSize = 16;

}  // namespace

FontSet::FontSet() {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) Log::Error(std::string("FontSet: cannot start SDL_ttf: ") + TTF_GetError());
}

// The fonts must be closed while SDL_ttf is still running, hence CloseAll before TTF_Quit.
FontSet::~FontSet() {
  CloseAll();
  if (ttfReady_) TTF_Quit();
}

std::string FontSet::FindDefault(const std::string& folder) {
  if (!folder.empty()) {
    for (const std::string& name : ListAssets(folder))  // sorted: the first font file
      if (IsFontName(name)) return folder + "/" + name;
    const std::string shipped = folder + "/" + kShippedFont;
    if (SDL_RWops* ops = OpenAsset(shipped)) {
      SDL_RWclose(ops);
      return shipped;
    }
  }
  // The error_code overload keeps a missing or unreadable path from throwing; it just counts as no
  // font.
  std::error_code error;
  if (std::filesystem::is_regular_file(kSystemFont, error)) return kSystemFont;
  return {};
}

// CloseAll has to come before data_ changes, because open fonts read from those bytes. chosen_ is
// set even if the rest fails, so AtSize then returns null instead of falling back to the default
// font.
bool FontSet::Use(const std::string& path) {
  CloseAll();
  chosen_ = true;
  path_ = path;
  data_.clear();
  std::optional<std::string> bytes = ReadAsset(path);
  if (!bytes || bytes->empty()) {
    Log::Error("FontSet: cannot read the font " + path + "; texts are not drawn");
    return false;
  }
  data_ = std::move(*bytes);
  // Opened once now, so that a file that is no font is one error line, not one a frame.
  SDL_RWops* source = SDL_RWFromConstMem(data_.data(), static_cast<int>(data_.size()));
  TTF_Font* font = ttfReady_ && source ? TTF_OpenFontIndexRW(source, 1, kProbeSize, 0) : nullptr;
  if (!font) {
    Log::Error("FontSet: " + path + " is not a usable font (" + TTF_GetError() +
               "); texts are not drawn");
    data_.clear();
    return false;
  }
  // The font opened for the test stays as the ordinary entry for its size.
  fonts_.emplace_front(kProbeSize, font);
  return true;
}

// The pointer belongs to this set and dies when its size is evicted or Use is called, so callers
// fetch it again for each piece of work.
TTF_Font* FontSet::AtSize(int pixels) {
  if (!chosen_) {
    const std::string path = FindDefault(folder_);
    if (path.empty()) {
      // Marked as chosen with data_ left empty, so later calls return null without searching or
      // logging again.
      chosen_ = true;
      const std::string where = folder_.empty() ? "" : " in " + folder_ + " nor";
      Log::Error("FontSet: no font" + where + " at " + kSystemFont + "; texts are not drawn");
    } else {
      Use(path);
    }
  }
  if (data_.empty() || !ttfReady_) return nullptr;
  for (auto it = fonts_.begin(); it != fonts_.end(); ++it) {
    if (it->first == pixels) {
      // splice relinks the node without copying it, so the iterator and the font stay valid.
      fonts_.splice(fonts_.begin(), fonts_, it);
      return it->second;
    }
  }
  SDL_RWops* source = SDL_RWFromConstMem(data_.data(), static_cast<int>(data_.size()));
  TTF_Font* font = source ? TTF_OpenFontIndexRW(source, 1, pixels, 0) : nullptr;
  if (!font) {
    Log::Error("FontSet: cannot open " + path_ + " at " + std::to_string(pixels) +
               " px: " + TTF_GetError());
    return nullptr;
  }
  fonts_.emplace_front(pixels, font);
  // The new size is at the front, so the one closed is the least recently used: with 16 sizes
  // open, a 17th closes the last in the list.
  while (fonts_.size() > kMaxSizes) {
    TTF_CloseFont(fonts_.back().second);
    fonts_.pop_back();
  }
  return font;
}

void FontSet::CloseAll() {
  for (auto& [size, font] : fonts_)
    TTF_CloseFont(font);
  fonts_.clear();
}

std::string FontSet::LaidOut(const std::string& text, int pixels, int wrapWidth) {
  TTF_Font* font = text.empty() ? nullptr : AtSize(pixels);
  if (!font) return text;
  // With the stand-ins it is drawn with, so that its lines are the ones drawn.
  const std::string printable = Printable(text, pixels);
  // Unwrapped, a line is never broken, so there is nothing to measure.
  if (wrapWidth <= 0) return PlainSpaces(printable);
  // Printable asks for this same size, so the captured font cannot be evicted meanwhile. The view
  // is copied because SDL_ttf needs a terminated string.
  return BreakLines(printable, static_cast<float>(wrapWidth), [font](std::string_view line) {
    int w = 0;
    int h = 0;
    if (line.empty() || TTF_SizeUTF8(font, std::string(line).c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
  });
}

// Pure ASCII text returns at once, without needing a font.
std::string FontSet::Printable(const std::string& text, int pixels) {
  const bool plain = std::all_of(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  TTF_Font* font = plain ? nullptr : AtSize(pixels);
  if (!font) return text;
  const std::string standIn = TTF_GlyphIsProvided32(font, 0x25A1) ? "\u25A1" : "?";
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    char32_t c = 0;
    const size_t length = DecodeUtf8(std::string_view(text).substr(i), c);
    if (length == 0) {
      out += standIn;
      ++i;
      continue;
    }
    // ASCII stays as it is: line breaks and tabs are layout, not glyphs.
    if (c < 0x80 || TTF_GlyphIsProvided32(font, c)) {
      out.append(text, i, length);
    } else {
      out += standIn;
    }
    i += length;
  }
  return out;
}

std::pair<int, int> FontSet::Measure(const std::string& text, int pixels, int wrapWidth) {
  TTF_Font* font = text.empty() ? nullptr : AtSize(pixels);
  if (!font) return {0, 0};
  // Broken here, so SDL_ttf breaks only at the line breaks (a wrap length of 0).
  const std::string laidOut = LaidOut(text, pixels, wrapWidth);
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended_Wrapped(font, laidOut.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (!surface) return {0, 0};
  const int lineSkip = std::max(1, TTF_FontLineSkip(font));
  // The line count is recovered from the rendered height, rounded to the nearest line. With a line
  // skip of 20 and a surface 63 high, (63 + 10) / 20 gives 3 lines, and at 16 pixels the height is
  // 2 * 20 + 16 = 56.
  const int lines = std::max(1, (surface->h + lineSkip / 2) / lineSkip);
  std::pair<int, int> size{surface->w, (lines - 1) * lineSkip + pixels};
  SDL_FreeSurface(surface);
  return size;
}

}  // namespace engine
