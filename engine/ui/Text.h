#pragma once
// A text label drawn in its rectangle. Not hit-testable unless asked.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  enum class HAlign { Left, Center, Right };
  enum class VAlign { Top, Middle, Bottom };

  Text() : Graphic(false) {}

  const std::string& text() const { return text_; }
  void setText(std::string t) { text_ = std::move(t); }
  // In canvas units (the height of a line before line spacing).
  float fontSize() const { return fontSize_; }
  void setFontSize(float s) { fontSize_ = s > 0 ? s : 1; }
  HAlign hAlign() const { return hAlign_; }
  VAlign vAlign() const { return vAlign_; }
  void setAlignment(HAlign h, VAlign v) {
    hAlign_ = h;
    vAlign_ = v;
  }
  // Break long lines at spaces to fit the width; otherwise lines overflow the rectangle.
  bool wrap() const { return wrap_; }
  void setWrap(bool on) { wrap_ = on; }
  bool bold() const { return bold_; }
  void setBold(bool on) { bold_ = on; }

 private:
  std::string text_;
  float fontSize_ = 40;
  HAlign hAlign_ = HAlign::Center;
  VAlign vAlign_ = VAlign::Middle;
  bool wrap_ = true;
  bool bold_ = false;
};

}  // namespace engine
