#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/template.h"

namespace engine {

// The templates a scene may make while it runs, put there by whoever builds the scene, for
// whoever needs to know them ahead (the renderer makes their pictures before they are first
// shown). A scene service (scene.Service<TemplateShelf>()); does not own the templates, which
// must outlive the scene.
class TemplateShelf : public SceneService {
 public:
  explicit TemplateShelf(Scene& /*scene*/) {}

  // Adds a template once; adding it again does nothing.
  void Add(const Template& templ) {
    if (std::find(templates_.begin(), templates_.end(), &templ) == templates_.end())
      templates_.push_back(&templ);
  }
  const std::vector<const Template*>& All() const { return templates_; }

 private:
  std::vector<const Template*> templates_;
};

}  // namespace engine
