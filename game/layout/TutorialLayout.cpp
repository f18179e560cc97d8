#include "game/layout/TutorialLayout.h"

#include "engine/core/Scene.h"
#include "game/layout/Widgets.h"
#include "game/tutorial/HandMove1.h"
#include "game/tutorial/TutorialManager.h"

namespace game::layout {

namespace {

using engine::GameObject;
using engine::Vec2;
using namespace widgets;

// Canvas units (1080 × 1920, y up). The hint texts sit on the band of grass between the road and
// the board, so they never cover a slot, the chest or the hero. Every step's picture lies 43 units lower than it shows, as the first
// step lifts the whole tutorial by that much.
constexpr float kCanvasW = 1080, kCanvasH = 1920;
constexpr float kLift = 43;
constexpr Vec2 kTextSize{780, 150};
constexpr Vec2 kTextBand{450, 1150 - kLift};
// Beside the text on that band: where step 1 shows its picture and 4 starts its own.
constexpr Vec2 kBandPicture{960, 1150 - kLift};
// Step 5 often comes with the level-complete window, whose button reaches down onto the band: it
// shows on the wallet's row instead, just under the run.
constexpr Vec2 kLowText{450, 1000 - kLift};
constexpr Vec2 kLowPicture{960, 1000 - kLift};
constexpr Vec2 kPictureSize{170, 170};

// A rectangle centred at `centre` (canvas units) while its anchor sits at `anchor` (fractions).
engine::RectDef placed(Vec2 anchor, Vec2 centre, Vec2 size) {
  return {anchor, anchor, {0.5f, 0.5f}, {centre.x - anchor.x * kCanvasW, centre.y - anchor.y * kCanvasH}, size};
}
engine::RectDef placed(Vec2 centre, Vec2 size) { return placed({0, 0}, centre, size); }

// A hint card in the windows' colours, with a gold rim.
GameObject* card(GameObject& parent, const char* name, const engine::RectDef& r) {
  GameObject* rim = box(parent, name, r);
  image(*rim, palette::kButton)->setCornerRadius(30);
  GameObject* inner = stretch(*rim, "card");
  engine::RectTransform::of(*inner).set({{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-12, -12}});
  image(*inner, palette::kPanel)->setCornerRadius(24);
  return rim;
}

GameObject* hintText(GameObject& parent, const char* name, Vec2 centre, const char* words) {
  GameObject* c = card(parent, name, placed(centre, kTextSize));
  engine::Text* t = text(*box(*c, "label", centred({kTextSize.x - 60, kTextSize.y - 24})), 50, words);
  t->setBold(true);
  t->setWrap(true);
  t->setColor(palette::kText);
  c->setActive(false);
  return c;
}

// A picture in a round card; `anchor` is where the step's slide is measured from.
GameObject* hintPicture(GameObject& parent, const char* name, Vec2 anchor, Vec2 centre, const char* picture) {
  GameObject* c = card(parent, name, placed(anchor, centre, kPictureSize));
  image(*box(*c, "picture", centred({120, 120})), engine::Color::white(), picture);
  c->setActive(false);
  return c;
}

}  // namespace

TutorialManager* buildTutorial(GameObject& canvas) {
  GameObject* root = stretch(canvas, "Tutorial");
  // Step 5 flies its picture to this point plus (50, 150): beside its text.
  engine::RectTransform::of(*root).setPivot({(kLowPicture.x - 50) / kCanvasW, (kLowPicture.y - 150) / kCanvasH});
  auto* m = root->add<TutorialManager>();
  m->tutorialHolder = root;

  // 1. Chests from dead zombies land on the board: the chest beside its text, just over the board.
  m->text1 = hintText(*root, "text1", kTextBand, "Zombies drop chests. They land on your board!");
  m->part1 = hintPicture(*root, "part1", {0, 0}, kBandPicture, "hint_chest");

  // 2. A tap opens a chest: the hand lies on the first slot, where the chest lands, and bobs on it.
  // The step shows for 1.5 s and its slide waits 1 s, so it only nudges the hand a little lower.
  constexpr float kSlot0X = 117;
  m->text2 = hintText(*root, "text2", kTextBand, "Tap a chest to open it");
  GameObject* p2 = box(*root, "part2", {{kSlot0X / kCanvasW, 1}, {kSlot0X / kCanvasW, 1}, {0.5f, 0.5f}, {0, -500}, kPictureSize});
  GameObject* hand = box(*p2, "hand", centred({150, 150}, {-25, -600}));
  image(*hand, engine::Color::white(), "hint_hand");
  hand->add<HandMove1>();
  p2->setActive(false);
  m->part2 = p2;

  // 3. Two equal weapons make a better one: the picture slides in from the right beside the slots.
  m->text3 = hintText(*root, "text3", kTextBand, "Drag two equal weapons together to make a better one");
  m->part3 = hintPicture(*root, "part3", {1, 0}, {kCanvasW + 120, 850 - kLift}, "hint_merge");

  // 4. Ammunition or medicine onto the hero: the picture rises from the board up into the run, the
  // way the piece goes.
  m->text4 = hintText(*root, "text4", kTextBand, "Drag ammo or medicine onto the hero to refill him");
  m->part4 = hintPicture(*root, "part4", {960 / kCanvasW, 1}, kBandPicture, "hint_refill");

  // 5. The hero runs on by himself: the picture flies down from the road to its text.
  m->text5 = hintText(*root, "text5", kLowText, "Beat the zombies and the hero runs on by himself");
  m->part5 = hintPicture(*root, "part5", {0, 0}, {540, 1480 - kLift}, "hint_run");
  return m;
}

}  // namespace game::layout
