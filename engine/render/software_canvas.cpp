/*
 * Draws frames on the CPU into a 32-bit surface in memory. MakePicture turns a surface into
 * premultiplied pixels with a border and row spans, and DrawPicture sends them down one of three
 * paths: a straight copy of rows, a turn at the picture's own size that may be kept for reuse, or
 * a scaled resampling. The paths share the same blend arithmetic and cut themselves to the area
 * DrawArea gives. Pictures are cast to SoftPicture unchecked, so they must come from a canvas of
 * this kind.
 */
#include "engine/render/software_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/core/math.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace engine {
namespace {

constexpr int kMaxSide = 16384;

// Premultiplied ARGB8888 with a one-pixel transparent border all round, so that bilinear
// sampling at the edges needs no bounds checks and fades the edge out smoothly.
struct SoftPicture : Picture {
  uint64_t serial = 0;  // never reused, unlike addresses
  int stride = 0;
  std::vector<uint32_t> pixels;
  // Per row, the range [begin, end) outside which every pixel is transparent: blits skip
  // the empty corners of round and turned pictures.
  std::vector<uint16_t> spanBegin;
  std::vector<uint16_t> spanEnd;

  // Skips the border's top row and left column. y may run from -1 to height, and x in the returned
  // row from -1 to width; Sample depends on both.
  const uint32_t* Row(int y) const {
    return pixels.data() + static_cast<size_t>(y + 1) * stride + 1;
  }
  // Needs premultiplied pixels: only then is a fully transparent pixel exactly 0 whatever colour
  // it had. A row with nothing in it ends with begin == end == width, which Blit skips.
  void FindSpans() {
    spanBegin.assign(static_cast<size_t>(height), 0);
    spanEnd.assign(static_cast<size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
      const uint32_t* row = Row(y);
      int begin = 0;
      int end = width;
      while (begin < end && row[begin] == 0)
        ++begin;
      while (end > begin && row[end - 1] == 0)
        --end;
      spanBegin[y] = static_cast<uint16_t>(begin);
      spanEnd[y] = static_cast<uint16_t>(end);
    }
  }
};

// Multipliers (0..255) for the B, G, R, A bytes of a premultiplied pixel.
struct Tint {
  uint16_t m[4] = {255, 255, 255, 255};
  bool identity = true;
};

// x / 255 rounded to nearest without a division, for products of two bytes. 150 * 100 = 15000
// becomes 15128, then (15128 + 59) >> 8 = 59, where the exact quotient is 58.8.
inline uint32_t Div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

Tint MakeTint(SDL_Color c) {
  Tint t;
  // The colour multipliers already contain the opacity, because a premultiplied pixel must fade in
  // colour as well as in alpha. White at alpha 128 gives 128 in all four places. No multiplier
  // exceeds m[3], so a tinted pixel's colours still do not exceed its alpha.
  t.m[0] = static_cast<uint16_t>(Div255(c.b * c.a));
  t.m[1] = static_cast<uint16_t>(Div255(c.g * c.a));
  t.m[2] = static_cast<uint16_t>(Div255(c.r * c.a));
  t.m[3] = c.a;
  t.identity = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
  return t;
}

uint32_t Premultiply(SDL_Color c) {
  return (static_cast<uint32_t>(c.a) << 24) | (Div255(c.r * c.a) << 16) | (Div255(c.g * c.a) << 8) |
         Div255(c.b * c.a);
}

// Two 8-bit channels at once (0x00XX00YY) times f / 255, rounded like Div255.
inline uint32_t MulPairs(uint32_t pairs, uint32_t f) {
  // Each product is at most 255 * 255 + 128 = 65153, which fits its 16-bit half, so the lower
  // channel never carries into the upper one.
  const uint32_t t = pairs * f + 0x00800080u;
  return ((t + ((t >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

inline uint32_t ApplyTint(uint32_t s, const Tint& t) {
  return (Div255((s >> 24) * t.m[3]) << 24) | (Div255(((s >> 16) & 255) * t.m[2]) << 16) |
         (Div255(((s >> 8) & 255) * t.m[1]) << 8) | Div255((s & 255) * t.m[0]);
}

// Premultiplied source over destination. Channels cannot overflow: each source channel
// is at most its alpha and the destination keeps at most 255 - alpha.
inline uint32_t Over(uint32_t s, uint32_t d) {
  // Half red, 0x80800000, over white: inv is 127, white shrinks to 127 per channel, and the result
  // is red 255, green and blue 127.
  const uint32_t inv = 255 - (s >> 24);
  return s + (MulPairs(d & 0x00ff00ffu, inv) | (MulPairs((d >> 8) & 0x00ff00ffu, inv) << 8));
}

// Linear blend of two premultiplied pixels, f from 0 (a) to 255.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t f) {
  // The weights add up to 256, so two equal pixels blend to themselves and the shift by 8 replaces
  // a division. All four channels get the same weights, which keeps colours at or below alpha, as
  // Over requires.
  const uint32_t g = 256 - f;
  const uint32_t rb = (((a & 0x00ff00ffu) * g + (b & 0x00ff00ffu) * f) >> 8) & 0x00ff00ffu;
  const uint32_t ag =
      ((((a >> 8) & 0x00ff00ffu) * g + ((b >> 8) & 0x00ff00ffu) * f) >> 8) & 0x00ff00ffu;
  return rb | (ag << 8);
}

inline uint32_t BlendPixel(uint32_t s, uint32_t d, const Tint& tint) {
  if (!tint.identity) s = ApplyTint(s, tint);
  const uint32_t a = s >> 24;
  // The two shortcuts give what Over would: a premultiplied pixel of alpha 0 adds nothing, and one
  // of alpha 255 leaves nothing of the destination.
  if (a == 0) return d;
  if (a == 255) return s;
  return Over(s, d);
}

#ifdef __SSE2__
// Div255 on eight unsigned 16-bit lanes. The largest sum, 65153 + 254, still fits, so wrapping
// addition is enough.
inline __m128i Div255x8(__m128i x) {
  const __m128i t = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Four pixels of premultiplied source over destination, the same arithmetic as Over.
inline __m128i Over4(__m128i s, __m128i d, const Tint& tint, __m128i mult) {
  const __m128i zero = _mm_setzero_si128();
  __m128i slo = _mm_unpacklo_epi8(s, zero);
  __m128i shi = _mm_unpackhi_epi8(s, zero);
  if (!tint.identity) {
    slo = Div255x8(_mm_mullo_epi16(slo, mult));
    shi = Div255x8(_mm_mullo_epi16(shi, mult));
  }
  const __m128i c255 = _mm_set1_epi16(255);
  // The shuffles copy each pixel's alpha, the top one of its four lanes, over all four, so that
  // one multiplication scales the whole destination pixel by 255 - alpha. This has to come after
  // the tint, which changes the alpha.
  const __m128i ilo =
      _mm_sub_epi16(c255, _mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, 0xff), 0xff));
  const __m128i ihi =
      _mm_sub_epi16(c255, _mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, 0xff), 0xff));
  const __m128i dlo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), ilo));
  const __m128i dhi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), ihi));
  return _mm_packus_epi16(_mm_add_epi16(slo, dlo), _mm_add_epi16(shi, dhi));
}
#endif

// A row of a picture over a row of the frame.
void BlendRow(uint32_t* dst, const uint32_t* src, int n, const Tint& tint) {
  int i = 0;
#ifdef __SSE2__
  // Arguments run from the highest lane down, so m[0] lands in the lowest one, where unpacking
  // puts the blue byte.
  const __m128i mult = _mm_set_epi16(tint.m[3], tint.m[2], tint.m[1], tint.m[0], tint.m[3],
                                     tint.m[2], tint.m[1], tint.m[0]);
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000u));
  const __m128i zero = _mm_setzero_si128();
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i alpha = _mm_and_si128(s, alphaMask);
    // Four transparent pixels leave the frame as it is, and below, four opaque untinted ones are
    // stored without reading it. Mixed groups, and opaque ones under a tint, take the full blend.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) continue;
    __m128i* out = reinterpret_cast<__m128i*>(dst + i);
    if (tint.identity && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaMask)) == 0xffff) {
      _mm_storeu_si128(out, s);
      continue;
    }
    _mm_storeu_si128(out, Over4(s, _mm_loadu_si128(out), tint, mult));
  }
#endif
  // The last one to three pixels, or the whole row without SSE2.
  for (; i < n; ++i)
    dst[i] = BlendPixel(src[i], dst[i], tint);
}

// A turn as MapTurned needs it. The mirrors are 1 or -1 and are applied after the turn is undone,
// so a flip works along the picture's own axes and not the screen's.
struct TurnedGeometry {
  float cos = 1;
  float sin = 0;
  float mirrorX = 1;
  float mirrorY = 1;
  int boxWidth = 0;
  int boxHeight = 0;
};

// Bilinear sample of a picture at texel position (u, v) in 16.16 fixed point, already
// shifted by half a texel; 0 outside. The border makes the neighbours always readable.
[[gnu::always_inline]] inline bool Sample(const SoftPicture& picture, int32_t u, int32_t v,
                                          uint32_t& out) {
  // The shift rounds down, also below zero: u = -0.25 is -16384, giving ix = -1 and a fraction of
  // 192, so the result is a quarter border and three quarters first texel. That is the soft edge.
  const int ix = u >> 16;
  const int iy = v >> 16;
  // Accepts ix from -1 to width - 1 with one comparison: a smaller ix becomes a huge unsigned
  // number. ix + 1 then reaches at most the border column.
  if (static_cast<unsigned>(ix + 1) > static_cast<unsigned>(picture.width) ||
      static_cast<unsigned>(iy + 1) > static_cast<unsigned>(picture.height)) {
    return false;
  }
  const uint32_t* r0 = picture.Row(iy) + ix;
  const uint32_t* r1 = picture.Row(iy + 1) + ix;
  // Nothing visible in the four texels: out is left unset, and callers must not use it.
  if ((r0[0] | r0[1] | r1[0] | r1[1]) == 0) return false;
  const uint32_t fx = (static_cast<uint32_t>(u) >> 8) & 255;
  const uint32_t fy = (static_cast<uint32_t>(v) >> 8) & 255;
  out = Mix(Mix(r0[0], r0[1], fx), Mix(r1[0], r1[1], fx), fy);
  return true;
}

// Narrows [a, b) to the x for which lo <= f0 + k * (x - x0) < hi, widened by a pixel
// (Sample's own check is exact).
inline void NarrowSpan(float f0, float k, float lo, float hi, int x0, int& a, int& b) {
  // The coordinate hardly changes along the row, so the row is either wholly inside or wholly out,
  // and the division below is avoided.
  if (std::fabs(k) < 1e-9f) {
    if (f0 < lo || f0 >= hi) b = a;
    return;
  }
  float t0 = (lo - f0) / k;
  float t1 = (hi - f0) / k;
  // A negative k meets hi before lo. With f0 = 10, k = -0.5, lo = -1, hi = 64 and a span of 0 to
  // 100, the solutions are 22 and -108; swapped and clamped they become -1 and 22, and the span
  // ends as [0, 23).
  if (t0 > t1) std::swap(t0, t1);
  // Kept near the span before they become ints: a turn a hair from upright puts them far
  // outside int's range.
  const float first = static_cast<float>(a - x0) - 1;
  // The extra pixel at each end matters: a solution beyond the span still leaves it empty after
  // the widening below. Given a <= b on entry, a and b can meet but not cross, so a second call
  // can narrow the result further.
  const float last = static_cast<float>(b - x0) + 1;
  t0 = std::clamp(t0, first, last);
  t1 = std::clamp(t1, first, last);
  a = std::max(a, x0 + static_cast<int>(std::floor(t0)) - 1);
  b = std::min(b, x0 + static_cast<int>(std::ceil(t1)) + 1);
}

// A picture turned (and mirrored) at its own scale into a box of boxWidth x boxHeight
// with the picture's centre at the box's centre, for the box pixels in [x0, x1) x
// [y0, y1) that the picture covers: copied into row(y)[x] when tint is null, else
// blended there with the tint.
template <class RowOf>
void MapTurned(const SoftPicture& picture, const TurnedGeometry& g, int x0, int x1, int y0, int y1,
               RowOf&& row, const Tint* tint) {
  // Walking one pixel right on screen moves this far in the picture. The turn is undone here,
  // hence the minus on the sine.
  const float du = g.cos * g.mirrorX;
  const float dv = -g.sin * g.mirrorY;
  for (int y = y0; y < y1; ++y) {
    const float dx = x0 + 0.5f - g.boxWidth * 0.5f;
    const float dy = y + 0.5f - g.boxHeight * 0.5f;
    // dx and dy run from the box's centre to a pixel's centre. Adding half the picture's size
    // moves the origin to its corner, and the last half makes whole numbers fall on texel centres,
    // so an unturned pixel would read exactly one texel.
    const float u0 = (g.cos * dx + g.sin * dy) * g.mirrorX + picture.width * 0.5f - 0.5f;
    const float v0 = (-g.sin * dx + g.cos * dy) * g.mirrorY + picture.height * 0.5f - 0.5f;
    int a = x0;
    int b = x1;
    NarrowSpan(u0, du, -1, static_cast<float>(picture.width), x0, a, b);
    NarrowSpan(v0, dv, -1, static_cast<float>(picture.height), x0, a, b);
    if (a >= b) continue;
    // Floats place the start of each row and integers do the steps, so rounding errors add up over
    // one row at most.
    int32_t u = static_cast<int32_t>(std::lround((u0 + (a - x0) * du) * 65536));
    int32_t v = static_cast<int32_t>(std::lround((v0 + (a - x0) * dv) * 65536));
    const int32_t stepU = static_cast<int32_t>(std::lround(du * 65536));
    const int32_t stepV = static_cast<int32_t>(std::lround(dv * 65536));
    uint32_t* out = row(y);
    for (int x = a; x < b; ++x, u += stepU, v += stepV) {
      uint32_t sample;
      if (!Sample(picture, u, v, sample)) continue;
      out[x] = tint ? BlendPixel(sample, out[x], *tint) : sample;
    }
  }
}

}  // namespace

std::unique_ptr<SoftwareCanvas> SoftwareCanvas::Create(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    Log::Error("FrameRenderer: bad offscreen size " + std::to_string(width) + "x" +
               std::to_string(height));
    return nullptr;
  }
  // In SDL2 this format has 32 bits per pixel with an unused top byte, so ARGB results can be
  // stored as they are; what blending leaves in that byte does not matter.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  if (!surface) {
    Log::Error(std::string("FrameRenderer: cannot make an offscreen frame: ") + SDL_GetError());
    return nullptr;
  }
  return std::unique_ptr<SoftwareCanvas>(new SoftwareCanvas(surface));
}

SoftwareCanvas::~SoftwareCanvas() {
  SDL_FreeSurface(surface_);
}

bool SoftwareCanvas::Resize(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    Log::Error("FrameRenderer: bad offscreen size " + std::to_string(width) + "x" +
               std::to_string(height));
    return false;
  }
  // The new surface is made before the old one is freed, so a failed resize keeps the old frame
  // and its clip. On success the clip is dropped, as it was given for the old size.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  if (!surface) {
    Log::Error(std::string("FrameRenderer: cannot resize the offscreen frame: ") + SDL_GetError());
    return false;
  }
  SDL_FreeSurface(surface_);
  surface_ = surface;
  clip_.reset();
  return true;
}

void SoftwareCanvas::SetClip(const SDL_Rect* rect) {
  clip_ = rect ? std::optional<SDL_Rect>(*rect) : std::nullopt;
}

// The canvas cut by the clip. A clip beyond the canvas gives a crossed area, such as left 600 and
// right 500, which means nothing to draw.
SoftwareCanvas::Area SoftwareCanvas::DrawArea() const {
  Area area{0, 0, Width(), Height()};
  if (!clip_) return area;
  area.left = std::max(area.left, clip_->x);
  area.top = std::max(area.top, clip_->y);
  area.right = std::min(area.right, clip_->x + clip_->w);
  area.bottom = std::min(area.bottom, clip_->y + clip_->h);
  return area;
}

std::unique_ptr<Picture> SoftwareCanvas::MakePicture(SDL_Surface* surface) {
  if (!surface || surface->w <= 0 || surface->h <= 0) {
    SDL_SetError("empty picture");
    return nullptr;
  }
  auto picture = std::make_unique<SoftPicture>();
  picture->serial = ++serials_;
  picture->width = surface->w;
  picture->height = surface->h;
  picture->stride = surface->w + 2;
  picture->pixels.assign(static_cast<size_t>(picture->stride) * (surface->h + 2), 0);
  // The first pixel inside the border. SDL converts straight into place from here, with the
  // bordered stride as pitch, and the border keeps the zeros from assign.
  uint32_t* first = picture->pixels.data() + picture->stride + 1;
  if (SDL_LockSurface(surface) != 0) return nullptr;
  const int failed =
      SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                        surface->pitch, SDL_PIXELFORMAT_ARGB8888, first, picture->stride * 4);
  SDL_UnlockSurface(surface);
  if (failed) return nullptr;
  for (int y = 0; y < surface->h; ++y) {
    uint32_t* row = first + static_cast<size_t>(y) * picture->stride;
    for (int x = 0; x < surface->w; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      if (a == 255) continue;
      // Straight to premultiplied: 0x80FF4000 becomes 0x80802000, red 255 going to 128 and green
      // 64 to 32. Opaque pixels would not change and are skipped above.
      row[x] = (a << 24) | MulPairs(p & 0x00ff00ffu, a) | (MulPairs((p >> 8) & 0xffu, a) << 8);
    }
  }
  picture->FindSpans();
  return picture;
}

void SoftwareCanvas::Clear(SDL_Color color) {
  // A plain fill: several times faster than SDL_FillRect here.
  const uint32_t value = SDL_MapRGB(surface_->format, color.r, color.g, color.b);
  for (int y = 0; y < Height(); ++y)
    std::fill(Row(y), Row(y) + Width(), value);
}

void SoftwareCanvas::Blit(const Picture& base, int left, int top, SDL_Color color) {
  const auto& picture = static_cast<const SoftPicture&>(base);
  const Tint tint = MakeTint(color);
  const Area area = DrawArea();
  const int x0 = std::max(area.left, left);
  const int x1 = std::min(area.right, left + picture.width);
  const int y1 = std::min(area.bottom, top + picture.height);
  if (x0 >= x1 || tint.m[3] == 0) return;
  for (int y = std::max(area.top, top); y < y1; ++y) {
    // Spans count from the picture's left edge, so they are moved by left before being cut to the
    // clip.
    const int a = std::max(x0, left + picture.spanBegin[y - top]);
    const int b = std::min(x1, left + picture.spanEnd[y - top]);
    if (a < b) BlendRow(Row(y) + a, picture.Row(y - top) + (a - left), b - a, tint);
  }
}

void SoftwareCanvas::DrawPicture(const Picture& base, const Placement& p, SDL_Color color) {
  const auto& picture = static_cast<const SoftPicture&>(base);
  if (color.a == 0) return;
  const int pw = picture.width;
  const int ph = picture.height;
  const bool ownSize = std::lround(p.width) == pw && std::lround(p.height) == ph;
  const bool turned = p.angle != 0 || p.flipX || p.flipY;
  if (ownSize && !turned) {
    // Upright at its own size: copied one to one onto whole pixels.
    Blit(picture, static_cast<int>(std::lround(p.pivot.x + p.offset.x - p.width / 2)),
         static_cast<int>(std::lround(p.pivot.y + p.offset.y - p.height / 2)), color);
    return;
  }

  const float c = std::cos(p.angle * kDegToRad);
  const float s = std::sin(p.angle * kDegToRad);
  // The offset turns with the picture, so the centre circles the pivot. From here on the picture
  // can be turned about its own centre.
  const float cx = p.pivot.x + c * p.offset.x - s * p.offset.y;
  const float cy = p.pivot.y + s * p.offset.x + c * p.offset.y;
  if (ownSize) {
    // Turned at its own size: resampled into the box around it, placed on whole pixels.
    // A turn seen a second time (a body at rest) is kept and then costs only a copy;
    // both ways give the same pixels.
    TurnedGeometry g;
    g.cos = c;
    g.sin = s;
    g.mirrorX = p.flipX ? -1.0f : 1.0f;
    g.mirrorY = p.flipY ? -1.0f : 1.0f;
    // The turned extent plus a pixel on each side for the soft edge. The small subtraction stops
    // rounding noise in the cosine from adding a column: a 40 x 20 picture turned by 90 degrees
    // gets a box of 22 x 42.
    g.boxWidth = static_cast<int>(std::ceil(std::fabs(c) * pw + std::fabs(s) * ph - 1e-3f)) + 2;
    g.boxHeight = static_cast<int>(std::ceil(std::fabs(s) * pw + std::fabs(c) * ph - 1e-3f)) + 2;
    const int left = static_cast<int>(std::lround(cx - g.boxWidth / 2.0f));
    const int top = static_cast<int>(std::lround(cy - g.boxHeight / 2.0f));
    uint32_t angleBits;
    // The angle goes into the key bit for bit, so a body that still turns slightly makes a new key
    // each time and its turns are not kept.
    std::memcpy(&angleBits, &p.angle, sizeof angleBits);
    const TurnedKey key{picture.serial, angleBits, p.flipX, p.flipY};
    if (const Picture* kept = turned_.Find(key)) {
      Blit(*kept, left, top, color);
      return;
    }
    // The insertion fails when this turn was drawn before, and only then is it worth keeping. A
    // first sight falls through and is blended directly.
    if (!seenTurns_.insert(key).second) {
      auto kept = std::make_unique<SoftPicture>();
      kept->serial = ++serials_;
      kept->width = g.boxWidth;
      kept->height = g.boxHeight;
      kept->stride = g.boxWidth + 2;
      kept->pixels.assign(static_cast<size_t>(kept->stride) * (g.boxHeight + 2), 0);
      SoftPicture& into = *kept;
      // Without a tint the samples are stored as they are, so one kept turn serves every colour
      // and opacity; Blit applies those. Pixels the picture does not reach stay transparent.
      MapTurned(
          picture, g, 0, g.boxWidth, 0, g.boxHeight,
          [&](int y) { return const_cast<uint32_t*>(into.Row(y)); }, nullptr);
      into.FindSpans();
      Blit(*turned_.Insert(key, std::move(kept)), left, top, color);
      return;
    }
    // Bounds the memory of turns seen. Forgetting them costs a turn one more direct drawing before
    // it is kept, and those already kept are not touched.
    if (seenTurns_.size() > kMaxSeenTurns) seenTurns_.clear();
    const Tint tint = MakeTint(color);
    const Area area = DrawArea();
    // The area is moved into box coordinates and cut to the box, while the row pointer is shifted
    // by left, so out[x] lands on frame column left + x.
    MapTurned(
        picture, g, std::max(0, area.left - left), std::min(g.boxWidth, area.right - left),
        std::max(0, area.top - top), std::min(g.boxHeight, area.bottom - top),
        [&](int y) { return Row(top + y) + left; }, &tint);
    return;
  }

  // Scaled (a raster clamped to its largest size): every frame pixel inside the drawn box
  // is mapped back into the picture and sampled bilinearly.
  const Tint tint = MakeTint(color);
  const Area area = DrawArea();
  // Texels per frame pixel, negative when flipped. A picture 100 wide drawn 200 wide gives 0.5, a
  // step of 32768 in 16.16. The drawn size must not be zero.
  const float sx = pw / p.width * (p.flipX ? -1.0f : 1.0f);
  const float sy = ph / p.height * (p.flipY ? -1.0f : 1.0f);
  const float dudx = c * sx, dudy = s * sx;
  const float dvdx = -s * sy, dvdy = c * sy;
  // Half the width and height of the upright box around the turned picture; only frame pixels in
  // it are looked at.
  const float ex = (std::fabs(c) * p.width + std::fabs(s) * p.height) / 2;
  const float ey = (std::fabs(s) * p.width + std::fabs(c) * p.height) / 2;
  const int bx0 = std::max(area.left, static_cast<int>(std::floor(cx - ex)));
  const int bx1 = std::min(area.right, static_cast<int>(std::ceil(cx + ex)));
  const int by0 = std::max(area.top, static_cast<int>(std::floor(cy - ey)));
  const int by1 = std::min(area.bottom, static_cast<int>(std::ceil(cy + ey)));
  for (int y = by0; y < by1; ++y) {
    const float dx = bx0 + 0.5f - cx;
    const float dy = y + 0.5f - cy;
    const float u0 = dx * dudx + dy * dudy + pw / 2.0f - 0.5f;
    const float v0 = dx * dvdx + dy * dvdy + ph / 2.0f - 0.5f;
    int xa = bx0;
    int xb = bx1;
    NarrowSpan(u0, dudx, -1, static_cast<float>(pw), bx0, xa, xb);
    NarrowSpan(v0, dvdx, -1, static_cast<float>(ph), bx0, xa, xb);
    if (xa >= xb) continue;
    int32_t u = static_cast<int32_t>(std::lround((u0 + (xa - bx0) * dudx) * 65536));
    int32_t v = static_cast<int32_t>(std::lround((v0 + (xa - bx0) * dvdx) * 65536));
    const int32_t du = static_cast<int32_t>(std::lround(dudx * 65536));
    const int32_t dv = static_cast<int32_t>(std::lround(dvdx * 65536));
    uint32_t* out = Row(y);
    for (int x = xa; x < xb; ++x, u += du, v += dv) {
      uint32_t sample;
      if (Sample(picture, u, v, sample)) out[x] = BlendPixel(sample, out[x], tint);
    }
  }
}

// Expects a premultiplied colour and a range already cut to the canvas; it checks neither.
void SoftwareCanvas::FillSpan(int y, int x0, int x1, uint32_t color) {
  uint32_t* row = Row(y);
  if ((color >> 24) == 255) {
    std::fill(row + x0, row + x1, color);
    return;
  }
  for (int x = x0; x < x1; ++x)
    row[x] = Over(color, row[x]);
}

void SoftwareCanvas::FillRect(const SDL_Rect& rect, SDL_Color color) {
  if (color.a == 0) return;
  const uint32_t premultiplied = Premultiply(color);
  const Area area = DrawArea();
  const int x0 = std::max(area.left, rect.x);
  const int x1 = std::min(area.right, rect.x + rect.w);
  const int y1 = std::min(area.bottom, rect.y + rect.h);
  // Also ends a rect of zero or negative width; for such a height the loop does not run.
  if (x0 >= x1) return;
  for (int y = std::max(area.top, rect.y); y < y1; ++y)
    FillSpan(y, x0, x1, premultiplied);
}

void SoftwareCanvas::FillConvex(const std::vector<SDL_FPoint>& outline, SDL_Color color) {
  if (outline.size() < 3 || color.a == 0) return;
  const uint32_t premultiplied = Premultiply(color);
  float top = outline[0].y, bottom = outline[0].y;
  for (const SDL_FPoint& p : outline) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  // A pixel is filled when its centre is inside, as SDL's triangles are.
  const Area area = DrawArea();
  // The first row whose centre is not above top. For top 2.3 that is row 2, centre 2.5. The end
  // works alike: bottom 5.5 gives 5, leaving out row 5, so shapes that share an edge do not both
  // paint the same row.
  const int y0 = std::max(area.top, static_cast<int>(std::ceil(top - 0.5f)));
  const int y1 = std::min(area.bottom, static_cast<int>(std::ceil(bottom - 0.5f)));
  const size_t n = outline.size();
  for (int y = y0; y < y1; ++y) {
    const float yc = y + 0.5f;
    float left = INFINITY, right = -INFINITY;
    for (size_t i = 0; i < n; ++i) {
      const SDL_FPoint a = outline[i];
      const SDL_FPoint b = outline[(i + 1) % n];
      // Only edges that pass the row's centre count. Level edges always fail this test, so the
      // division below never has a zero divisor.
      if ((a.y <= yc) == (b.y <= yc)) continue;
      const float x = a.x + (yc - a.y) / (b.y - a.y) * (b.x - a.x);
      left = std::min(left, x);
      right = std::max(right, x);
    }
    // Without a crossing, left and right keep their infinities, and converting those to int must
    // not happen.
    if (!(left < right)) continue;
    const int x0 = std::max(area.left, static_cast<int>(std::ceil(left - 0.5f)));
    const int x1 = std::min(area.right, static_cast<int>(std::ceil(right - 0.5f)));
    if (x0 < x1) FillSpan(y, x0, x1, premultiplied);
  }
}

bool SoftwareCanvas::ReadBack(std::vector<uint8_t>& rgba) {
  const int w = Width();
  const int h = Height();
  rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  // The frame's format has no alpha, so SDL fills in 255.
  return SDL_ConvertPixels(w, h, surface_->format->format, surface_->pixels, surface_->pitch,
                           SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
}

bool SoftwareCanvas::ReadPixel(int x, int y, SDL_Color& out) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return false;
  SDL_GetRGB(Row(y)[x], surface_->format, &out.r, &out.g, &out.b);
  out.a = 255;
  return true;
}

}  // namespace engine
