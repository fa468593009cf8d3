#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <vector>

namespace engine {

// The Box2D shapes a collider stands for at one world scale, in its body's space.
// Internal to the physics module.
struct ShapeList {
  std::vector<std::unique_ptr<b2Shape>> shapes;

  template <class S>
  S& Add() {
    shapes.push_back(std::make_unique<S>());
    return static_cast<S&>(*shapes.back());
  }
};

}  // namespace engine
