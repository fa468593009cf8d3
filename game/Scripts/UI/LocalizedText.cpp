/*
 * Binds labels to text keys and rewrites them on a language change. Localize finds or adds the
 * LocalizedText that belongs to a label, stores the key and arguments and refreshes it;
 * RelabelScene later reaches it as a LanguageListener. The two sides agree on a label by its
 * position in LabelsOf, so the order of an object's Text components must not change once bound.
 */
#include "game/Scripts/UI/LocalizedText.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "game/Scripts/Model/GameTexts.h"

namespace {

// The object's labels, in component order.
std::vector<engine::Text*> LabelsOf(engine::SceneObject& object) {
  std::vector<engine::Text*> labels;
  for (const auto& component : object.Components()) {
    if (auto* label = dynamic_cast<engine::Text*>(component.get())) labels.push_back(label);
  }
  return labels;
}

}  // namespace

void LocalizedText::Refresh() {
  const std::vector<engine::Text*> labels = LabelsOf(Owner());
  const auto at = static_cast<size_t>(labelIndex);
  // A negative labelIndex turns into a huge size_t, so it fails the range test like one past the
  // end and gives Checked a nullptr.
  engine::Text& label = engine::Checked(at < labels.size() ? labels[at] : nullptr);
  label.SetText(FillIn(Tr(key), args));
}

void LocalizedText::DumpState(engine::Json& out) const {
  out["key"] = key;
}

LocalizedText& Localize(engine::Text& label, std::string key, std::vector<std::string> args) {
  engine::SceneObject& object = label.Owner();
  const std::vector<engine::Text*> labels = LabelsOf(object);
  const int index =
      static_cast<int>(std::find(labels.begin(), labels.end(), &label) - labels.begin());
  LocalizedText* text = nullptr;
  for (const auto& component : object.Components()) {
    auto* found = dynamic_cast<LocalizedText*>(component.get());
    // Matching by index reuses the existing binding, so calling Localize again changes the key
    // instead of adding a second writer for the same label.
    if (found && found->labelIndex == index) text = found;
  }
  if (!text) {
    text = &object.AddComponent<LocalizedText>();
    // Set before Refresh: the default 0 would write the object's first label.
    text->labelIndex = index;
  }
  text->key = std::move(key);
  text->args = std::move(args);
  text->Refresh();
  return *text;
}

void RelabelScene(engine::Scene& scene) {
  scene.ForEachObject([](engine::SceneObject& object) {
    for (const auto& component : object.Components()) {
      auto* listener = dynamic_cast<LanguageListener*>(component.get());
      // The component's own switch decides, so a disabled listener keeps its old wording.
      if (listener && component->Enabled()) {
        listener->OnLanguageChanged();
      }
    }
  });
}
