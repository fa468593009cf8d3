#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/template.h"

namespace engine {

// The templates a scene may make while it runs, put there by whoever builds the scene, for
// whoever needs to know them ahead (the renderer makes their pictures before they are first
// shown). A template whose copies are given their look by code as they are made (an icon, a
// text from data) can be shelved once for each look with a dressing: a function that gives a
// copy that look. A scene service (scene.Service<TemplateShelf>()); does not own the
// templates, which must outlive the scene.
class TemplateShelf : public SceneService {
 public:
  // Gives a freshly made copy of a template (its root) one of the looks it will have; it runs
  // on a copy built for the look only, whose hooks never run.
  using Dressing = std::function<void(SceneObject& root)>;
  struct Entry {
    const Template* templ;
    Dressing dressing;  // empty: the template as it is made
  };

  explicit TemplateShelf(Scene& /*scene*/) {}

  // Adds a template as it is made once; adding it again does nothing.
  void Add(const Template& templ) {
    if (std::none_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.templ == &templ && !e.dressing; })) {
      entries_.push_back({&templ, {}});
    }
  }
  // Adds the template once more, as dressing makes it look.
  void Add(const Template& templ, Dressing dressing) {
    entries_.push_back({&templ, std::move(dressing)});
  }
  const std::vector<Entry>& All() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace engine
