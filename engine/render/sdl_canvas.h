#pragma once

#include "engine/render/render_target.h"

namespace engine {

// A window's canvas: an SDL renderer (accelerated where the platform has one). Owns the
// renderer, not the window.
class SdlCanvas : public RenderTarget {
 public:
  // nullptr with an error line when SDL cannot make a renderer for the window.
  static std::unique_ptr<SdlCanvas> Create(SDL_Window* window);
  ~SdlCanvas() override;

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void UpdateSize() override;
  // A size other than the window's is drawn at that size and fitted into the window, with
  // bars where the shapes differ (SDL's logical size); 0 x 0 draws at the window's own size.
  bool Resize(int width, int height) override;

  std::unique_ptr<Picture> MakePicture(SDL_Surface* surface) override;
  void Clear(SDL_Color color) override;
  void DrawPicture(const Picture& picture, const Placement& placement, SDL_Color tint) override;
  void FillRect(const SDL_Rect& rect, SDL_Color color) override;
  void FillConvex(const std::vector<SDL_FPoint>& outline, SDL_Color color) override;
  void SetClip(const SDL_Rect* rect) override { SDL_RenderSetClipRect(renderer_, rect); }
  void Present() override;
  bool KeepsFrame() const override { return false; }
  bool ReadBack(std::vector<uint8_t>& rgba) override;

 private:
  explicit SdlCanvas(SDL_Renderer* renderer) : renderer_(renderer) {}

  SDL_Renderer* renderer_;
  int width_ = 0;
  int height_ = 0;
  int fittedWidth_ = 0;  // the logical size, or 0
  int fittedHeight_ = 0;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
