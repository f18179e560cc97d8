#include "game/layout/WindowStyle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/layout/ModalWindow.h"
#include "game/layout/Widgets.h"

namespace game::layout {

using namespace widgets;

WindowParts buildWindow(engine::GameObject& parent, const WindowDef& def, std::function<void()> onClose) {
  WindowParts w;
  w.root = box(parent, def.name, centred(kWindowSize, def.offset));
  // Far larger than the canvas, so every tap outside the frame lands on them, apart from the band of
  // the wallet and the level, which takes no taps and stays in view. The band is canvas-placed, so the
  // window's parent must have its centre where the window's offset expects it.
  const float bandBottom = kBandBottom - (kWindowCentre.y - kWindowSize.y / 2), bandTop = bandBottom + kBandHeight;
  image(*box(*w.root, "backdrop", {{0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, bandBottom}, {6000, 6000}}), palette::kDim, {}, true);
  image(*box(*w.root, "backdropAbove", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, bandTop}, {6000, 6000}}), palette::kDim, {},
        true);
  image(*stretch(*w.root, "Frame"), palette::kFrame, {}, true)->setCornerRadius(36);
  w.title = text(*box(*w.root, def.titleName, at(48, 790, 800, 100)), kTitleSize, def.title, engine::Text::HAlign::Left);
  w.title->setBold(true);
  w.title->setColor(palette::kText);
  w.line = text(*box(*w.root, "Line", at(48, 720, 904, 64)), kLineSize, def.line, engine::Text::HAlign::Left);
  w.line->setColor(palette::kTextDim);
  engine::GameObject* root = w.root;
  if (!onClose) onClose = [root] { root->setActive(false); };
  w.close = button(*w.root, def.closeName, topRight(20, kCloseSize), palette::kButton, std::move(onClose), def.closePicture);
  w.modal = w.root->add<ModalWindow>();
  w.root->setActive(false);
  return w;
}

}  // namespace game::layout
