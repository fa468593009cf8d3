#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/physics/collider.h"

namespace engine {

// A circle. Its radius is scaled by the larger of the object's |world scale| x and y.
class CircleCollider : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);  // > 0; default 0.5

 protected:
  void BuildShapes(Vec2 scale, ShapeList& out) const override;

 private:
  float radius_ = 0.5f;
};

// An axis-aligned box in the object's space (it turns with the object), scaled per axis.
class BoxCollider : public Collider {
 public:
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size);  // both > 0; default (1, 1)

 protected:
  void BuildShapes(Vec2 scale, ShapeList& out) const override;

 private:
  Vec2 size_{1, 1};
};

// A line through the points, solid from both sides (one Box2D edge per segment). It has no
// area, so it gives a body no mass: meant for floors and walls.
class EdgeCollider : public Collider {
 public:
  const std::vector<Vec2>& Points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);  // two or more, no two neighbours equal

 protected:
  void BuildShapes(Vec2 scale, ShapeList& out) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

// A convex polygon of 3 to 8 points in either winding, scaled per axis.
class PolygonCollider : public Collider {
 public:
  static constexpr int kMaxPoints = 8;

  const std::vector<Vec2>& Points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);  // convex, 3 to kMaxPoints, with an area

 protected:
  void BuildShapes(Vec2 scale, ShapeList& out) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
