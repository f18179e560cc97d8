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
  // Far larger than the canvas wherever the window sits, so every tap outside the frame lands here.
  image(*box(*w.root, "backdrop", centred({6000, 6000})), palette::kDim, {}, true);
  image(*stretch(*w.root, "Frame"), palette::kFrame, {}, true)->setCornerRadius(36);
  w.title = text(*box(*w.root, def.titleName, at(48, 870, 800, 100)), kTitleSize, def.title, engine::Text::HAlign::Left);
  w.title->setBold(true);
  w.title->setColor(palette::kText);
  w.line = text(*box(*w.root, "Line", at(48, 800, 904, 64)), kLineSize, def.line, engine::Text::HAlign::Left);
  w.line->setColor(palette::kTextDim);
  engine::GameObject* root = w.root;
  if (!onClose) onClose = [root] { root->setActive(false); };
  w.close = button(*w.root, def.closeName, topRight(20, kCloseSize), palette::kButton, std::move(onClose), def.closePicture);
  w.modal = w.root->add<ModalWindow>();
  w.root->setActive(false);
  return w;
}

}  // namespace game::layout
