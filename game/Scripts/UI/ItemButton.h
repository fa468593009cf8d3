#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reference_fields.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// A special-fruit button with its count badge. The count is the run's remaining allowance;
// at 0 the button stops being clickable for the rest of the run.
class ItemButton : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> image;    // the button's picture; shaken once when it starts
  engine::Ref<engine::Text> Count;     // the count badge
  engine::Ref<engine::Button> button;  // its click calls the summon

  // Shows count; a count of exactly 0 makes the button non-interactable for good.
  void SetCount(int value);
  void SubCount();
  int GetCount() const { return count; }

  static const engine::ReferenceField<ItemButton> kReferences[];
  std::vector<engine::ReferenceView> ReferenceFields() const override;
  void DumpState(engine::Json& out) const override;

 protected:
  void OnStart() override;

 private:
  void ShakeImage();

  int count = 0;
};

inline const engine::ReferenceField<ItemButton> ItemButton::kReferences[] = {
    engine::Reference<&ItemButton::image>("image"),
    engine::Reference<&ItemButton::Count>("Count"),
    engine::Reference<&ItemButton::button>("button"),
};
