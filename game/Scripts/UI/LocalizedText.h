#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {
class Scene;
class Text;
}  // namespace engine

// Whatever words itself in the language shown: told when the player picks another language.
class LanguageListener {
 public:
  virtual ~LanguageListener() = default;
  virtual void OnLanguageChanged() = 0;
};

// Keeps its object's label in the language shown: the text of key, each "{0}", "{1}", ...
// filled with args. Written when made and when the language changes. An object with two
// labels has one of these for each.
class LocalizedText : public engine::Behaviour, public LanguageListener {
 public:
  std::string key;
  std::vector<std::string> args;
  int labelIndex = 0;  // which of the object's labels, in component order

  // Writes the label now.
  void Refresh();
  void OnLanguageChanged() override { Refresh(); }
  void DumpState(engine::Json& out) const override;
};

// Gives label the text of key (args filled in) and keeps it in the language shown.
LocalizedText& Localize(engine::Text& label, std::string key, std::vector<std::string> args = {});

// Tells every enabled LanguageListener of the scene, its object active or not, in hierarchy
// order. Code that takes a label over from its LocalizedText disables that.
void RelabelScene(engine::Scene& scene);
