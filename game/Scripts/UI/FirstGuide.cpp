#include "game/Scripts/UI/FirstGuide.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

void FirstGuide::OnStart() {
  if (!engine::Checked(settings.get()).firstTime) return;
  guidePanel->SetActive(true);
  engine::Ref<FirstGuide> self(this);
  knowButton->onClick.AddListener([self] { self->OnKnowButtonClicked(); });
  GetTime().SetScale(0);
  stoppedTime = true;
}

void FirstGuide::OnKnowButtonClicked() {
  guidePanel->SetActive(false);
  engine::Checked(settings.get()).SetFirstTime(false);
  GetTime().SetScale(1);
  stoppedTime = false;
}

void FirstGuide::OnDestroy() {
  // Leaving the menu with the guide still up (quit, another scene) must not carry the
  // stopped clock into the next scene; the guide shows again next time.
  if (stoppedTime) GetTime().SetScale(1);
}

void FirstGuide::DumpState(engine::Json& out) const {
  engine::DumpReferences<FirstGuide>(*this, kReferences, out);
}

std::vector<engine::ReferenceView> FirstGuide::ReferenceFields() const {
  return engine::ViewReferences<FirstGuide>(*this, kReferences);
}
