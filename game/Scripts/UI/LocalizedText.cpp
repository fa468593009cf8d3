/*
 * Ties labels to text keys so they can be worded again at any time. Localize stores the key and
 * arguments in a component beside the label and writes the text at once. RelabelScene later calls
 * the listeners, and each LocalizedText looks its stored key up again.
 */
#include "game/Scripts/UI/LocalizedText.h"

#include <nlohmann/json.hpp>

#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "game/Scripts/Model/GameTexts.h"

void LocalizedText::Refresh() {
  engine::Text& label = engine::Checked(Owner().GetComponent<engine::Text>());
  label.SetText(FillIn(Tr(key), args));
}

void LocalizedText::DumpState(engine::Json& out) const {
  out["key"] = key;
}

LocalizedText& Localize(engine::Text& label, std::string key, std::vector<std::string> args) {
  engine::SceneObject& object = label.Owner();
  // An existing component is reused, so localizing a label twice changes its key instead of adding
  // a second writer.
  LocalizedText* text = object.GetComponent<LocalizedText>();
  if (!text) text = &object.AddComponent<LocalizedText>();
  text->key = std::move(key);
  text->args = std::move(args);
  text->Refresh();
  return *text;
}

void RelabelScene(engine::Scene& scene) {
  scene.ForEachObject([](engine::SceneObject& object) {
    for (const auto& component : object.Components()) {
      auto* listener = dynamic_cast<LanguageListener*>(component.get());
      if (listener && component->Enabled()) {
        listener->OnLanguageChanged();
      }
    }
  });
}
