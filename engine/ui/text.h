#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

// A label: UTF-8 text drawn in its rect at a font size in canvas units, aligned in the rect,
// optionally wrapped to the rect's width.
class Text : public UiGraphic {
 public:
  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  TextAlign Align() const { return align_; }
  TextVAlign VAlign() const { return valign_; }
  void SetAlignment(TextAlign align, TextVAlign valign = TextVAlign::Middle) {
    align_ = align;
    valign_ = valign;
  }
  bool Wrap() const { return wrap_; }
  void SetWrap(bool wrap) { wrap_ = wrap; }

  void Draw(DrawList& list, const UiPlacement& placement) const override;
  void DumpState(Json& out) const override;

 private:
  std::string text_;
  float fontSize_ = 40;
  TextAlign align_ = TextAlign::Center;
  TextVAlign valign_ = TextVAlign::Middle;
  bool wrap_ = false;
};

}  // namespace engine
