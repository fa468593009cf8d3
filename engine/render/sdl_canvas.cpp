/*
 * Draws on a window through one SDL renderer, which every call here shares. Create makes the
 * renderer and measures its output before handing the canvas out, so the stored size is set before
 * the first draw. Surfaces become textures once, in MakePicture, and DrawPicture then places,
 * tints and turns them. Present shows what has been drawn since the last one.
 */
#include "engine/render/sdl_canvas.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

struct TexturePicture : Picture {
  // SDL_DestroyRenderer frees the renderer's textures too, so a picture destroyed after its canvas
  // would pass SDL a dead pointer.
  ~TexturePicture() override { SDL_DestroyTexture(texture); }
  SDL_Texture* texture = nullptr;
};

}  // namespace

std::unique_ptr<SdlCanvas> SdlCanvas::Create(SDL_Window* window) {
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) {
    Log::Info(std::string("FrameRenderer: no accelerated renderer (") + SDL_GetError() +
              "), drawing in software");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    Log::Error(std::string("FrameRenderer: cannot make a renderer: ") + SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<SdlCanvas> canvas(new SdlCanvas(renderer));
  // Blending applies to FillRect and FillConvex; without it a translucent colour would overwrite
  // what lies beneath.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  canvas->UpdateSize();
  return canvas;
}

SdlCanvas::~SdlCanvas() {
  SDL_DestroyRenderer(renderer_);
}

void SdlCanvas::UpdateSize() {
  // A fitted size wins over the renderer's output size, so window changes leave it alone.
  if (fittedWidth_ > 0) {
    width_ = fittedWidth_;
    height_ = fittedHeight_;
    return;
  }
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
}

bool SdlCanvas::Resize(int width, int height) {
  // On failure the previous size stays in force.
  if (SDL_RenderSetLogicalSize(renderer_, width, height) != 0) return false;
  // Both sides must be positive to count as fitted: 300 x 0 stores 0 x 0, and UpdateSize then asks
  // the renderer.
  fittedWidth_ = width > 0 && height > 0 ? width : 0;
  fittedHeight_ = fittedWidth_ > 0 ? height : 0;
  UpdateSize();
  return true;
}

std::unique_ptr<Picture> SdlCanvas::MakePicture(SDL_Surface* surface) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  auto picture = std::make_unique<TexturePicture>();
  picture->texture = texture;
  picture->width = surface->w;
  picture->height = surface->h;
  return picture;
}

void SdlCanvas::Clear(SDL_Color color) {
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, 255);
  SDL_RenderClear(renderer_);
}

void SdlCanvas::DrawPicture(const Picture& picture, const Placement& p, SDL_Color tint) {
  // The cast is unchecked: the picture must come from this class's MakePicture.
  SDL_Texture* texture = static_cast<const TexturePicture&>(picture).texture;
  // Tint and opacity stay on the texture between draws, so both are set each time, even for plain
  // white.
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  const float left = p.pivot.x + p.offset.x - p.width / 2;
  const float top = p.pivot.y + p.offset.y - p.height / 2;
  if (p.angle == 0 && !p.flipX && !p.flipY) {
    // Upright pictures land on whole pixels, so that a raster is copied one to one.
    const SDL_Rect dst{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                       static_cast<int>(std::lround(p.width)),
                       static_cast<int>(std::lround(p.height))};
    SDL_RenderCopy(renderer_, texture, nullptr, &dst);
    return;
  }
  const SDL_FRect dst{left, top, p.width, p.height};
  // SDL wants the turning point relative to the rectangle's top left. Pivot (100, 100), offset (0,
  // -20) and size 40 x 40 give left 80, top 60 and centre (20, 40).
  const SDL_FPoint center{p.pivot.x - left, p.pivot.y - top};
  const int flip = (p.flipX ? SDL_FLIP_HORIZONTAL : 0) | (p.flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, p.angle, &center,
                    static_cast<SDL_RendererFlip>(flip));
}

void SdlCanvas::FillRect(const SDL_Rect& rect, SDL_Color color) {
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderFillRect(renderer_, &rect);
}

void SdlCanvas::FillConvex(const std::vector<SDL_FPoint>& outline, SDL_Color color) {
  if (outline.size() < 3) return;
  // A fan of triangles around the outline's first point.
  vertices_.clear();
  indices_.clear();
  for (const SDL_FPoint& point : outline)
    vertices_.push_back({point, color, {0, 0}});
  // Five points give the triangles (0,1,2), (0,2,3) and (0,3,4).
  for (int i = 1; i + 1 < static_cast<int>(outline.size()); ++i) {
    indices_.insert(indices_.end(), {0, i, i + 1});
  }
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
}

void SdlCanvas::Present() {
  SDL_RenderPresent(renderer_);
}

bool SdlCanvas::ReadBack(std::vector<uint8_t>& rgba) {
  rgba.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
  // RGBA32 names byte order in memory, so the bytes come out as R, G, B, A on any processor.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width_ * 4) !=
      0) {
    Log::Error(std::string("FrameRenderer: cannot read the frame back: ") + SDL_GetError());
    rgba.clear();
    return false;
  }
  for (size_t i = 3; i < rgba.size(); i += 4)
    rgba[i] = 255;
  return true;
}

}  // namespace engine
