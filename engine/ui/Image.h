#pragma once
// A picture (by its key in the picture set), tinted by the colour, optionally partly filled.
// With no picture the renderer fills the rectangle with the colour (a panel or a bar), with rounded
// corners when cornerRadius is above 0.
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class FillMethod { None, Horizontal, Vertical, Radial360 };

  Image() : Graphic(true) {}

  const std::string& sprite() const { return sprite_; }
  void setSprite(std::string key) { sprite_ = std::move(key); }

  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod m) { fillMethod_ = m; }
  // 0..1; values outside are clamped, NaN reads as 0.
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float f);
  // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial360: 0 bottom, 1 right, 2 top, 3 left (the side the sweep starts from).
  int fillOrigin() const { return fillOrigin_; }
  void setFillOrigin(int origin) { fillOrigin_ = origin; }
  bool fillClockwise() const { return fillClockwise_; }
  void setFillClockwise(bool cw) { fillClockwise_ = cw; }

  float cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(float r) { cornerRadius_ = r < 0 ? 0 : r; }
  // Keep the picture's own proportions inside the rectangle.
  bool preserveAspect() const { return preserveAspect_; }
  void setPreserveAspect(bool on) { preserveAspect_ = on; }

 private:
  std::string sprite_;
  FillMethod fillMethod_ = FillMethod::None;
  float fillAmount_ = 1;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float cornerRadius_ = 0;
  bool preserveAspect_ = false;
};

}  // namespace engine
