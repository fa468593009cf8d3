#pragma once

#include <cstdint>
#include <optional>
#include <unordered_set>

#include "engine/render/picture_cache.h"
#include "engine/render/render_target.h"

namespace engine {

// A frame in memory, drawn by our own compositor: pictures are kept with premultiplied
// alpha and blended with exact rounding (SSE2 where the processor has it, the same results
// without); turned and scaled pictures are sampled bilinearly, and a turn drawn twice is
// kept, so that bodies at rest cost a copy. Needs no video device. Owns its surface.
class SoftwareCanvas : public RenderTarget {
 public:
  // nullptr with an error line for a size that is not positive or too big.
  static std::unique_ptr<SoftwareCanvas> Create(int width, int height);
  ~SoftwareCanvas() override;

  int Width() const override { return surface_->w; }
  int Height() const override { return surface_->h; }
  bool Resize(int width, int height) override;

  std::unique_ptr<Picture> MakePicture(SDL_Surface* surface) override;
  void Clear(SDL_Color color) override;
  void DrawPicture(const Picture& picture, const Placement& placement, SDL_Color tint) override;
  void FillRect(const SDL_Rect& rect, SDL_Color color) override;
  void FillConvex(const std::vector<SDL_FPoint>& outline, SDL_Color color) override;
  void SetClip(const SDL_Rect* rect) override;
  bool KeepsFrame() const override { return true; }
  void DropCaches() override { turned_.Clear(); }
  bool ReadBack(std::vector<uint8_t>& rgba) override;
  bool ReadPixel(int x, int y, SDL_Color& out) const override;

 private:
  explicit SoftwareCanvas(SDL_Surface* surface) : surface_(surface) {}
  uint32_t* Row(int y) const {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) +
                                       static_cast<size_t>(y) * surface_->pitch);
  }
  // The pixels drawing may change: the clip within the frame, [left, right) x [top, bottom).
  struct Area {
    int left, top, right, bottom;
  };
  Area DrawArea() const;
  void FillSpan(int y, int x0, int x1, uint32_t premultiplied);
  void Blit(const Picture& picture, int left, int top, SDL_Color tint);

  struct TurnedKey {
    uint64_t picture;
    uint32_t angleBits;
    bool flipX;
    bool flipY;
    friend bool operator==(const TurnedKey&, const TurnedKey&) = default;
  };
  struct TurnedKeyHash {
    size_t operator()(const TurnedKey& k) const {
      uint64_t h = static_cast<uint64_t>(k.picture * 0x9E3779B97F4A7C15ull) ^ k.angleBits ^
                   (uint64_t{k.flipX} << 40) ^ (uint64_t{k.flipY} << 41);
      if constexpr (sizeof(size_t) < sizeof(uint64_t)) h ^= h >> 32;  // a 32-bit size_t (wasm32)
      return static_cast<size_t>(h);
    }
  };
  static constexpr size_t kMaxSeenTurns = 8192;

  SDL_Surface* surface_;  // XRGB8888
  std::optional<SDL_Rect> clip_;
  uint64_t serials_ = 0;
  PictureCache<TurnedKey, TurnedKeyHash> turned_{1024, 64u << 20};
  std::unordered_set<TurnedKey, TurnedKeyHash> seenTurns_;
};

}  // namespace engine
