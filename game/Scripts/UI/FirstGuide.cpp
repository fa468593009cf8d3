#include "game/Scripts/UI/FirstGuide.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

void FirstGuide::OnStart() {
  engine::Ref<FirstGuide> self(this);
  knowButton->onClick.AddListener([self] { self->OnKnowButtonClicked(); });
  if (engine::Checked(settings.get()).firstTime) Show();
}

void FirstGuide::Show() {
  guidePanel->SetActive(true);
  GetTime().SetScale(0);
  stoppedTime = true;
}

void FirstGuide::OnKnowButtonClicked() {
  guidePanel->SetActive(false);
  Settings& record = engine::Checked(settings.get());
  // Seen again from the settings: the record is not written.
  if (record.firstTime) record.SetFirstTime(false);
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
