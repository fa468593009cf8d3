#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/json.h"

namespace engine {

class Engine;
class SceneObject;
class ScreenRects;

// The automation's state dump: the clock, the scene, the application's sections, the sounds
// since the previous dump and every object of the loaded scene in hierarchy order, each with
// its on-screen rectangle (when it has one) and its components' properties.
//
// Numbers are written short: a value that is a 32-bit float is written in the shortest form
// that reads back to it, and a whole number without a fraction. A second component of the
// same type on one object is listed as "Type#2", a third as "Type#3".
class StateDumper {
 public:
  using Section = std::function<Json()>;

  explicit StateDumper(Engine& engine) : engine_(engine) {}

  // A section the application adds after "scene" (the game's records), in call order.
  void AddSection(std::string name, Section section);

  // The dump as it stands; takes the audio events, so the next one lists only newer ones.
  Json Build();
  // Writes Build() to path; false with the reason when the file cannot be written.
  bool Write(const std::string& path, std::string* why);

 private:
  Json DescribeObject(SceneObject& object, const ScreenRects& rects);

  Engine& engine_;
  std::vector<std::pair<std::string, Section>> sections_;
};

// Rewrites every float in value in the dump's short form (see StateDumper).
void ShortenNumbers(Json& value);

}  // namespace engine
