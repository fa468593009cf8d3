/*
 * Copies the source label's text and opacity onto the label of its own object in each frame.
 */
#include "game/Scripts/UI/TextEcho.h"

#include "engine/core/scene_object.h"

namespace game {

void TextEcho::OnCreate() {
  // Read before OnFrame first overwrites the alpha; later it would already contain the source's.
  // An own alpha of 0.5 under a source at 0.8 gives 0.4.
  if (auto* own = Owner().GetComponent<engine::Text>()) ownAlpha = own->GetColor().a;
}

void TextEcho::OnFrame() {
  engine::Text& echo = engine::Checked(Owner().GetComponent<engine::Text>());
  if (echo.GetText() != source->GetText()) echo.SetText(source->GetText());
  engine::Color color = echo.GetColor();
  color.a = ownAlpha * source->GetColor().a;
  echo.SetColor(color);
}

void TextEcho::DumpState(engine::Json& out) const {
  engine::DumpReferences<TextEcho>(*this, kReferences, out);
}

std::vector<engine::ReferenceView> TextEcho::ReferenceFields() const {
  return engine::ViewReferences<TextEcho>(*this, kReferences);
}

}  // namespace game
