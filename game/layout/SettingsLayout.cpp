/*
 * Builds the settings gear and its modal window under a root that fills the canvas, and hands each
 * control to one SettingsPanel. The helpers only create and style objects: the buttons get no
 * action here, and the panel works them through the references stored in its fields. Those fields
 * are filled between beginBatch and endBatch, so the two calls must stay paired around the whole
 * build.
 */
#include "game/layout/SettingsLayout.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/layout/ModalWindow.h"
#include "game/layout/Palette.h"
#include "game/layout/WindowStyle.h"
#include "game/settings/SettingsPanel.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

using namespace palette;

// The run owns the upper 45% of the screen. The gear sits in the board's right column, under the
// chest button's countdown and above the shop buttons, where nothing else takes taps.
constexpr Vec2 kGearBottomRight{940, 190};
constexpr Vec2 kGearSize{120, 120};
// Half the height, 960, turns a window centre measured from the canvas bottom into an offset from
// the middle: a centre at 1000 would give an offset of 40.
constexpr Vec2 kCanvasSize{1080, 1920};
constexpr float kRowWidth = 820;
constexpr float kRowHeight = 140;
constexpr float kControlHeight = 110;  // every touch target is at least 100 units each way

// Sets only position and size and leaves anchors and pivot at their defaults. The offsets passed
// in are worked out from the parent's centre, so a row's right edge is at kRowWidth / 2.
GameObject* centred(engine::Scene& scene, const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
  GameObject* go = scene.create(name, parent);
  engine::RectTransform::of(*go).set({.anchoredPosition = at, .sizeDelta = size});
  return go;
}

// Wrapping is off, so a long value stays on one line and can run past its box instead of breaking.
engine::Text* text(engine::Scene& scene, const std::string& name, GameObject* parent, Vec2 at, Vec2 size,
                   std::string value, float fontSize, Color color, engine::Text::HAlign align) {
  auto* t = centred(scene, name, parent, at, size)->add<engine::Text>();
  t->setText(std::move(value));
  t->setFontSize(fontSize);
  t->setColor(color);
  t->setAlignment(align, engine::Text::VAlign::Middle);
  t->setWrap(false);
  return t;
}

// Returns a button without a callback; the caller must store it where SettingsPanel can find it.
engine::Button* button(engine::Scene& scene, const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
  GameObject* go = centred(scene, name, parent, at, size);
  auto* img = go->add<engine::Image>();
  img->setColor(kButton);
  img->setCornerRadius(24);
  return go->add<engine::Button>();
}

// A button with its text in a child "Label".
engine::Button* labelledButton(engine::Scene& scene, const std::string& name, GameObject* parent, Vec2 at,
                               Vec2 size, std::string label, engine::Text** labelOut = nullptr) {
  // The label has the button's own size and no offset, so its centred text sits in the middle of
  // the button.
  engine::Button* b = button(scene, name, parent, at, size);
  engine::Text* t = text(scene, "Label", &b->gameObject(), {}, size, std::move(label), 52, kDarkInk,
                         engine::Text::HAlign::Center);
  t->setBold(true);
  if (labelOut) *labelOut = t;
  return b;
}

// The label takes the left half, from -410 to 0, so controls added to the row must stay between 0
// and 410.
GameObject* row(engine::Scene& scene, const std::string& name, GameObject* panel, float y, std::string label) {
  GameObject* r = centred(scene, name, panel, {0, y}, {kRowWidth, kRowHeight});
  text(scene, "Label", r, {-kRowWidth / 4, 0}, {kRowWidth / 2, kRowHeight}, std::move(label), 56, kInk,
       engine::Text::HAlign::Left);
  return r;
}

// A row whose control is one button showing the current value.
void toggleRow(engine::Scene& scene, const std::string& name, GameObject* panel, float y, std::string label,
               engine::Ref<engine::Button>& buttonOut, engine::Ref<engine::Text>& valueOut) {
  GameObject* r = row(scene, name, panel, y, std::move(label));
  engine::Text* value = nullptr;
  // The centre at 270 and the width of 280 put the button from 130 to 410, flush with the row's
  // right edge. Its text goes out separately so the panel can rewrite the value later.
  buttonOut = labelledButton(scene, "Toggle", r, {kRowWidth / 2 - 140, 0}, {280, kControlHeight}, "", &value);
  valueOut = value;
}

}  // namespace

SettingsPanel* buildSettings(engine::Scene& scene, GameObject* canvas) {
  scene.beginBatch();
  GameObject* root = scene.create("Settings", canvas);
  engine::RectTransform::of(*root).fillParent();
  // The component sits on the root beside the gear, not on the window, so it does not depend on
  // the window being shown.
  auto* settings = root->add<SettingsPanel>();

  GameObject* gear = scene.create("Gear", root);
  // With the pivot at the lower right corner, the position names that corner: the gear covers 820
  // to 940 across and 190 to 310 up from the canvas bottom.
  engine::RectTransform::of(*gear).set({.anchorMin = {0, 0},
                                        .anchorMax = {0, 0},
                                        .pivot = {1, 0},
                                        .anchoredPosition = kGearBottomRight,
                                        .sizeDelta = kGearSize});
  auto* gearImage = gear->add<engine::Image>();
  gearImage->setSprite("settings");
  gearImage->setPreserveAspect(true);
  settings->gearButton = gear->add<engine::Button>();

  // A mark beside the gear while the sound is off, so a muted game says so.
  GameObject* mute = scene.create("muteMark", gear);
  // Anchored to the gear's lower left corner, 30 units out and 30 up, so it moves along if the
  // gear is placed elsewhere.
  engine::RectTransform::of(*mute).set({.anchorMin = {0, 0}, .anchorMax = {0, 0}, .anchoredPosition = {-30, 30},
                                        .sizeDelta = {72, 72}});
  auto* muteImage = mute->add<engine::Image>();
  muteImage->setSprite("sound_off");
  muteImage->setPreserveAspect(true);
  // The mark reaches over the gear's edge, and as a raycast target it would take taps meant for
  // the gear.
  muteImage->setRaycastTarget(false);
  settings->muteMark = mute;

  // The board screen's window, one size and place for all; the whole canvas is its parent here.
  layout::WindowParts window = layout::buildWindow(
      *root, {.name = "Panel",
              .title = std::string(SettingsPanel::kTitle),
              .line = "Sound, motion and frame rate",
              .closePicture = "close",
              .closeName = "Close",
              .offset = {0, layout::kWindowCentre.y - kCanvasSize.y / 2}},
      [] {});  // the panel listens to its close button itself
  GameObject* panel = window.root;
  // The callback given to buildWindow does nothing, so the modal's own way of closing is pointed
  // at the panel here.
  window.modal->closeAction = [settings] { settings->close(); };
  settings->panel = panel;
  settings->titleText = window.title;
  settings->closeButton = window.close;

  // Rows are 140 high and 150 apart, from 150 down to -300, which leaves 10 units between
  // neighbours.
  toggleRow(scene, "Sound", panel, 150, "Sound", settings->soundButton, settings->soundText);

  GameObject* volume = row(scene, "Volume", panel, 0, "Effects volume");
  // Minus covers 50 to 160, the value 170 to 290 and plus 300 to 410. The gaps are 10 units, so
  // widening one control means moving the others.
  settings->volumeDownButton = labelledButton(scene, "Minus", volume, {105, 0}, {kControlHeight, kControlHeight}, "-");
  settings->volumeText =
      text(scene, "Value", volume, {230, 0}, {120, kControlHeight}, "", 48, kInk, engine::Text::HAlign::Center);
  settings->volumeUpButton =
      labelledButton(scene, "Plus", volume, {kRowWidth / 2 - 55, 0}, {kControlHeight, kControlHeight}, "+");

  toggleRow(scene, "ReducedMotion", panel, -150, "Reduced motion", settings->reducedMotionButton,
            settings->reducedMotionText);
  toggleRow(scene, "FrameRate", panel, -300, "Frame rate", settings->fpsButton, settings->fpsText);
  // An early return added above would have to close the batch as well.
  scene.endBatch();
  return settings;
}

}  // namespace game
