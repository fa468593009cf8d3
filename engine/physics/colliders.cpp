/*
 * Turns the geometry of circles, boxes, edge lines and polygons into Box2D shapes. The setters
 * test the values in the object's space, and a rejected call leaves the old geometry in place.
 * BuildShapes applies offset and world scale and tests again, because a valid shape can still
 * become too small; what is too small is not added, while the stored geometry stays for a later
 * rebuild.
 */
#include "engine/physics/colliders.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/shape_list.h"

namespace engine {

namespace {

// Below these, Box2D's own checks would fail or its solver misbehave; such a shape (a scale
// near 0, say while an object grows in) is left out until it is big enough again.
constexpr float kMinExtent = 0.5f * b2_linearSlop;
constexpr float kMinPointDistance = b2_linearSlop;
constexpr float kMinArea = 1e-6f;

bool Finite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

// The offset is added before scaling, so it scales too: point (0.5, 0) with offset (1, 0) at scale
// (2, 1) gives (3, 0). Rotation is left to the body's transform.
b2Vec2 Scaled(Vec2 point, Vec2 offset, Vec2 scale) {
  return {(point.x + offset.x) * scale.x, (point.y + offset.y) * scale.y};
}

float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace formula: positive for counter-clockwise points, negative for clockwise; the default
// square of PolygonCollider gives 1.
float SignedArea(const std::vector<b2Vec2>& p) {
  float twice = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const b2Vec2& a = p[i];
    const b2Vec2& b = p[(i + 1) % p.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2;
}

// Convex in the given order (either winding), no two points closer than minDistance, and an
// area: what b2PolygonShape::Set needs to keep every point and not fail.
bool UsablePolygon(const std::vector<b2Vec2>& p, float minDistance) {
  if (p.size() < 3 || p.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
  for (size_t i = 0; i < p.size(); ++i) {
    for (size_t j = i + 1; j < p.size(); ++j) {
      if (b2DistanceSquared(p[i], p[j]) <= minDistance * minDistance) return false;
    }
  }
  float area = SignedArea(p);
  // Points on one line can pass the distance test but enclose nothing.
  if (std::abs(area) <= kMinArea) return false;
  for (size_t i = 0; i < p.size(); ++i) {
    // The sign of the area cancels the winding: a clockwise unit square has area -1 and turns of
    // -1, product 1. The tolerance lets a point on a straight side through.
    float turn = Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]);
    if (turn * (area > 0 ? 1.0f : -1.0f) < -kMinArea) return false;  // turns back: not convex
  }
  return true;
}

}  // namespace

void CircleCollider::SetRadius(float radius) {
  if (!(radius > 0) || !std::isfinite(radius)) {
    RejectSetting("radius must be greater than 0, got " + std::to_string(radius));
    return;
  }
  radius_ = radius;
  GeometryChanged();
}

void CircleCollider::BuildShapes(Vec2 scale, ShapeList& out) const {
  // abs lets a mirrored object keep its size: radius 0.5 at scale (-2, 1) gives 1.
  float radius = radius_ * std::max(std::abs(scale.x), std::abs(scale.y));
  if (!(radius > kMinExtent)) return;
  b2CircleShape& circle = out.Add<b2CircleShape>();
  circle.m_radius = radius;
  circle.m_p = Scaled({0, 0}, Offset(), scale);
}

void BoxCollider::SetSize(Vec2 size) {
  if (!(size.x > 0 && size.y > 0) || !Finite(size)) {
    RejectSetting("size must be greater than 0 on both axes");
    return;
  }
  size_ = size;
  GeometryChanged();
}

void BoxCollider::BuildShapes(Vec2 scale, ShapeList& out) const {
  // SetAsBox takes half sizes: width 1 at scale 2 gives 1.
  float hx = std::abs(size_.x * scale.x) / 2;
  float hy = std::abs(size_.y * scale.y) / 2;
  if (!(hx > kMinExtent && hy > kMinExtent)) return;
  out.Add<b2PolygonShape>().SetAsBox(hx, hy, Scaled({0, 0}, Offset(), scale), 0);
}

void EdgeCollider::SetPoints(std::vector<Vec2> points) {
  bool ok = points.size() >= 2 && std::all_of(points.begin(), points.end(), Finite);
  // Only neighbours are compared, so the last point may equal the first and close the line.
  for (size_t i = 1; ok && i < points.size(); ++i)
    ok = !(points[i] == points[i - 1]);
  if (!ok) {
    RejectSetting("an edge needs two or more finite points, no two neighbours equal");
    return;
  }
  points_ = std::move(points);
  GeometryChanged();
}

void EdgeCollider::BuildShapes(Vec2 scale, ShapeList& out) const {
  for (size_t i = 1; i < points_.size(); ++i) {
    b2Vec2 a = Scaled(points_[i - 1], Offset(), scale);
    b2Vec2 b = Scaled(points_[i], Offset(), scale);
    // Drops just this segment: ends 0.1 apart at scale 0.01 are 0.001 apart, under Box2D's default
    // slop of 0.005.
    if (b2DistanceSquared(a, b) <= kMinPointDistance * kMinPointDistance) continue;
    out.Add<b2EdgeShape>().SetTwoSided(a, b);
  }
}

void PolygonCollider::SetPoints(std::vector<Vec2> points) {
  std::vector<b2Vec2> p;
  for (Vec2 v : points)
    p.emplace_back(v.x, v.y);
  bool finite = std::all_of(points.begin(), points.end(), Finite);
  if (!finite || points.size() < 3 || points.size() > static_cast<size_t>(kMaxPoints) ||
      !UsablePolygon(p, kMinPointDistance)) {
    RejectSetting("a polygon needs 3 to " + std::to_string(kMaxPoints) +
                  " finite points, convex, with an area");
    return;
  }
  points_ = std::move(points);
  GeometryChanged();
}

void PolygonCollider::BuildShapes(Vec2 scale, ShapeList& out) const {
  std::vector<b2Vec2> p;
  for (Vec2 v : points_)
    p.push_back(Scaled(v, Offset(), scale));
  // Here the whole shape is left out. A scale such as (-1, 1) reverses the winding, which
  // UsablePolygon accepts.
  if (!UsablePolygon(p, kMinPointDistance)) return;
  out.Add<b2PolygonShape>().Set(p.data(), static_cast<int32>(p.size()));
}

}  // namespace engine
