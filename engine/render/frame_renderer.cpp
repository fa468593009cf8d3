/*
 * Turns a scene into pixels. Draw collects the components' drawings into a list, sorts pointers to
 * them, resolves each into a Command in top-down screen pixels, makes the missing sprite pictures,
 * then executes the commands on a canvas and presents it. Sprites are rasterised from SVG at the
 * size they are shown, texts are rendered in white and tinted, and both are cached under keys that
 * include their size. Warm makes such pictures ahead, at once or in time slices spread over later
 * Draw calls. The commands point into the item list, which therefore outlives them for reading a
 * frame back.
 */
#include "engine/render/frame_renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/io/assets.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/parallel_jobs.h"
#include "engine/render/rect_geometry.h"
#include "engine/render/sdl_canvas.h"
#include "engine/render/software_canvas.h"
#include "engine/render/sprite.h"
#include "engine/render/svg_raster.h"

namespace engine {
namespace {

// Text asked for above this size is laid out and drawn at it, not stretched up.
constexpr int kMaxFontPixels = 512;

// Clamped first, so that a channel outside 0 to 1 cannot wrap around in the byte; 0.5 becomes
// 127.5 and rounds to 128.
Uint8 ToByte(float channel) {
  return static_cast<Uint8>(std::lround(Clamp(channel, 0, 1) * 255));
}

SDL_Color ToSdl(Color c) {
  return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// At least 1 and at most the raster limit, so 0.2 gives 1. A sprite larger than the limit gets a
// picture of the limit's size, which is stretched when drawn.
int RasterSide(float pixels) {
  return std::clamp(static_cast<int>(std::lround(pixels)), 1, FrameRenderer::kMaxRasterSize);
}

}  // namespace

std::unique_ptr<FrameRenderer> FrameRenderer::CreateForWindow(SDL_Window* window) {
  if (!window) {
    Log::Error("FrameRenderer: no window to draw in");
    return nullptr;
  }
  std::unique_ptr<RenderTarget> canvas = SdlCanvas::Create(window);
  if (!canvas) return nullptr;
  return std::unique_ptr<FrameRenderer>(new FrameRenderer(std::move(canvas)));
}

std::unique_ptr<FrameRenderer> FrameRenderer::CreateOffscreen(int width, int height) {
  std::unique_ptr<RenderTarget> canvas = SoftwareCanvas::Create(width, height);
  if (!canvas) return nullptr;
  return std::unique_ptr<FrameRenderer>(new FrameRenderer(std::move(canvas)));
}

FrameRenderer::FrameRenderer(std::unique_ptr<RenderTarget> canvas) : canvas_(std::move(canvas)) {}

// Pictures are made by the canvas, so they are released here, before any member is destroyed,
// whatever order the members are declared in.
FrameRenderer::~FrameRenderer() {
  spritePictures_.Clear();
  textPictures_.Clear();
}

void FrameRenderer::Resize(int width, int height) {
  if (width == Width() && height == Height()) return;
  // The old commands hold positions for the old size. Dropping them and hasFrame_ makes read-backs
  // come back empty until the next Draw.
  if (canvas_->Resize(width, height)) {
    commands_.clear();
    hasFrame_ = false;
  }
}

bool FrameRenderer::UseFont(const std::string& path) {
  // The keys of text pictures do not name the font, so pictures in the old font would otherwise
  // still be found.
  textPictures_.Clear();
  return fonts_.Use(path);
}

// Also takes back what GrowCachesFor added: the byte limit returns to its default and the entry
// limit to the given count.
void FrameRenderer::SetCacheLimits(size_t sprites, size_t texts) {
  spriteEntries_ = sprites;
  spriteBytes_ = kSpriteCacheBytes;
  spritePictures_.SetLimits(sprites, kSpriteCacheBytes);
  textPictures_.SetLimits(texts, kTextCacheBytes);
}

// Sprite keys hold a source's id, and ids are numbered from 0 again once sources_ is empty. The
// sprite pictures must therefore go together with the sources, or a new source would find
// another's picture.
void FrameRenderer::DropCaches() {
  spritePictures_.Clear();
  textPictures_.Clear();
  pendingSprites_.clear();  // pictures ahead of need: the next Draw makes what it needs
  pendingTexts_.clear();
  sources_.clear();
  canvas_->DropCaches();
}

// --- One frame ---

void FrameRenderer::Draw(Scene& scene) {
  canvas_->UpdateSize();
  list_.Clear();
  const DrawContext context{Width(), Height()};
  for (const auto& root : scene.Roots())
    Collect(*root, list_, context);

  // Pointers are taken only now that the list is complete, since adding items could move them.
  // They stay good until the next Draw clears the list.
  sorted_.clear();
  for (const DrawItem& item : list_.Items())
    sorted_.push_back(&item);
  // std::sort keeps no order between items that compare equal, so ties have to be settled inside
  // DrawsBefore.
  std::sort(sorted_.begin(), sorted_.end(),
            [](const DrawItem* a, const DrawItem* b) { return DrawsBefore(*a, *b); });

  const Camera* camera = Camera::FindActive(scene);
  clearColor_ = camera ? camera->BackgroundColor() : Color{0, 0, 0, 1};
  Resolve(camera, sorted_, commands_, true);
  // With a time slice set, nothing is presented until every sprite of the first frame has been
  // tried: each Draw makes a few and returns early, leaving hasFrame_ as it was. After that first
  // whole frame, a Draw spends its slice on the pending warm-up instead, and MakeSprites makes
  // what this frame still lacks without a time limit.
  if (warmSliceMs_ > 0 && !shownWhole_) {
    if (!MakeSpritesForSlice(commands_)) return;
  } else if (Warming()) {
    WarmSlice();
  }
  shownWhole_ = true;
  MakeSprites(commands_);
  Execute();
  canvas_->Present();
  hasFrame_ = true;
  diskWriter_.FrameDone(rasterThreads_ != 1);
}

// Walks depth first, parent before children. An inactive object hides its whole subtree unless
// everything is asked for. An exception costs only the component that threw it: drawings it had
// already added stay, and the walk goes on.
void FrameRenderer::Collect(const SceneObject& object, DrawList& list, const DrawContext& context) {
  if (!object.ActiveSelf() && !context.everything) return;
  for (const auto& component : object.Components()) {
    if (!component->IsActiveAndEnabled() && !context.everything) continue;
    const auto* drawable = dynamic_cast<const Drawable*>(component.get());
    if (!drawable) continue;
    try {
      drawable->Submit(list, context);
    } catch (...) {
      ReportCallbackFailure(component->TypeName() + " drawing " + object.Path(),
                            std::current_exception());
    }
  }
  for (const auto& child : object.Children())
    Collect(*child, list, context);
}

// Item positions count y upwards and Commands count it downwards, so y is subtracted from the
// height and angles are negated: on a screen 720 high, y 100 becomes 620. World items pass through
// the camera and have sizes, fonts and radii scaled by its pixels per unit; other items are
// already in pixels. With cull off, as for warming, empty, transparent and off-screen items are
// kept. The results point to the items, so the list must outlive them.
void FrameRenderer::Resolve(const Camera* camera, const std::vector<const DrawItem*>& items,
                            std::vector<Command>& out, bool cull) {
  const int width = Width();
  const int height = Height();
  out.clear();
  ViewTransform view;
  if (camera) {
    view = camera->View(width, height);
    // Having a camera again re-arms the error below, so each loss of the camera is reported once,
    // not once a frame.
    warnedNoCamera_ = false;
  }
  bool skippedWorld = false;
  for (const DrawItem* item : items) {
    Command c{};
    c.item = item;
    float scale = 1;
    if (item->key.space == DrawSpace::World) {
      if (!camera) {
        skippedWorld = true;
        continue;
      }
      const Vec2 p = view.WorldToScreen(item->center);
      c.x = p.x;
      c.y = static_cast<float>(height) - p.y;
      scale = view.pixelsPerUnit;
    } else {
      c.x = item->center.x;
      c.y = static_cast<float>(height) - item->center.y;
    }
    c.width = std::fabs(item->size.x) * scale;
    c.height = std::fabs(item->size.y) * scale;
    c.angle = -item->rotation;
    // A negative size means a mirrored drawing; the size itself was made positive above.
    c.flipX = item->size.x < 0;
    c.flipY = item->size.y < 0;
    c.fontPixels = item->fontSize * scale;
    c.radius = item->cornerRadius * scale;
    // What is drawn at all: the screen, or the item's window, on whole pixels so that
    // neighbouring windows share their edge.
    float left = 0, top = 0, right = static_cast<float>(width), bottom = static_cast<float>(height);
    if (item->clip) {
      Vec2 low = item->clip->min;
      Vec2 high = item->clip->max;
      if (item->key.space == DrawSpace::World) {
        low = view.WorldToScreen(low);
        high = view.WorldToScreen(high);
      }
      c.clipped = true;
      // Edges are rounded, not the width: a window from 10.4 to 20.6 starts at 10 and is 21 - 10 =
      // 11 wide. A neighbour starting at 20.6 then starts at 21, with no gap or overlap.
      c.clip.x = static_cast<int>(std::lround(std::min(low.x, high.x)));
      c.clip.y = static_cast<int>(std::lround(height - std::max(low.y, high.y)));
      c.clip.w = static_cast<int>(std::lround(std::max(low.x, high.x))) - c.clip.x;
      c.clip.h = static_cast<int>(std::lround(height - std::min(low.y, high.y))) - c.clip.y;
      if (cull && (c.clip.w <= 0 || c.clip.h <= 0)) continue;
      left = static_cast<float>(c.clip.x);
      top = static_cast<float>(c.clip.y);
      right = static_cast<float>(c.clip.x + c.clip.w);
      bottom = static_cast<float>(c.clip.y + c.clip.h);
    }

    // Shrinks the side that is too long for the picture, keeping the centre. A 200 by 100 box
    // becomes 100 by 100 for aspect 1, and 200 by 50 for aspect 4.
    if (item->kind == DrawItem::Kind::Sprite && item->preserveAspect && item->sprite &&
        item->sprite->aspect > 0 && c.height > 0) {
      const float aspect = item->sprite->aspect;
      if (c.width / c.height > aspect) {
        c.width = c.height * aspect;
      } else {
        c.height = c.width / aspect;
      }
    }
    // Text is not tested against its box, because its picture has its own size and may reach
    // beyond it; an empty window still drops it above.
    if (item->kind != DrawItem::Kind::Text && cull) {
      if (c.width <= 0 || c.height <= 0 || item->color.a <= 0) continue;
      // Drawings wholly off the screen or out of their window are neither rasterised nor
      // drawn.
      const float cs = std::fabs(std::cos(c.angle * kDegToRad));
      const float sn = std::fabs(std::sin(c.angle * kDegToRad));
      // Half the extent of the upright box around the turned one. A 100 by 20 drawing turned by 90
      // degrees reaches 10 pixels sideways and 50 up and down from its centre.
      const float ex = (c.width * cs + c.height * sn) / 2;
      const float ey = (c.width * sn + c.height * cs) / 2;
      if (c.x + ex < left || c.x - ex > right || c.y + ey < top || c.y - ey > bottom) continue;
    }
    out.push_back(c);
  }
  if (skippedWorld && cull && !warnedNoCamera_) {
    Log::Error("FrameRenderer: the scene has no active Camera; world drawings are not shown");
    warnedNoCamera_ = true;
  }
}

// Uses nothing but the stored commands and clear colour, so ReadPixels can run it again for the
// same frame. The count starts at 0 each time, so such a repeat does not add to it. Every run ends
// with no window set, which lets the next Clear reach the whole canvas.
void FrameRenderer::Execute() {
  canvas_->Clear(ToSdl(clearColor_));
  stats_.itemsDrawn = 0;
  const Command* clipping = nullptr;  // the command whose window is set, if any
  for (const Command& command : commands_) {
    // The window is changed only where it differs from the previous command's, so a run of items
    // in one window costs one SetClip.
    if (command.clipped != (clipping != nullptr) ||
        (clipping && !SDL_RectEquals(&command.clip, &clipping->clip))) {
      canvas_->SetClip(command.clipped ? &command.clip : nullptr);
      clipping = command.clipped ? &command : nullptr;
    }
    switch (command.item->kind) {
      case DrawItem::Kind::Sprite:
        DrawSprite(command);
        break;
      case DrawItem::Kind::Rect:
        DrawRect(command);
        break;
      case DrawItem::Kind::Text:
        DrawText(command);
        break;
    }
  }
  if (clipping) canvas_->SetClip(nullptr);
  // Reading back goes by the size the frame was drawn at, which the canvas may have left since.
  drawWidth_ = Width();
  drawHeight_ = Height();
}

void FrameRenderer::DrawSprite(const Command& c) {
  if (!c.item->sprite) return;
  // A side that rounds to 0 is not drawn, rather than being raised to 1 by RasterSide. Otherwise
  // the picture has whole-pixel sides and is placed at the exact size: 100.4 by 50.6 uses the 100
  // by 51 picture, so small size changes reuse it.
  if (std::lround(c.width) < 1 || std::lround(c.height) < 1) return;
  const Picture* picture =
      SpritePicture(c.item->sprite->path, RasterSide(c.width), RasterSide(c.height));
  if (!picture) return;
  Placement placement;
  placement.pivot = {c.x, c.y};
  placement.width = c.width;
  placement.height = c.height;
  placement.angle = c.angle;
  placement.flipX = c.flipX;
  placement.flipY = c.flipY;
  canvas_->DrawPicture(*picture, placement, ToSdl(c.item->color));
  ++stats_.itemsDrawn;
}

void FrameRenderer::DrawRect(const Command& c) {
  const SDL_Color color = ToSdl(c.item->color);
  // Upright, square-cornered rectangles are filled on whole pixels, with each edge rounded by
  // itself so that touching rectangles meet. One narrower than a pixel may round to nothing and is
  // skipped. Turned or rounded ones go through an outline instead.
  if (c.angle == 0 && c.radius < 0.5f) {
    const int left = static_cast<int>(std::lround(c.x - c.width / 2));
    const int top = static_cast<int>(std::lround(c.y - c.height / 2));
    const int right = static_cast<int>(std::lround(c.x + c.width / 2));
    const int bottom = static_cast<int>(std::lround(c.y + c.height / 2));
    if (right <= left || bottom <= top) return;
    canvas_->FillRect({left, top, right - left, bottom - top}, color);
  } else {
    RectOutline({c.x, c.y}, c.width, c.height, c.angle, c.radius, outline_);
    canvas_->FillConvex(outline_, color);
  }
  ++stats_.itemsDrawn;
}

void FrameRenderer::DrawText(const Command& c) {
  const DrawItem& item = *c.item;
  if (item.text.empty() || item.color.a <= 0) return;
  const int pixels = static_cast<int>(std::lround(c.fontPixels));
  if (pixels < 1) return;
  // 0 means no wrapping further on, so a wrapped box narrower than half a pixel must still give 1.
  const int wrapWidth = item.wrap ? std::max(1, static_cast<int>(std::lround(c.width))) : 0;
  const Picture* picture = TextPicture(item, std::min(pixels, kMaxFontPixels), wrapWidth);
  if (!picture) return;

  // The text's own box placed inside the item's box by the alignment, as an offset from
  // the item's centre, about which it turns.
  const float w = static_cast<float>(picture->width);
  const float h = static_cast<float>(picture->height);
  float dx = 0;
  // An 80 wide text in a 200 wide box gets dx = -60: its left edge is then at -60 - 40 = -100, the
  // box's left edge. Centred text keeps 0.
  if (item.align == TextAlign::Left) dx = (w - c.width) / 2;
  if (item.align == TextAlign::Right) dx = (c.width - w) / 2;
  float dy = 0;
  if (item.valign == TextVAlign::Top) dy = (h - c.height) / 2;
  if (item.valign == TextVAlign::Bottom) dy = (c.height - h) / 2;
  Placement placement;
  placement.pivot = {c.x, c.y};
  placement.offset = {dx, dy};
  placement.width = w;
  placement.height = h;
  placement.angle = c.angle;
  canvas_->DrawPicture(*picture, placement, ToSdl(item.color));
  ++stats_.itemsDrawn;
}

// --- Pictures ---

FrameRenderer::SvgSource* FrameRenderer::Source(const std::string& path) {
  if (auto it = sources_.find(std::string_view(path)); it != sources_.end()) {
    return it->second.ok ? &it->second : nullptr;
  }
  SvgSource source;
  // The count before inserting: 0 for the first file, 1 for the second. This stays unique because
  // entries are never removed singly.
  source.id = static_cast<int>(sources_.size());
  std::string why = "cannot read the file";
  if (std::optional<std::string> text = ReadAsset(path)) {
    source.text = std::move(*text);
    if (auto info = ReadSvgInfo(source.text, &why)) {
      source.info = *info;
      source.ok = true;
    }
  }
  if (!source.ok) Log::Error("FrameRenderer: cannot draw the sprite " + path + ": " + why);
  auto& stored = sources_.emplace(path, std::move(source)).first->second;
  return stored.ok ? &stored : nullptr;
}

// The slow path for a picture that was not made ahead. It rasterises on the calling thread, and a
// failure turns off the whole source, at every size.
const Picture* FrameRenderer::SpritePicture(const std::string& path, int width, int height) {
  SvgSource* source = Source(path);
  if (!source) return nullptr;
  const SpriteKey key{source->id, width, height};
  if (const Picture* found = spritePictures_.Find(key)) return found;

  bool fromDisk = false;
  SDL_Surface* surface = Raster(*source, width, height, fromDisk);
  if (fromDisk) ++stats_.diskHits;
  std::unique_ptr<Picture> picture = surface ? canvas_->MakePicture(surface) : nullptr;
  SDL_FreeSurface(surface);
  if (!picture) {
    // Not tried again, so that a broken file is one error line, not one a frame.
    Log::Error("FrameRenderer: cannot rasterise " + path + ": " + SDL_GetError());
    source->ok = false;
    return nullptr;
  }
  ++stats_.spriteRasters;
  stats_.spritePixels += static_cast<long>(width) * height;
  return spritePictures_.Insert(key, std::move(picture));
}

// Rounds and caps just as DrawText does, so the result is the size of what will be drawn. A font
// size that rounds below 1 measures {0, 0}.
std::pair<int, int> FrameRenderer::MeasureText(const std::string& text, float fontPixels,
                                               float width, bool wrap) {
  const int pixels = static_cast<int>(std::lround(fontPixels));
  if (pixels < 1) return {0, 0};
  const int wrapWidth = wrap ? std::max(1, static_cast<int>(std::lround(width))) : 0;
  return fonts_.Measure(text, std::min(pixels, kMaxFontPixels), wrapWidth);
}

std::string FrameRenderer::LaidOutText(const std::string& text, float fontPixels, float width,
                                       bool wrap) {
  const int pixels = static_cast<int>(std::lround(fontPixels));
  if (pixels < 1) return text;
  const int wrapWidth = wrap ? std::max(1, static_cast<int>(std::lround(width))) : 0;
  return fonts_.LaidOut(text, std::min(pixels, kMaxFontPixels), wrapWidth);
}

// Runs on the raster threads as well, so it reads the source without changing it and leaves the
// statistics to the caller, reporting a disk hit through fromDisk. The caller owns the surface,
// which is null on failure.
SDL_Surface* FrameRenderer::Raster(const SvgSource& source, int width, int height, bool& fromDisk) {
  const RasterDiskCache& disk = diskWriter_.Cache();
  uint64_t key = 0;
  fromDisk = false;
  if (disk.Enabled()) {
    key = RasterDiskCache::KeyOf(source.text, width, height);
    if (SDL_Surface* stored = disk.Load(key, width, height)) {
      fromDisk = true;
      return stored;
    }
  }
  SDL_Surface* surface = RasteriseSvg(source.text, source.info, width, height);
  if (surface) diskWriter_.Queue(key, *surface);
  return surface;
}

// --- Warming ---

void FrameRenderer::Warm(const std::vector<const SceneObject*>& roots, const Camera* camera) {
  canvas_->UpdateSize();
  DrawList list;
  const DrawContext context{Width(), Height(), true};
  for (const SceneObject* root : roots)
    Collect(*root, list, context);
  std::vector<const DrawItem*> items;
  for (const DrawItem& item : list.Items())
    items.push_back(&item);
  std::vector<Command> commands;
  Resolve(camera, items, commands, false);
  // A side on a half pixel may round either way once laid out in its place: both are made.
  auto sidesOf = [](float side) {
    const bool half = std::fabs(side - std::floor(side) - 0.5f) < 0.01f;
    // A side of 20.5 gives 20.4, 20.5 and 20.6, which round to 20, 21 and 21; the repeats are
    // dropped when the pictures are listed.
    return half ? std::vector<float>{side - 0.1f, side, side + 0.1f} : std::vector<float>{side};
  };
  // The count is fixed first so that the added variants are not varied again, and each command is
  // copied because push_back may move the vector.
  const size_t resolved = commands.size();
  for (size_t i = 0; i < resolved; ++i) {
    const Command c = commands[i];
    if (c.item->kind != DrawItem::Kind::Sprite) continue;
    for (float width : sidesOf(c.width)) {
      for (float height : sidesOf(c.height)) {
        if (width == c.width && height == c.height) continue;
        Command other = c;
        other.width = width;
        other.height = height;
        commands.push_back(other);
      }
    }
  }

  std::vector<PendingText> texts;
  for (const Command& c : commands) {
    if (c.item->kind != DrawItem::Kind::Text) continue;
    const DrawItem& item = *c.item;
    if (item.text.empty()) continue;
    const int pixels = static_cast<int>(std::lround(c.fontPixels));
    if (pixels < 1) continue;
    const int wrapWidth = item.wrap ? std::max(1, static_cast<int>(std::lround(c.width))) : 0;
    // The text is copied, because the item list ends with this call while pending texts may wait
    // for several frames.
    texts.push_back({item.text, item.align, std::min(pixels, kMaxFontPixels), wrapWidth});
  }
  if (warmSliceMs_ <= 0) {
    GrowCachesFor(MakeSprites(commands));
    for (const PendingText& t : texts)
      TextPicture(t.text, t.align, t.pixels, t.wrapWidth);
    return;
  }
  // By time: the whole list now (it is cheap; the pictures are not), made slice by slice.
  // Only the list now: its pictures, and the sprites' files, wait for the next frames' slices.
  SpriteSet set;
  std::unordered_map<std::string, bool> seen;
  // A new warm-up replaces what an earlier one had left undone.
  pendingSprites_.clear();
  for (const Command& c : commands) {
    if (c.item->kind != DrawItem::Kind::Sprite || !c.item->sprite) continue;
    if (std::lround(c.width) < 1 || std::lround(c.height) < 1) continue;
    PendingSprite sprite{c.item->sprite->path, RasterSide(c.width), RasterSide(c.height)};
    // Told apart by path and size, such as "a.svg@64x32", because a SpriteKey needs the source's
    // id and getting that would read the file now.
    const std::string id =
        sprite.path + '@' + std::to_string(sprite.width) + 'x' + std::to_string(sprite.height);
    if (!seen.emplace(id, true).second) continue;
    ++set.count;
    set.bytes += static_cast<size_t>(sprite.width) * static_cast<size_t>(sprite.height) * 4;
    pendingSprites_.push_back(std::move(sprite));
  }
  pendingTexts_.assign(texts.begin(), texts.end());
  GrowCachesFor(set);
}

bool FrameRenderer::SliceSpent(Uint64 start) const {
  const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
  return static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerMs >= warmSliceMs_;
}

bool FrameRenderer::MakeSpritesForSlice(const std::vector<Command>& commands) {
  // One picture at least, however short the slice, so that the first frame comes.
  const Uint64 start = SDL_GetPerformanceCounter();
  SpriteSet set;
  bool made = false;
  // The jobs are listed afresh on each call and finished ones are skipped, so the work resumes
  // where it stopped. Time is checked before a picture is started, so a slice overruns by one
  // picture at most. Failures do not hold back the true that lets the frame be shown.
  for (const auto& [source, key] : SpriteJobs(commands, set)) {
    if (spritePictures_.Find(key)) continue;
    if (made && SliceSpent(start)) return false;
    made = true;
    bool fromDisk = false;
    SDL_Surface* surface = Raster(*source, key.width, key.height, fromDisk);
    if (!KeepSprite(key, surface, fromDisk)) {
      // As SpritePicture does: a broken file is one error line, and never waited for again.
      Log::Error(std::string("FrameRenderer: cannot rasterise a sprite: ") + SDL_GetError());
      source->ok = false;
    }
  }
  return true;
}

void FrameRenderer::WarmSlice() {
  // One picture at least, however short the slice, so that every warm-up ends.
  const Uint64 start = SDL_GetPerformanceCounter();
  auto spent = [&] { return SliceSpent(start); };
  // Sprites come before texts. Each turn takes one entry off a queue, and one that is unreadable
  // or already made goes straight on to the next without a look at the clock.
  while (Warming()) {
    if (!pendingSprites_.empty()) {
      const PendingSprite sprite = std::move(pendingSprites_.front());
      pendingSprites_.pop_front();
      SvgSource* source = Source(sprite.path);
      if (!source) continue;
      const SpriteKey key{source->id, sprite.width, sprite.height};
      if (spritePictures_.Find(key)) continue;
      bool fromDisk = false;
      SDL_Surface* surface = Raster(*source, key.width, key.height, fromDisk);
      // A failure is passed over here and the source stays usable, so the error is reported if the
      // sprite is ever drawn.
      KeepSprite(key, surface, fromDisk);
    } else {
      const PendingText t = std::move(pendingTexts_.front());
      pendingTexts_.pop_front();
      TextPicture(t.text, t.align, t.pixels, t.wrapWidth);
    }
    if (spent()) break;
  }
}

// Lists each source and size once, with the same size rules as DrawSprite. set totals all of them,
// including those already cached, at 4 bytes a pixel: 64 by 32 counts 8192. Sources that cannot be
// read are left out.
std::vector<FrameRenderer::SpriteJob> FrameRenderer::SpriteJobs(
    const std::vector<Command>& commands, SpriteSet& set) {
  std::vector<SpriteJob> jobs;
  std::unordered_map<SpriteKey, bool, SpriteKeyHash> seen;
  for (const Command& c : commands) {
    if (c.item->kind != DrawItem::Kind::Sprite || !c.item->sprite) continue;
    if (std::lround(c.width) < 1 || std::lround(c.height) < 1) continue;
    SvgSource* source = Source(c.item->sprite->path);
    if (!source) continue;
    const SpriteKey key{source->id, RasterSide(c.width), RasterSide(c.height)};
    if (!seen.emplace(key, true).second) continue;
    ++set.count;
    set.bytes += static_cast<size_t>(key.width) * static_cast<size_t>(key.height) * 4;
    jobs.emplace_back(source, key);
  }
  return jobs;
}

FrameRenderer::SpriteSet FrameRenderer::MakeSprites(const std::vector<Command>& commands) {
  // Every sprite picture of the commands not made yet, once, rasterised on the raster threads
  // and made into pictures here (a window's textures belong to this thread).
  struct Job {
    SvgSource* source;
    SpriteKey key;
    SDL_Surface* surface = nullptr;
    bool fromDisk = false;
  };
  std::vector<Job> jobs;
  SpriteSet set;
  for (const auto& [source, key] : SpriteJobs(commands, set))
    if (!spritePictures_.Find(key)) jobs.push_back({source, key});
  // The vector is complete before the threads start and each writes only to its own job, so no
  // lock is needed. All jobs must be finished on return, as the surfaces are used next.
  RunParallel(jobs.size(), rasterThreads_, [&](size_t i) {
    Job& job = jobs[i];
    job.surface = Raster(*job.source, job.key.width, job.key.height, job.fromDisk);
  });
  for (Job& job : jobs)
    KeepSprite(job.key, job.surface, job.fromDisk);
  return set;
}

// Takes over the surface and frees it whether or not a picture comes of it. A picture loaded from
// disk is counted under spriteRasters too.
bool FrameRenderer::KeepSprite(const SpriteKey& key, SDL_Surface* surface, bool fromDisk) {
  if (fromDisk) ++stats_.diskHits;
  std::unique_ptr<Picture> picture = surface ? canvas_->MakePicture(surface) : nullptr;
  SDL_FreeSurface(surface);
  if (!picture) return false;  // left to SpritePicture, which says why once
  ++stats_.spriteRasters;
  stats_.spritePixels += static_cast<long>(key.width) * key.height;
  spritePictures_.Insert(key, std::move(picture));
  return true;
}
void FrameRenderer::GrowCachesFor(const SpriteSet& warmed) {
  // Room for what a scene warms and as much again for what it makes as it plays, so that
  // warming is never evicted by its own pictures.
  spriteEntries_ = std::max(spriteEntries_, 2 * warmed.count);
  spriteBytes_ = std::max(spriteBytes_, 2 * warmed.bytes);
  spritePictures_.SetLimits(spriteEntries_, spriteBytes_);
}

const Picture* FrameRenderer::TextPicture(const std::string& text, TextAlign align, int pixels,
                                          int wrapWidth) {
  // The alignment is part of the key because it shifts the lines of a text against each other
  // inside the picture.
  TextKey key{text, pixels, wrapWidth, static_cast<int>(align)};
  if (const Picture* found = textPictures_.Find(key)) return found;
  TTF_Font* font = fonts_.AtSize(pixels);
  if (!font) return nullptr;
  // The alignment stays set on the font, which other texts of this size share, so it is set before
  // each rendering.
  TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_CENTER);
  // Rendered white and tinted when drawn, so a colour or fade change costs no new layout.
  const std::string lines = fonts_.LaidOut(text, pixels, wrapWidth);
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended_Wrapped(font, lines.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  std::unique_ptr<Picture> picture = surface ? canvas_->MakePicture(surface) : nullptr;
  SDL_FreeSurface(surface);
  if (!picture) {
    Log::Error("FrameRenderer: cannot render the text \"" + text + "\": " + SDL_GetError());
    return nullptr;
  }
  ++stats_.textRenders;
  return textPictures_.Insert(std::move(key), std::move(picture));
}

// --- Reading the frame back ---

std::vector<uint8_t> FrameRenderer::ReadPixels() {
  if (!hasFrame_) return {};
  // A window's back buffer is undefined after presenting: the last frame is drawn again
  // and read back without being presented; the next frame clears it.
  if (!canvas_->KeepsFrame()) Execute();
  std::vector<uint8_t> pixels;
  if (!canvas_->ReadBack(pixels)) return {};
  return pixels;
}

Pixel FrameRenderer::PixelAt(int x, int y) {
  if (!hasFrame_ || x < 0 || y < 0 || x >= drawWidth_ || y >= drawHeight_) return {};
  // y counts from the bottom while rows are stored top first: in a frame 720 high, y 0 is row 719.
  const int row = drawHeight_ - 1 - y;
  SDL_Color color;
  // When the canvas cannot give a single pixel, the whole frame is read and the pixel picked out,
  // at four bytes each.
  if (canvas_->ReadPixel(x, row, color)) return {color.r, color.g, color.b, color.a};
  const std::vector<uint8_t> pixels = ReadPixels();
  if (pixels.empty()) return {};
  const size_t at = (static_cast<size_t>(row) * drawWidth_ + x) * 4;
  return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
}

bool FrameRenderer::SaveScreenshot(const std::string& path) {
  if (!hasFrame_) {
    Log::Error("FrameRenderer: no frame drawn yet for the screenshot " + path);
    return false;
  }
  std::vector<uint8_t> pixels = ReadPixels();
  if (pixels.empty()) return false;
  // The surface borrows the vector's memory without copying, so pixels must outlive it; freeing
  // the surface leaves that memory alone.
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels.data(), drawWidth_, drawHeight_, 32, drawWidth_ * 4, SDL_PIXELFORMAT_RGBA32);
  const bool saved = image && IMG_SavePNG(image, path.c_str()) == 0;
  if (!saved) {
    Log::Error("FrameRenderer: cannot write the screenshot " + path + ": " + SDL_GetError());
  }
  SDL_FreeSurface(image);
  return saved;
}

}  // namespace engine
