#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/drawable.h"
#include "engine/render/font_set.h"
#include "engine/render/picture_cache.h"
#include "engine/render/raster_disk_cache.h"
#include "engine/render/raster_disk_writer.h"
#include "engine/render/render_target.h"
#include "engine/render/svg_document.h"

namespace engine {

class Scene;
class SceneObject;
class Camera;

// One pixel as read back from a frame.
struct Pixel {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;
  friend bool operator==(Pixel, Pixel) = default;
};

// Counters for tests and benchmarks.
struct RenderStats {
  long spriteRasters = 0;  // sprite pictures made (rasterised or read from disk) so far
  long textRenders = 0;    // text layouts rendered since the renderer was made
  long spritePixels = 0;   // their pixels, added up
  long diskHits = 0;       // sprite rasters read from the disk cache instead
  int itemsDrawn = 0;      // drawings of the last frame that reached the screen
};

// Draws a scene: collects the drawings of every active, enabled Drawable component in
// hierarchy order, sorts them by DrawKey and draws them, world drawings through the scene's
// first active camera; a drawing with a window (DrawItem::clip) changes no pixel outside it.
// Sprites are rasterised from their SVG at the pixel size they are drawn and texts are rendered
// with SDL_ttf; both are kept as pictures in bounded caches (least recently used go first). In a
// window it draws with an SDL renderer; offscreen with our own compositor on a surface in memory.
// Owns its canvas, not the window.
class FrameRenderer {
 public:
  // Raster sizes are clamped to this many pixels a side; bigger drawings are stretched.
  static constexpr int kMaxRasterSize = 4096;
  static constexpr size_t kSpriteCacheEntries = 1024;
  static constexpr size_t kSpriteCacheBytes = 256u << 20;
  static constexpr size_t kTextCacheEntries = 512;
  static constexpr size_t kTextCacheBytes = 64u << 20;

  // An accelerated, vsynced renderer for the window (software if there is none). nullptr
  // with an error line when SDL cannot make one.
  static std::unique_ptr<FrameRenderer> CreateForWindow(SDL_Window* window);
  // A software frame on a surface in memory: no window, no video device needed.
  // nullptr with an error line for a size that is not positive.
  static std::unique_ptr<FrameRenderer> CreateOffscreen(int width, int height);

  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // Offscreen: a new frame size. A window's size follows the window by itself.
  void Resize(int width, int height);
  int Width() const { return canvas_->Width(); }
  int Height() const { return canvas_->Height(); }

  // Clears, draws the scene and, in a window, presents.
  void Draw(Scene& scene);

  // Writes exactly the last drawn frame as a PNG. False with an error line when nothing
  // was drawn yet or the file cannot be written.
  bool SaveScreenshot(const std::string& path);
  // The last drawn frame as RGBA bytes, top row first (as in the PNG); empty before the
  // first frame.
  std::vector<uint8_t> ReadPixels();
  // One pixel of the last drawn frame, origin bottom-left like the screen.
  Pixel PixelAt(int x, int y);

  // The width and height in pixels of a text drawn at fontPixels in a box width pixels wide
  // (wrapped to it when wrap is true), rounded and laid out as Draw does.
  std::pair<int, int> MeasureText(const std::string& text, float fontPixels, float width,
                                  bool wrap);
  // The same text with a '\n' at each line break it is drawn with.
  std::string LaidOutText(const std::string& text, float fontPixels, float width, bool wrap);

  // Draws texts with the font file at path instead of the game's default.
  bool UseFont(const std::string& path);
  // Where the default font is looked for when no font was chosen.
  void SetFontFolder(std::string folder) { fonts_.SetFolder(std::move(folder)); }
  // How many sprite rasters and text layouts the caches keep (the byte limits stay).
  void SetCacheLimits(size_t sprites, size_t texts);
  // Lets go of every picture that can be made again (sprite rasters, text layouts, the
  // canvas's turned copies), for a system short of memory; the next Draw remakes what it
  // needs, to the same pixels.
  void DropCaches();
  // Makes ahead every picture the objects under roots can show at the current size, shown
  // or not (inactive, disabled, transparent, off the screen): sprites at the sizes they are
  // drawn, world ones through camera (may be nullptr), and texts as they stand. Sprites are
  // rasterised on the raster threads (as every frame's misses are); the caches grow to hold
  // all of it.
  void Warm(const std::vector<const SceneObject*>& roots, const Camera* camera);
  // Warms by time instead (0 ms, the default: all in one go): Warm only lists the pictures,
  // and each later Draw makes them for about this long before it draws (one thread, as a page
  // has; a picture is never cut, so a slice may run over by the last one). What a frame shows
  // before its picture is warmed is made by that frame, as any miss is. Only when pictures are made
  // changes, never which.
  void SetWarmSlice(double milliseconds) { warmSliceMs_ = milliseconds; }
  // True while a warm-up by time still has pictures to make.
  bool Warming() const { return !pendingSprites_.empty() || !pendingTexts_.empty(); }
  // With a slice too, the first frames are made by time: until one has every sprite picture it
  // shows, each Draw makes its missing ones for about this long and presents nothing (the
  // page's loading bar stays up), so that no one task makes the whole first frame.
  bool ShownWhole() const { return shownWhole_; }
  // How many threads rasterise sprites: 0 one per core, 1 the caller's alone (the same
  // pixels either way).
  void SetRasterThreads(int threads) { rasterThreads_ = threads; }
  // Keeps sprite rasters between runs in folder ("" for none); see RasterDiskCache. New
  // rasters are written after the frame that made them (see RasterDiskWriter).
  void SetDiskCache(std::string folder) {
    diskWriter_.SetCache(RasterDiskCache(std::move(folder)));
  }
  // Waits until every raster made so far is in the disk cache.
  void FinishDiskWrites() { diskWriter_.Finish(); }
  size_t CachedSprites() const { return spritePictures_.Count(); }
  size_t CachedTexts() const { return textPictures_.Count(); }
  const RenderStats& Stats() const { return stats_; }

 private:
  struct SvgSource {
    int id = 0;
    bool ok = false;
    std::string text;
    SvgInfo info;
  };
  struct SpriteKey {
    int source;
    int width;
    int height;
    friend bool operator==(const SpriteKey&, const SpriteKey&) = default;
  };
  struct SpriteKeyHash {
    size_t operator()(const SpriteKey& k) const {
      return (static_cast<size_t>(k.source) * 73856093u) ^ (static_cast<size_t>(k.width) << 16) ^
             static_cast<size_t>(k.height);
    }
  };
  struct TextKey {
    std::string text;
    int pixels;
    int wrapWidth;
    int align;
    friend bool operator==(const TextKey&, const TextKey&) = default;
  };
  struct TextKeyHash {
    size_t operator()(const TextKey& k) const {
      return std::hash<std::string>()(k.text) ^
             (static_cast<size_t>(k.pixels) * 2654435761u + static_cast<size_t>(k.wrapWidth) * 31u +
              static_cast<size_t>(k.align));
    }
  };
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  // One drawing resolved to canvas pixels (y down).
  struct Command {
    const DrawItem* item;
    float x, y;           // centre
    float width, height;  // > 0
    float angle;          // clockwise degrees
    bool flipX, flipY;
    float fontPixels;
    float radius;
    bool clipped;  // drawn only inside clip
    SDL_Rect clip;
  };
  using SpriteCache = PictureCache<SpriteKey, SpriteKeyHash>;
  using TextCache = PictureCache<TextKey, TextKeyHash>;

  explicit FrameRenderer(std::unique_ptr<RenderTarget> canvas);
  void Collect(const SceneObject& object, DrawList& list, const DrawContext& context);
  // The items as drawing commands; with cull, what cannot be seen (transparent, empty, off
  // the screen) is left out.
  void Resolve(const Camera* camera, const std::vector<const DrawItem*>& items,
               std::vector<Command>& out, bool cull);
  // A new sprite raster: from the disk cache, else rasterised (and queued to be stored there).
  SDL_Surface* Raster(const SvgSource& source, int width, int height, bool& fromDisk);
  struct SpriteSet {
    size_t count = 0;
    size_t bytes = 0;
  };
  using SpriteJob = std::pair<SvgSource*, SpriteKey>;
  // Each sprite picture of the commands once (cached or not), its size added up in set.
  std::vector<SpriteJob> SpriteJobs(const std::vector<Command>& commands, SpriteSet& set);
  // Makes the commands' sprite pictures that are not cached yet, in parallel; returns the
  // size of all the commands' sprite pictures.
  SpriteSet MakeSprites(const std::vector<Command>& commands);
  // A raster made into the cache's picture (and freed), counted in the stats; false when
  // there is none.
  bool KeepSprite(const SpriteKey& key, SDL_Surface* surface, bool fromDisk);
  void GrowCachesFor(const SpriteSet& warmed);
  // A slice of the warm-up by time: pending pictures made until the slice is spent.
  void WarmSlice();
  void Execute();
  void DrawSprite(const Command& command);
  void DrawRect(const Command& command);
  void DrawText(const Command& command);
  const Picture* SpritePicture(const std::string& path, int width, int height);
  const Picture* TextPicture(const DrawItem& item, int pixels, int wrapWidth) {
    return TextPicture(item.text, item.align, pixels, wrapWidth);
  }
  const Picture* TextPicture(const std::string& text, TextAlign align, int pixels, int wrapWidth);
  SvgSource* Source(const std::string& path);

  std::unique_ptr<RenderTarget> canvas_;
  FontSet fonts_;
  std::unordered_map<std::string, SvgSource, StringHash, std::equal_to<>> sources_;
  // Declared after the canvas: the pictures go first.
  SpriteCache spritePictures_{kSpriteCacheEntries, kSpriteCacheBytes};
  TextCache textPictures_{kTextCacheEntries, kTextCacheBytes};

  DrawList list_;
  std::vector<const DrawItem*> sorted_;
  std::vector<Command> commands_;  // the last drawn frame, for screenshots
  Color clearColor_{0, 0, 0, 1};
  bool hasFrame_ = false;
  bool warnedNoCamera_ = false;
  int drawWidth_ = 0;  // size of the last drawn frame
  int drawHeight_ = 0;
  std::vector<SDL_FPoint> outline_;
  RenderStats stats_;
  int rasterThreads_ = 0;
  size_t spriteEntries_ = kSpriteCacheEntries;  // the sprite cache's limits
  size_t spriteBytes_ = kSpriteCacheBytes;
  // The warm-up by time: what is left to make, kept by value (the previews it came from are
  // gone by the next frame).
  struct PendingText {
    std::string text;
    TextAlign align;
    int pixels;
    int wrapWidth;
  };
  double warmSliceMs_ = 0;
  bool shownWhole_ = false;  // a frame was presented with every sprite picture it shows
  // The commands' missing sprite pictures made for a slice; false while some are still missing.
  bool MakeSpritesForSlice(const std::vector<Command>& commands);
  // A slice's clock: true once warmSliceMs_ has passed since start.
  bool SliceSpent(Uint64 start) const;
  struct PendingSprite {
    std::string path;
    int width;
    int height;
  };
  std::deque<PendingSprite> pendingSprites_;
  std::deque<PendingText> pendingTexts_;
  // Declared last: it goes first, writing what is left while the rest still stands.
  RasterDiskWriter diskWriter_;
};

}  // namespace engine
