#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/json.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace fruitbox {

// The automation's state dump: the clock, the scene, the game's records, the sounds since
// the previous dump and every object of the loaded scene in hierarchy order.
class StateDumper {
 public:
  using Section = std::function<engine::Json()>;

  explicit StateDumper(engine::Engine& engine) : engine_(engine) {}

  // A section the game adds after "scene" ("settings", "items", "products"), in call order.
  void AddSection(std::string name, Section section);

  engine::Json Build();
  // Writes Build() to path; false with the reason when the file cannot be written.
  bool Write(const std::string& path, std::string* why);

 private:
  engine::Json DescribeObject(engine::SceneObject& object);

  engine::Engine& engine_;
  std::vector<std::pair<std::string, Section>> sections_;
};

}  // namespace fruitbox
