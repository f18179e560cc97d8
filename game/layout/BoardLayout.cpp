/*
 * Creates the merge board's whole object tree under the canvas and returns pointers to its main
 * parts. buildBoard makes the Board object with its manager and feedback, then passes one
 * BoardWidgets through the helpers, which add their objects to the scene and record them there.
 * The manager has to exist first, because defineTemplates writes template names into it and
 * buildSlots registers slots with it. No piece is placed here: buildPiece runs later, when a
 * template registered by defineTemplates is instantiated. Creation order is also stacking order,
 * so slots come first, then the chest, the drag layer and the windows.
 */
#include "game/layout/BoardLayout.h"

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/fx/SoundSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/BoardFeedback.h"
#include "game/board/DragHandler.h"
#include "game/board/ItemSlot.h"
#include "game/board/LockPlates.h"
#include "game/board/MergeManager.h"
#include "game/board/MergeWeapon.h"
#include "game/board/NewWeapon.h"
#include "game/board/WeaponSpawner.h"
#include "game/board/WeaponWindow.h"
#include "game/economy/MessageHandler.h"
#include "game/layout/Widgets.h"
#include "game/layout/WindowStyle.h"

namespace game::layout {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectDef;
using engine::Vec2;

using namespace palette;

// Slots: 140 px squares on a 156 px pitch, 4 × 5, in the band between the economy's top and bottom rows.
constexpr float kSlotSize = 140, kPitch = 156, kGridLeft = 40, kGridBottom = 160;

using namespace widgets;

// Board order runs row by row from the top left.
Vec2 slotCorner(size_t k) {
  // Example for 4 columns and 5 rows: k = 5 gives column 1, row 1, so x = 40 + 156 + 8 = 204 and y
  // = 160 + 3 × 156 + 8 = 636. The row is subtracted because y counts up from the bottom while
  // board order starts at the top.
  auto col = static_cast<float>(k % BoardData::kColumns);
  auto row = static_cast<float>(k / BoardData::kColumns);
  // Half of the 16 px by which the pitch exceeds the square, so each slot sits in the middle of
  // its cell with 8 px free on every side.
  float inset = (kPitch - kSlotSize) / 2;
  return {kGridLeft + col * kPitch + inset, kGridBottom + (BoardData::kRows - 1 - row) * kPitch + inset};
}

// The part of a piece that differs between templates; the rest comes from the shared
// PieceDefinition. It holds its own string, so a template can keep it after the designer data is
// gone.
struct PieceLook {
  int32_t id;
  std::string chestSprite;
};

// Body of every piece template. It wires the child objects into MergeWeapon's fields, so a child
// added or renamed here must keep its field assignment. The listeners hold the raw MergeWeapon
// pointer, which works because the buttons are children of the object that carries it.
GameObject* buildPiece(engine::Scene& scene, GameObject* parent, const PieceLook& look, const PieceDefinition& def) {
  GameObject* root = scene.create("Piece", parent);
  engine::RectTransform::of(*root).set(centred({kSlotSize, kSlotSize}));
  root->add<engine::CanvasGroup>();
  auto* mw = root->add<MergeWeapon>();
  root->add<DragHandler>();
  root->add<engine::Animator>();
  mw->id = look.id;
  mw->timeToProduceCoins = def.timeToProduceCoins;

  // Behind the piece and a little larger: a ring of gold while a piece that would merge is dragged.
  GameObject* glow = box(*root, BoardFeedback::kHighlightName, centred({kSlotSize + 16, kSlotSize + 16}));
  // The glow is 140 + 16 = 156 px wide, exactly one pitch, so glows on neighbouring slots touch
  // without overlapping.
  image(*glow, kHighlight)->setCornerRadius(26);
  glow->setActive(false);

  GameObject* item = stretch(*root, "unpackedObject");
  image(*item, kItem, {}, true)->setCornerRadius(20);
  item->add<engine::Button>()->onClick().addListener([mw] { mw->OpenWeaponWindow(); });
  // The scale is set on the unpacked child alone; the root, the chest and the popup keep their
  // own.
  item->transform().setLocalScale(engine::Vec3::one() * def.unpackedStartScale);
  mw->unpackedObject = item;
  mw->weaponImage = image(*box(*item, "weaponImage", centred({104, 104}, {0, -6})), Color::white());
  // The tier in the entry's colour, on black or white, whichever that colour reads on.
  mw->tierBadge = image(*box(*item, "tierBadge", at(4, 88, 60, 48)), Color::black());
  // Badge and number use the same rectangle, and the number is created second so that it lies on
  // top.
  mw->tierBadge->setCornerRadius(14);
  mw->lvlText = text(*box(*item, "lvlText", at(4, 88, 60, 48)), 36);
  mw->lvlText->setBold(true);
  // A piece starts packed: the unpacked face is hidden and the chest, filling the same square, is
  // left active. Having both active would put two buttons in one place.
  item->setActive(false);

  GameObject* chest = stretch(*root, "chestObject");
  image(*chest, Color::white(), look.chestSprite, true);
  chest->add<engine::Button>()->onClick().addListener([mw] { mw->Unpack(); });
  mw->chestObject = chest;

  // Gold on a dark pill: it reads over a cream piece as well as over the board.
  GameObject* popup = box(*root, "productionAnimation", centred({180, 60}, {0, 90}));
  // Radius 30 is half the height of 60, which gives fully round ends. Centred 90 above the middle,
  // the pill spans 60 to 120, so it overlaps the piece's top edge at 70 by 10 px.
  image(*popup, palette::kLock)->setCornerRadius(30);
  text(*box(*popup, "text", centred({180, 60})), 40)->setColor(kButton);
  popup->setActive(false);
  mw->productionAnimation = popup;

  GameObject* effect = stretch(*root, "chestOpenEffect");
  auto* fx = effect->add<engine::ParticleEffect>();
  // Length and burst size come from the piece definition; the effect object stays inactive until
  // something switches it on.
  fx->duration = def.chestOpenEffectSeconds;
  fx->burstCount = def.chestOpenEffectBurst;
  effect->setActive(false);
  mw->chestOpenEffect = effect;
  return root;
}

// Registers one factory per template name and tells the manager that name. The fields array must
// list the manager's members in the order of kPieceTemplates and be just as long, since both are
// read with the same index.
void defineTemplates(engine::Scene& scene, const DesignerData& designer, const BoardData& board, MergeManager& m) {
  std::string* fields[] = {&m.weaponPrefab,   &m.weaponPrefab2,   &m.weaponPrefab3, &m.patronPrefab,
                           &m.patronPrefab2,  &m.patronPrefab3,   &m.medicinePrefab, &m.medicinePrefab2,
                           &m.medicinePrefab3, &m.armorPrefab,    &m.armorPrefab2,  &m.armorPrefab3};
  for (size_t i = 0; i < kPieceTemplates.size(); ++i) {
    // A templateIds list shorter than the template list is allowed: the remaining templates get id
    // 0.
    int32_t id = i < board.templateIds.size() ? board.templateIds[i] : 0;
    auto k = static_cast<size_t>(id);
    // An id outside the weapon list gives an empty sprite name. A negative id also ends up here,
    // because the cast to size_t turns it into a huge number that fails the comparison.
    PieceLook look{id, k < designer.weapons.size() ? designer.weapons[k].chestSprite : std::string()};
    // The factory runs long after this function has returned, so it captures the look and the
    // piece definition by value and refers to neither designer nor board.
    scene.templates().define(kPieceTemplates[i], [look, def = board.piece](engine::Scene& s, GameObject* parent) {
      return buildPiece(s, parent, look, def);
    });
    *fields[i] = kPieceTemplates[i];
  }
}

// Makes a plate and a slot with the same name and square for each entry. The index k ties them
// together: w.lockPlates[k] and w.slots[k] belong to board.slots[k]. Requires w.manager to be set.
void buildSlots(GameObject& root, const BoardData& board, BoardWidgets& w) {
  GameObject* plates = stretch(root, "lockPlates");
  auto* plateSwitch = plates->add<LockPlates>();
  GameObject* slots = stretch(root, "itemSlots");
  for (size_t k = 0; k < board.slots.size(); ++k) {
    const BoardData::Slot& def = board.slots[k];
    Vec2 c = slotCorner(k);
    GameObject* plate = box(*plates, def.name, at(c.x, c.y, kSlotSize, kSlotSize));
    image(*plate, kLock, {}, true)->setCornerRadius(20);
    image(*box(*plate, "icon", centred({60, 60}, {0, 30})), Color::white(), board.lockPicture);
    engine::Text* opens = text(*box(*plate, "levelToUnlock", centred({136, 56}, {0, -34})), 40,
                               "Lv " + std::to_string(def.levelToUnlock));
    opens->setBold(true);
    // A tap on a locked slot says when it opens.
    std::string when = "Opens at level " + std::to_string(def.levelToUnlock);
    // The text is captured by value because it is local to this pass of the loop. The message
    // handler is looked up at the tap, not now, so the board can be built before the toast exists;
    // with no handler the tap does nothing.
    plate->add<engine::Button>()->onClick().addListener([when] {
      if (MessageHandler::_instance) MessageHandler::_instance->ShowMessage(when, 1.5f, Color::white());
    });
    w.lockPlates.push_back(plate);

    // Pivot at the centre: a piece placed at local position zero sits in the middle of its slot.
    RectDef centre{{0, 0}, {0, 0}, {0.5f, 0.5f}, {c.x + kSlotSize / 2, c.y + kSlotSize / 2}, {kSlotSize, kSlotSize}};
    // The same square as the plate, given by its centre. For k = 0 the corner is (48, 792) and the
    // centre (118, 862).
    GameObject* go = box(*slots, def.name, centre);
    image(*go, kSlot, {}, true)->setCornerRadius(20);  // takes the drops
    auto* slot = go->add<ItemSlot>();
    slot->levelToUnlock = def.levelToUnlock;
    w.slots.push_back(slot);
    // Pairs the slot with its plate for LockPlates; the next line gives the same slot to the
    // manager. A slot left out of either list would be unknown to that component.
    plateSwitch->plates.emplace_back(slot, plate);
    w.manager->itemSlots.emplace_back(slot);
  }
}

void buildSpawner(GameObject& root, const BoardData& board, BoardWidgets& w) {
  // The four-column grid ends at 40 + 4 × 156 = 664, so a holder starting at 720 stands clear to
  // its right.
  GameObject* holder = box(root, "WeaponSpawner", at(720, 360, 320, 440));
  auto* spawner = holder->add<WeaponSpawner>();
  spawner->timeToSpawnNewChest = board.timeToSpawnNewChest;
  engine::Button* chest = button(*holder, "chest", at(20, 120, 280, 280), kSlot, [spawner] { spawner->OnClickChest(); },
                                 "chest_weapon");
  // The spawner keeps the chest's object while BoardWidgets keeps its Button; both refer to the
  // same control.
  spawner->chest = &chest->gameObject();
  spawner->timerText = text(*box(*holder, "timerText", at(20, 20, 280, 90)), 64, "8");
  spawner->timerText->setBold(true);
  w.spawner = spawner;
  w.chestButton = chest;
}

// A label in dark ink on a gold or red button.
engine::Text* buttonText(GameObject& button, std::string name, const RectDef& r, float size, Color ink,
                         std::string initial = {}) {
  engine::Text* t = text(*box(button, std::move(name), r), size, std::move(initial));
  t->setColor(ink);
  t->setBold(true);
  return t;
}

// The component sits on the full-size holder and the visible window is its child, so hiding the
// window leaves the component's own object active. The close control calls Close rather than
// hiding the window itself.
void buildWeaponWindow(GameObject& root, const BoardData& board, BoardWidgets& w) {
  GameObject* holder = stretch(root, "WeaponWindow");
  auto* ww = holder->add<WeaponWindow>();
  WindowParts parts = buildWindow(*holder, {.name = "weaponWindow", .closePicture = board.closePicture,
                                            .titleName = "nameText"},
                                  [ww] { ww->Close(); });
  GameObject* win = parts.root;
  ww->nameText = parts.title;
  ww->lineText = parts.line;
  ww->weaponImageWindow = image(*box(*win, "weaponImageWindow", at(48, 440, 260, 260)), Color::white());
  ww->idText = text(*box(*win, "idText", at(350, 600, 200, 100)), 64, {}, engine::Text::HAlign::Left);
  ww->idText->setBold(true);
  ww->levelText = text(*box(*win, "levelText", at(560, 600, 300, 100)), 56, {}, engine::Text::HAlign::Left);
  text(*box(*win, "levelCaption", at(350, 500, 600, 70)), 36, "Type level: every piece of this kind",
       engine::Text::HAlign::Left)
      ->setColor(palette::kTextDim);
  // A stat: its picture, its name in words, the figure now and, for the two that grow, the next.
  auto row = [&](const char* name, const std::string& icon, const char* caption, float y, engine::Text*& now,
                 engine::Text** next, const char* nowName, const char* nextName) {
    // The rows are 90 high and placed at 345, 255 and 165, so they stack without a gap and end
    // just above the buttons, whose top is 30 + 130 = 160.
    GameObject* r = box(*win, name, at(48, y, 904, 90));
    image(*box(*r, "icon", at(0, 5, 80, 80)), Color::white(), icon);
    text(*box(*r, "caption", at(100, 0, 330, 90)), 44, caption, engine::Text::HAlign::Left);
    now = text(*box(*r, nowName, at(430, 0, 200, 90)), 56, {}, engine::Text::HAlign::Left);
    now->setBold(true);
    // A stat without a next figure ends here, before the arrow. The production row passes null for
    // both next and nextName, so nothing below may run for it.
    if (!next) return r;
    image(*box(*r, "arrow", at(620, 15, 60, 60)), Color::white(), board.levelUpPicture);
    *next = text(*box(*r, nextName, at(700, 0, 200, 90)), 56, {}, engine::Text::HAlign::Left);
    (*next)->setColor(palette::kHighlight);
    (*next)->setBold(true);
    return r;
  };
  // The damage and ammunition rows are kept in the component as whole objects; the production row
  // below is built the same way but its object is not stored.
  ww->damageRow = row("damageRow", "damage", "Damage", 345, ww->damageText, &ww->damageNextText, "damageText",
                      "damageNextText");
  ww->ammoRow = row("ammoRow", "ammo", "Ammunition", 255, ww->ammoText, &ww->ammoNextText, "ammoText", "ammoNextText");
  row("productionRow", "production", "Coins each pay", 165, ww->productionText, nullptr, "productionText", nullptr);
  // The two buttons span 48 to 484 and 516 to 952, together the same width as the 904 px rows
  // above them, with 32 px between.
  engine::Button* up = button(*win, "LevelUpWeaponType", at(48, 30, 436, 130), kButton, [ww] { ww->LevelUpWeaponType(); });
  buttonText(up->gameObject(), "caption", at(0, 70, 436, 56), 36, palette::kDarkInk, "Level up");
  image(*box(up->gameObject(), "icon", at(120, 10, 56, 56)), palette::kDarkInk, "coin");
  ww->priceText = buttonText(up->gameObject(), "priceText", at(180, 4, 220, 66), 48, palette::kDarkInk);
  // Aligned left so that the price begins right beside the coin, which ends at 176 while the text
  // starts at 180, however many digits it has.
  ww->priceText->setAlignment(engine::Text::HAlign::Left, engine::Text::VAlign::Middle);
  engine::Button* sell = button(*win, "SellWeapon", at(516, 30, 436, 130), kSell, [ww] { ww->SellWeapon(); });
  image(*box(sell->gameObject(), "icon", at(24, 25, 80, 80)), Color::white(), board.sellPicture);
  ww->sellText = buttonText(sell->gameObject(), "sellText", at(110, 0, 310, 130), 48, palette::kInk);
  ww->weaponWindow = win;
  w.weaponWindow = ww;
}

// Built like the weapon window: component on the holder, window as its child. The close control is
// named DisableWindow and calls the method of that name.
void buildNewWeapon(GameObject& root, const BoardData& board, BoardWidgets& w) {
  GameObject* holder = stretch(root, "NewWeapon");
  auto* nw = holder->add<NewWeapon>();
  WindowParts parts = buildWindow(*holder,
                                  {.name = "window", .title = "New weapon!", .closePicture = board.closePicture,
                                   .closeName = "DisableWindow"},
                                  [nw] { nw->DisableWindow(); });
  nw->lineText = parts.line;
  nw->weaponImage = image(*box(*parts.root, "weaponImage", centred({460, 460}, {0, -20})), Color::white());
  text(*box(*parts.root, "hint", at(48, 40, 904, 70)), 40, "The hero now fires it in the run")->setColor(palette::kTextDim);
  nw->window = parts.root;
  w.newWeapon = nw;
}

}  // namespace

BoardWidgets buildBoard(GameObject& canvas, const DesignerData& designer, const BoardData& board) {
  BoardWidgets w;
  w.root = canvas.scene().create("Board", &canvas);
  // Anchored to the full width and the bottom 55 % of the canvas. On a canvas 1920 high that is
  // 1056 px, the space the fixed pixel positions in the helpers are measured for.
  engine::RectTransform::of(*w.root).set({{0, 0}, {1, kBoardHeightFraction}, {0.5f, 0}, {0, 0}, {0, 0}});
  w.manager = w.root->add<MergeManager>();
  w.manager->weapons = designer.weapons;
  w.feedback = w.root->add<BoardFeedback>();
  w.feedback->sound = w.root->add<engine::SoundSource>();
  w.feedback->sparklePicture = "chest_open";
  defineTemplates(canvas.scene(), designer, board, *w.manager);
  buildSlots(*w.root, board, w);
  buildSpawner(*w.root, board, w);
  // Above the slots and the chest, below the windows.
  w.dragParent = stretch(*w.root, "dragParent");
  w.manager->dragParent = w.dragParent;
  buildWeaponWindow(*w.root, board, w);
  buildNewWeapon(*w.root, board, w);
  return w;
}

}  // namespace game::layout
