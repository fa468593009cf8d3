#pragma once

#include <functional>
#include <string>

namespace engine {

class SceneObject;

// A named builder of an object tree. The builder fills the root it is given (its local
// placement, components and children); the scene makes the root and calls the hooks once
// the whole tree is built.
struct Template {
  std::string name;
  std::function<void(SceneObject& root)> build;
};

}  // namespace engine
