#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// A picture ready to draw on one canvas: a rasterised sprite or a rendered text. Made and
// owned by whoever asked the canvas for it; it must not outlive the canvas.
struct Picture {
  virtual ~Picture() = default;
  int width = 0;
  int height = 0;
};

// Where a picture lands, in canvas pixels (y down). The picture's centre is offset from
// the pivot before turning; angle turns it clockwise on screen about the pivot.
struct Placement {
  SDL_FPoint pivot{0, 0};
  SDL_FPoint offset{0, 0};
  float width = 0;  // drawn size, > 0
  float height = 0;
  float angle = 0;
  bool flipX = false;
  bool flipY = false;
};

// What the frame renderer draws on: a window's renderer, or a frame in memory. Colours
// are straight (not premultiplied) RGBA.
class RenderTarget {
 public:
  virtual ~RenderTarget() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // A window's canvas follows the window; a frame in memory gets a new size here.
  virtual void UpdateSize() {}
  virtual bool Resize(int /*width*/, int /*height*/) { return false; }

  // From a straight-alpha surface of any format; nullptr with SDL's error set on failure.
  virtual std::unique_ptr<Picture> MakePicture(SDL_Surface* surface) = 0;

  virtual void Clear(SDL_Color color) = 0;
  // tint multiplies the picture's colours; tint.a is its opacity.
  virtual void DrawPicture(const Picture& picture, const Placement& placement, SDL_Color tint) = 0;
  virtual void FillRect(const SDL_Rect& rect, SDL_Color color) = 0;
  // A convex outline, filled.
  virtual void FillConvex(const std::vector<SDL_FPoint>& outline, SDL_Color color) = 0;
  // Keeps the drawing that follows inside rect (canvas pixels, y down); nullptr: the whole
  // canvas again. Clear ignores it.
  virtual void SetClip(const SDL_Rect* rect) = 0;
  virtual void Present() {}
  // Frees pictures the canvas keeps for itself and can make again.
  virtual void DropCaches() {}

  // True when the pixels drawn stay readable after Present (a frame in memory); a window
  // must draw the frame again before ReadBack.
  virtual bool KeepsFrame() const = 0;
  // The canvas as RGBA bytes, top row first, alpha 255.
  virtual bool ReadBack(std::vector<uint8_t>& rgba) = 0;
  // One pixel (y down) without reading the whole frame; false when the canvas cannot.
  virtual bool ReadPixel(int /*x*/, int /*y*/, SDL_Color& /*out*/) const { return false; }
};

}  // namespace engine
