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
#include "game/layout/Widgets.h"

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
  auto col = static_cast<float>(k % BoardData::kColumns);
  auto row = static_cast<float>(k / BoardData::kColumns);
  float inset = (kPitch - kSlotSize) / 2;
  return {kGridLeft + col * kPitch + inset, kGridBottom + (BoardData::kRows - 1 - row) * kPitch + inset};
}

struct PieceLook {
  int32_t id;
  std::string chestSprite;
};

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
  image(*glow, kHighlight)->setCornerRadius(26);
  glow->setActive(false);

  GameObject* item = stretch(*root, "unpackedObject");
  image(*item, kItem, {}, true)->setCornerRadius(20);
  item->add<engine::Button>()->onClick().addListener([mw] { mw->OpenWeaponWindow(); });
  item->transform().setLocalScale(engine::Vec3::one() * def.unpackedStartScale);
  mw->unpackedObject = item;
  mw->weaponImage = image(*box(*item, "weaponImage", centred({104, 104}, {0, -6})), Color::white());
  mw->lvlText = text(*box(*item, "lvlText", at(6, 96, 50, 40)), 34);
  mw->lvlText->setBold(true);
  item->setActive(false);

  GameObject* chest = stretch(*root, "chestObject");
  image(*chest, Color::white(), look.chestSprite, true);
  chest->add<engine::Button>()->onClick().addListener([mw] { mw->OnClick(); });
  mw->chestObject = chest;

  GameObject* popup = box(*root, "productionAnimation", centred({200, 60}, {0, 90}));
  text(*box(*popup, "text", centred({200, 60})), 40)->setColor(kButton);
  popup->setActive(false);
  mw->productionAnimation = popup;

  GameObject* effect = stretch(*root, "chestOpenEffect");
  auto* fx = effect->add<engine::ParticleEffect>();
  fx->duration = def.chestOpenEffectSeconds;
  fx->burstCount = def.chestOpenEffectBurst;
  effect->setActive(false);
  mw->chestOpenEffect = effect;
  return root;
}

void defineTemplates(engine::Scene& scene, const DesignerData& designer, const BoardData& board, MergeManager& m) {
  std::string* fields[] = {&m.weaponPrefab,   &m.weaponPrefab2,   &m.weaponPrefab3, &m.patronPrefab,
                           &m.patronPrefab2,  &m.patronPrefab3,   &m.medicinePrefab, &m.medicinePrefab2,
                           &m.medicinePrefab3, &m.armorPrefab,    &m.armorPrefab2,  &m.armorPrefab3};
  for (size_t i = 0; i < kPieceTemplates.size(); ++i) {
    int32_t id = i < board.templateIds.size() ? board.templateIds[i] : 0;
    auto k = static_cast<size_t>(id);
    PieceLook look{id, k < designer.weapons.size() ? designer.weapons[k].chestSprite : std::string()};
    scene.templates().define(kPieceTemplates[i], [look, def = board.piece](engine::Scene& s, GameObject* parent) {
      return buildPiece(s, parent, look, def);
    });
    *fields[i] = kPieceTemplates[i];
  }
}

void buildSlots(GameObject& root, const BoardData& board, BoardWidgets& w) {
  GameObject* plates = stretch(root, "lockPlates");
  auto* plateSwitch = plates->add<LockPlates>();
  GameObject* slots = stretch(root, "itemSlots");
  for (size_t k = 0; k < board.slots.size(); ++k) {
    const BoardData::Slot& def = board.slots[k];
    Vec2 c = slotCorner(k);
    GameObject* plate = box(*plates, def.name, at(c.x, c.y, kSlotSize, kSlotSize));
    image(*plate, kLock)->setCornerRadius(20);
    image(*box(*plate, "icon", centred({70, 70}, {0, 14})), Color::white(), board.lockPicture);
    text(*box(*plate, "levelToUnlock", centred({120, 40}, {0, -44})), 32, std::to_string(def.levelToUnlock));
    w.lockPlates.push_back(plate);

    // Pivot at the centre: a piece placed at local position zero sits in the middle of its slot.
    RectDef centre{{0, 0}, {0, 0}, {0.5f, 0.5f}, {c.x + kSlotSize / 2, c.y + kSlotSize / 2}, {kSlotSize, kSlotSize}};
    GameObject* go = box(*slots, def.name, centre);
    image(*go, kSlot, {}, true)->setCornerRadius(20);  // takes the drops
    auto* slot = go->add<ItemSlot>();
    slot->levelToUnlock = def.levelToUnlock;
    w.slots.push_back(slot);
    plateSwitch->plates.emplace_back(slot, plate);
    w.manager->itemSlots.emplace_back(slot);
  }
}

void buildSpawner(GameObject& root, const BoardData& board, BoardWidgets& w) {
  GameObject* holder = box(root, "WeaponSpawner", at(720, 360, 320, 440));
  auto* spawner = holder->add<WeaponSpawner>();
  spawner->timeToSpawnNewChest = board.timeToSpawnNewChest;
  engine::Button* chest = button(*holder, "chest", at(20, 120, 280, 280), kSlot, [spawner] { spawner->OnClickChest(); },
                                 "chest_weapon");
  spawner->chest = &chest->gameObject();
  spawner->timerText = text(*box(*holder, "timerText", at(20, 20, 280, 90)), 64, "8");
  spawner->timerText->setBold(true);
  w.spawner = spawner;
  w.chestButton = chest;
}

void buildWeaponWindow(GameObject& root, const BoardData& board, BoardWidgets& w) {
  GameObject* holder = stretch(root, "WeaponWindow");
  auto* ww = holder->add<WeaponWindow>();
  GameObject* win = box(*holder, "weaponWindow", centred({940, 860}));
  image(*win, kPanel, {}, true)->setCornerRadius(28);  // hit-testable: the board behind does not react
  button(*win, "close", topRight(16, kCloseSize), kButton, [ww] { ww->Close(); }, board.closePicture);
  ww->weaponImageWindow = image(*box(*win, "weaponImageWindow", at(40, 520, 280, 280)), Color::white());
  ww->idText = text(*box(*win, "idText", at(340, 700, 200, 90)), 64);
  ww->levelText = text(*box(*win, "levelText", at(560, 700, 240, 90)), 56);
  ww->nameText = text(*box(*win, "nameText", at(340, 580, 560, 100)), 60);
  auto row = [&](const char* icon, float y, engine::Text*& now, engine::Text*& next, const char* nowName,
                 const char* nextName) {
    image(*box(*win, std::string(icon) + "Icon", at(60, y, 90, 90)), Color::white(), icon);
    now = text(*box(*win, nowName, at(170, y, 260, 90)), 56);
    image(*box(*win, std::string(icon) + "Arrow", at(450, y + 15, 60, 60)), Color::white(), board.levelUpPicture);
    next = text(*box(*win, nextName, at(530, y, 260, 90)), 56);
    next->setColor(kButton);
  };
  row("damage", 410, ww->damageText, ww->damageNextText, "damageText", "damageNextText");
  row("ammo", 300, ww->ammoText, ww->ammoNextText, "ammoText", "ammoNextText");
  image(*box(*win, "productionIcon", at(60, 190, 90, 90)), Color::white(), "production");
  ww->productionText = text(*box(*win, "productionText", at(170, 190, 260, 90)), 56);
  engine::Button* up = button(*win, "LevelUpWeaponType", at(40, 40, 420, 130), kButton, [ww] { ww->LevelUpWeaponType(); });
  image(*box(up->gameObject(), "icon", at(16, 25, 80, 80)), Color::white(), "coin");
  ww->priceText = text(*box(up->gameObject(), "priceText", at(100, 0, 310, 130)), 56);
  button(*win, "SellWeapon", at(480, 40, 420, 130), kSell, [ww] { ww->SellWeapon(); }, board.sellPicture);
  win->setActive(false);
  ww->weaponWindow = win;
  w.weaponWindow = ww;
}

void buildNewWeapon(GameObject& root, const BoardData& board, BoardWidgets& w) {
  GameObject* holder = stretch(root, "NewWeapon");
  auto* nw = holder->add<NewWeapon>();
  GameObject* win = box(*holder, "window", centred({800, 800}));
  image(*win, kPanel, {}, true)->setCornerRadius(28);
  nw->weaponImage = image(*box(*win, "weaponImage", centred({460, 460})), Color::white());
  button(*win, "DisableWindow", topRight(16, kCloseSize), kButton, [nw] { nw->DisableWindow(); }, board.closePicture);
  win->setActive(false);
  nw->window = win;
  w.newWeapon = nw;
}

}  // namespace

BoardWidgets buildBoard(GameObject& canvas, const DesignerData& designer, const BoardData& board) {
  BoardWidgets w;
  w.root = canvas.scene().create("Board", &canvas);
  engine::RectTransform::of(*w.root).set({{0, 0}, {1, kBoardHeightFraction}, {0.5f, 0}, {0, 0}, {0, 0}});
  w.manager = w.root->add<MergeManager>();
  w.manager->weapons = designer.weapons;
  w.root->add<BoardFeedback>()->sound = w.root->add<engine::SoundSource>();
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
