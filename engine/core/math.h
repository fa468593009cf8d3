#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

struct Vec2 {
  float x = 0;
  float y = 0;

  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2 a, Vec2 b) = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}

  Vec2 XY() const { return {x, y}; }
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vec3 operator*(float s, Vec3 a) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3 a, Vec3 b) = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;
  friend bool operator==(Color a, Color b) = default;
};

// Axis-aligned box (world units where its user says nothing else).
struct Bounds {
  Vec2 min;
  Vec2 max;
  Vec2 Center() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
  Vec2 Size() const { return {max.x - min.x, max.y - min.y}; }
};

inline float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
inline float Clamp(float v, float lo, float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}

// The 64-bit value held at the 32-bit range.
constexpr std::int32_t SaturateToInt32(std::int64_t value) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value < lo ? lo : (value > hi ? hi : value));
}

// a + b and a - b held at the 32-bit range instead of overflowing: counters the player keeps
// (coins, scores, stocks, prices) stop at the edge rather than wrap to the other sign.
constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  return SaturateToInt32(std::int64_t{a} + b);
}
constexpr std::int32_t SaturatingSubtract(std::int32_t a, std::int32_t b) {
  return SaturateToInt32(std::int64_t{a} - b);
}

// value truncated toward zero and held at the 32-bit range, where a plain conversion of a
// value outside it is undefined: infinities go to the nearer end, NaN to 0.
constexpr std::int32_t SaturatingToInt32(float value) {
  if (value != value) return 0;
  if (value >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
  if (value < -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

// True when value converts to a 32-bit integer without saturating.
constexpr bool FitsInt32(float value) {
  return value == value && value < 2147483648.0f && value >= -2147483648.0f;
}

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;

}  // namespace engine
