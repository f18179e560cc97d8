/*
 * Lays out the run's widgets under one root that covers the canvas above the board, and wires them
 * to the components that drive them. The manager and the hero must already be set in the
 * RunWidgets passed in; the root and the hero's slot are written back to it. Small helpers build
 * each group and return its object or its component, and buildRunWidgets stores those in the
 * manager's fields. Siblings are created from back to front, so the order of the calls decides
 * what covers what.
 */
#include "game/layout/RunWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "game/layout/Widgets.h"
#include "game/run/GameManagerShooter.h"
#include "game/run/HeroDropTarget.h"
#include "game/run/ItemSlotPlayer.h"
#include "game/run/LevelProgressShooter.h"
#include "game/run/NextLevelGame.h"
#include "game/run/PatronBarPlayer.h"
#include "game/run/PlayerController.h"
#include "game/run/RestartLevelGame.h"
#include "game/run/ScaleTween.h"
#include "game/run/StartPanel.h"

namespace game::layout {

namespace {

using engine::Color;
using engine::GameObject;
using namespace widgets;

constexpr Color kBadge{0.96f, 0.72f, 0.18f, 1};
constexpr Color kTrack{0.1f, 0.11f, 0.14f, 0.85f};
constexpr Color kFill{0.45f, 0.85f, 0.4f, 1};
constexpr Color kShade{0.1f, 0.11f, 0.14f, 0.7f};
constexpr Color kDark{0.1f, 0.11f, 0.14f, 1};
constexpr Color kBanner{0.95f, 0.3f, 0.25f, 1};
constexpr Color kGlow{1, 0.84f, 0.3f, 0.45f};
constexpr Color kWhite = Color::white();

// Run area: 1080 × 864 canvas units, origin at its bottom-left.
constexpr float kWidth = 1080, kHeight = 864;

// Returns the number's text rather than the badge, since the text is what the progress component
// stores. A radius of 45 on a 90-unit square makes it a disc.
engine::Text* badgeText(GameObject& parent, const char* name, float x) {
  GameObject* badge = box(parent, name, at(x, 0, 90, 90));
  image(*badge, kBadge)->setCornerRadius(45);
  engine::Text* t = text(*stretch(*badge, "label"), 46, "1");
  t->setBold(true);
  t->setColor(kDark);
  return t;
}

// Returns the holder for the manager's panel list and passes the component out through the
// reference.
GameObject* buildProgress(GameObject& root, LevelProgressShooter*& out) {
  GameObject* holder = box(root, "LevelProgress", at(140, kHeight - 120, 800, 90));
  out = holder->add<LevelProgressShooter>();
  out->uiStartText = badgeText(*holder, "uiStartText", 0);
  // The bar runs from 105 to 695 between badges that end at 90 and start at 710, which leaves 15
  // units on each side.
  GameObject* back = box(*holder, "fillBack", at(105, 27, 590, 36));
  image(*back, kTrack)->setCornerRadius(18);
  // The fill is stretched over the whole track, so its fill amount alone sets the visible length:
  // 0 shows an empty bar, 1 a full one.
  engine::Image* fill = image(*stretch(*back, "uiFillImage"), kFill);
  fill->setFillMethod(engine::Image::FillMethod::Horizontal);
  fill->setFillAmount(0);
  out->uiFillImage = fill;
  out->uiEndText = badgeText(*holder, "uiEndText", 710);
  return holder;
}

GameObject* buildPatronBar(GameObject& root, PatronBarPlayer*& out) {
  // It spans 634 to 720 in height, 24 units under the progress holder, which starts at 744.
  GameObject* holder = box(root, "PatronBar", at(30, kHeight - 230, 300, 86));
  image(*holder, kShade)->setCornerRadius(24);
  out = holder->add<PatronBarPlayer>();
  image(*box(*holder, "icon", at(12, 8, 70, 70)), kWhite, "ammo");
  out->patronCauntTxt = text(*box(*holder, "patronCauntTxt", at(90, 0, 200, 86)), 50, "0/0");
  out->patronCauntTxt->setBold(true);
  return holder;
}

// A window over the run with a picture, a title, and one big button.
GameObject* panel(GameObject& root, const char* name, float width, float height, float drop, const char* picture,
                  const char* title) {
  // Low in the run, so the hero above stays in view.
  GameObject* p = box(root, name, centred({width, height}, {0, -drop}));
  // The last argument makes the backing catch pointers, so a tap on the window does not reach the
  // drop target behind it.
  image(*p, widgets::kPanel, {}, true)->setCornerRadius(28);
  image(*box(*p, "picture", at(40, height - 170, 140, 140)), kWhite, picture);
  engine::Text* t = text(*box(*p, "title", at(200, height - 170, 520, 140)), 62, title, engine::Text::HAlign::Left);
  t->setBold(true);
  return p;
}

// The size is fixed at 520 by 150, so callers choose only the corner. The callbacks passed in
// capture a component on the button's own parent.
engine::Button* bigButton(GameObject& parent, const char* name, const char* label, const char* picture, float x, float y,
                          std::function<void()> fn) {
  engine::Button* b = button(parent, name, at(x, y, 520, 150), kBadge, std::move(fn));
  image(*box(b->gameObject(), "icon", at(30, 25, 100, 100)), kDark, picture);
  engine::Text* t = text(*box(b->gameObject(), "label", at(140, 0, 360, 150)), 64, label);
  t->setBold(true);
  t->setColor(kDark);
  return b;
}

}  // namespace

// The slot and the ammunition bar keep the address of levels, so it must outlive both.
void buildRunWidgets(GameObject& canvas, const LevelDataShooter& levels, RunWidgets& w) {
  GameObject* root = canvas.scene().create("Run", &canvas);
  engine::RectTransform::of(*root).set({{0, kRunBottom}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  w.root = root;
  GameManagerShooter* m = w.manager;

  // The drop target first: the panels lie above it. The slot itself stays childless (a child would be
  // an item lying on it); its glow is a sibling that follows with it.
  GameObject* target = box(*root, "HeroTarget", centred({240, 340}));
  GameObject* glow = stretch(*target, "highlight");
  image(*glow, kGlow)->setCornerRadius(40);
  glow->setActive(false);
  GameObject* slotGo = stretch(*target, "ItemSlotPlayer");
  // Invisible, but still needed: without an image there would be nothing for a dragged item to
  // hit.
  image(*slotGo, Color::clear(), {}, true);  // takes the drops
  w.heroSlot = slotGo->add<ItemSlotPlayer>();
  w.heroSlot->_levelData = &levels;
  w.heroSlot->player = w.hero;
  auto* follow = target->add<HeroDropTarget>();
  follow->hero = &w.hero->gameObject();
  follow->slot = w.heroSlot;
  follow->glow = glow;

  LevelProgressShooter* progress = nullptr;
  PatronBarPlayer* patrons = nullptr;
  // The manager gets the holder objects, so switching one off takes its whole group along.
  m->activePanel.emplace_back(buildProgress(*root, progress));
  m->activePanel.emplace_back(buildPatronBar(*root, patrons));
  patrons->_levelData = &levels;

  // The banner spans 492 to 622, just below the ammunition bar's lower edge at 634.
  GameObject* banner = box(*root, "txtZombiLevel", at(0, kHeight / 2 + 60, kWidth, 130));
  engine::Text* bannerText = text(*banner, 96, "ZOMBIE LEVEL!");
  bannerText->setBold(true);
  bannerText->setColor(kBanner);
  m->txtZombiLevel = banner;

  // The holder is exactly the button's size, and 280 units on either side of 520 centre it in the
  // 1080-wide run.
  GameObject* start = box(*root, "StartPanel", at(280, 40, 520, 150));
  auto* sp = start->add<StartPanel>();
  bigButton(*start, "StratLevel", "RUN", "play", 0, 0, [sp] { sp->StratLevel(); });

  // The finish camera comes close to the dancing hero, who fills the upper part of the run: the panel
  // is one wide strip at its bottom, the level beside the button.
  constexpr float kDoneHeight = 360;
  // The drop works out as 432 - 180 - 24 = 228, which leaves the strip's lower edge 24 units above
  // the bottom of the run. A taller panel moves its centre up and keeps that margin.
  GameObject* done = panel(*root, "LevelComplete", 1000, kDoneHeight, kHeight / 2 - kDoneHeight / 2 - 24, "trophy",
                           "LEVEL COMPLETE");
  auto* next = done->add<NextLevelGame>();
  text(*box(*done, "levelCaption", at(30, 30, 190, 150)), 52, "Level", engine::Text::HAlign::Right);
  next->levelText = text(*box(*done, "levelText", at(240, 30, 200, 150)), 96, "1", engine::Text::HAlign::Left);
  next->levelText->setBold(true);
  next->levelText->setColor(kBadge);
  bigButton(*done, "NextLevel", "NEXT", "next_level", 450, 30, [next] { next->NextLevel(); });
  // Looks up the child by the name panel() gives it, so the two must be renamed together.
  done->transform().find("picture")->gameObject().add<ScaleTween>();
  m->_levelComplete = done;

  GameObject* lost = panel(*root, "LevelRestart", 760, 420, 110, "skull", "YOU DIED");
  auto* restart = lost->add<RestartLevelGame>();
  // With 120 units on each side the button is centred in the 760-wide panel, and its top at 200
  // stays below the picture, which starts at 250.
  bigButton(*lost, "RestartLevels", "RETRY", "restart", 120, 50, [restart] { restart->RestartLevels(); });
  m->_levelRestart = lost;
}

}  // namespace game::layout
