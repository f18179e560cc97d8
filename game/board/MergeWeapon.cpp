/*
 * Runs a piece through unpacking, timed coin payments, merging, type upgrades and sale. The id
 * selects the catalogue entry, while the type level is kept in the preferences per id, so
 * SetWeapon must run again whenever either changes. Update pays only after OnClick has set
 * isUnpacked. The curve methods turn a catalogue base and a level into figures, which the
 * payments, the purchase and the weapon window all share.
 */
#include "game/board/MergeWeapon.h"

#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Contrast.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/BoardRules.h"
#include "game/board/ItemSlot.h"
#include "game/board/MergeManager.h"
#include "game/board/NewWeapon.h"
#include "game/board/PieceWords.h"
#include "game/board/WeaponWindow.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/MessageHandler.h"
#include "game/economy/Moments.h"
#include "game/economy/SaveKeys.h"

namespace game {

namespace {

// Having no board manager and having no such id look the same to callers: both give null.
const Weapon* catalogueEntry(int32_t id) {
  return MergeManager::_instance ? MergeManager::_instance->entry(id) : nullptr;
}

float levelAsFloat(int32_t lv) { return static_cast<float>(lv); }

// A zero base stays zero even where the single-precision power has run out to infinity.
double scaled(double base, double factor) { return base == 0 ? 0 : base * factor; }

void setText(engine::Text* t, std::string s) {
  if (t) t->setText(std::move(s));
}

}  // namespace

std::string weaponLevelKey(int32_t id) { return "WEAPON_LEVEL" + std::to_string(id); }

int32_t readWeaponLevel(const engine::Preferences& prefs, int32_t id) {
  return prefs.getInt(weaponLevelKey(id), 1);
}

void MergeWeapon::Start() {
  weaponWindow = WeaponWindow::_instance;
  SetWeapon();
  float t = timeToProduceCoins;
  // Spreads the pace by up to a sixth either way, so pieces do not all pay together: 5 seconds
  // becomes roughly 4.17 to 5.83. Both bounds use the copy t, taken before the field changes.
  timeToProduceCoins += scene().random().range(-t / 6.f, t / 6.f);
}

void MergeWeapon::Update() {
  if (!isUnpacked) return;
  productionTimer += scene().deltaTime();
  if (productionTimer < timeToProduceCoins) return;
  // Time beyond the interval is dropped, so a long frame brings one payment, not several.
  productionTimer = 0;
  // Fractions are cut off: a base of 10 at level 1 gives about 11.5 and pays 11.
  int32_t amount = engine::truncToInt32(GetProduction(level));
  if (CurrencyManager::_instance) CurrencyManager::_instance->AddCoins(amount);
  startSequence(ProductionAnimation(amount));
  Moments::OnProduce.raise(&gameObject(), amount);
}

engine::Sequence MergeWeapon::ProductionAnimation(int32_t amount) {
  // The pop-up is optional; without it the sequence ends at once, and the coins have already been
  // paid.
  if (!productionAnimation) co_return;
  if (auto* label = productionAnimation->getInChildren<engine::Text>(true))
    label->setText(CurrencyManager::GetSuffix(amount));
  productionAnimation->setActive(true);
  co_await engine::wait_seconds(kPopupSeconds);
  productionAnimation->setActive(false);
}

void MergeWeapon::SetWeapon() {
  level = readWeaponLevel(scene().prefs(), id);
  const Weapon* w = catalogueEntry(id);
  if (weaponImage && w) weaponImage->setSprite(w->sprite);
  if (lvlText) {
    // Ids count from 0 and shown tiers from 1, so id 0 reads "1".
    lvlText->setText(std::to_string(id + 1));
    if (w) lvlText->setColor(w->bgColor);
  }
  if (tierBadge && w) tierBadge->setColor(engine::readableBehind(w->bgColor));
}

void MergeWeapon::OnClick() {
  if (isUnpacked) return;
  // Set before the visual steps, this makes a second tap do nothing and lets Update start paying.
  isUnpacked = true;
  if (unpackedObject) unpackedObject->setActive(true);
  if (chestObject) chestObject->setActive(false);
  if (chestOpenEffect) chestOpenEffect->setActive(true);
  if (unpackedObject)
    scene().system<engine::Tweens>().scale(unpackedObject, engine::Vec3::one(), 0.5f,
                                           {.delay = 0.5f, .ease = engine::Ease::OutElastic});
}

void MergeWeapon::Unpack() {
  if (isUnpacked) return;
  OnClick();
  Moments::OnUnpack.raise(&gameObject());
}

bool MergeWeapon::LevelUp() {
  MergeManager* board = MergeManager::_instance;
  std::optional<int32_t> next = board ? rules::nextId(id, board->weapons.size()) : std::nullopt;
  // Refusal comes before any change, which lets ItemSlot::OnDrop treat false as a piece left as it
  // was.
  if (!next) return false;
  if (auto* anim = gameObject().get<engine::Animator>()) anim->play("MergeAnim");
  id = *next;
  engine::Preferences& prefs = scene().prefs();
  if (std::optional<int32_t> best = rules::bestAfterMerge(prefs.getInt(keys::kBestWeapon, 0), id)) {
    // Must be stored before the reveal, because ShowNewWeapon reads the best id back from the
    // preferences.
    prefs.setInt(keys::kBestWeapon, *best);
    if (rules::revealsNewBest(*best)) {
      if (NewWeapon::_instance) NewWeapon::_instance->ShowNewWeapon();
      engine::log().info("Merg Merg Merg");
      OnWeaponBest.raise();
    }
  }
  // The level belongs to the id, not to the piece: after a merge to id 4 it is read from
  // WEAPON_LEVEL4, whatever the level of the old id was.
  SetWeapon();
  return true;
}

void MergeWeapon::LevelUpWeaponType() {
  CurrencyManager* wallet = CurrencyManager::_instance;
  if (!wallet) return;
  double price = GetPrice(level);
  // The full price is compared but only its whole part is taken: at 130.9, 130 coins are refused,
  // while 131 coins pass and 130 are paid.
  if (price <= static_cast<double>(wallet->coins)) {
    wallet->AddCoins(-engine::truncToInt64(price));
    // A store holding the top level stays there instead of wrapping.
    if (level < std::numeric_limits<int32_t>::max()) ++level;
    scene().prefs().setInt(weaponLevelKey(id), level);
    // SetWeapon rereads the stored level, so the write above has to come first; pieces with other
    // ids just read their own unchanged level.
    for (MergeWeapon* piece : scene().findObjectsOfType<MergeWeapon>(true)) piece->SetWeapon();
    SetWeaponWindow();
    Moments::OnPurchase.raise();
  } else {
    if (MessageHandler::_instance) MessageHandler::_instance->ShowMessage("Not enough coins", 1.5f, {1, 0, 0, 1});
    Moments::OnRefusedPurchase.raise();
  }
}

void MergeWeapon::SellWeapon() {
  // Pressed twice in one frame, the second press finds the piece already going and pays nothing.
  if (gameObject().isDestroyed()) return;
  // The slot is looked up through the parent, so it is fetched before the piece is destroyed.
  ItemSlot* slot = ItemSlot::holding(gameObject());
  scene().destroy(&gameObject());
  int64_t paid = SaleValue(id);
  if (CurrencyManager::_instance) CurrencyManager::_instance->AddCoins(paid);
  // Saving comes after destroy: Save skips a destroyed child, so the sold piece is not written
  // back.
  if (slot) slot->Save();
  Moments::OnSale.raise(paid);
  if (WeaponWindow* w = weaponWindow.get(); w && w->weaponWindow) w->weaponWindow->setActive(false);
}

void MergeWeapon::OpenWeaponWindow() {
  WeaponWindow* w = weaponWindow.get();
  if (!w) return;
  SetWeaponWindow();
  if (w->weaponWindow) w->weaponWindow->setActive(true);
}

void MergeWeapon::SetWeaponWindow() {
  WeaponWindow* w = weaponWindow.get();
  if (!w) return;
  auto decimal = [](double v) { return std::to_string(engine::truncToInt32(v)); };
  setText(w->idText, "T" + std::to_string(id + 1));
  setText(w->levelText, "Lv " + std::to_string(level));
  if (w->weaponImageWindow && weaponImage) w->weaponImageWindow->setSprite(weaponImage->sprite());
  if (const Weapon* e = catalogueEntry(id)) setText(w->nameText, e->name);
  setText(w->priceText, CurrencyManager::GetSuffix(engine::truncToInt64(GetPrice(level))));
  setText(w->productionText, CurrencyManager::GetSuffix(engine::truncToInt64(GetProduction(level))));
  setText(w->damageText, decimal(GetDamage(level, id)));
  setText(w->ammoText, decimal(GetAmmo(level, id)));
  // The next level of a store that holds the top level is that level again.
  int32_t next = level < std::numeric_limits<int32_t>::max() ? level + 1 : level;
  setText(w->damageNextText, decimal(GetDamage(next, id)));
  setText(w->ammoNextText, decimal(GetAmmo(next, id)));
  setText(w->lineText, pieceLine(id));
  setText(w->sellText, "Sell +" + CurrencyManager::GetSuffix(SaleValue(id)));
  // Damage and ammo rows are shown for weapons only, though their texts are filled for other kinds
  // too.
  bool weapon = pieceKind(id) == PieceKind::Weapon;
  if (w->damageRow) w->damageRow->setActive(weapon);
  if (w->ammoRow) w->ammoRow->setActive(weapon);
  w->mW = this;
}

// The bases are single-precision constants and the power is taken in single precision before
// it meets the 64-bit base number: the figures the player sees depend on it.
double MergeWeapon::GetPrice(int32_t lv) const {
  const Weapon* w = catalogueEntry(id);
  if (!w) return 0;
  // A base of 100 costs about 108.3 at level 1 (100 * 1.3 / 1.2) and about 140.8 at level 2.
  return scaled(w->basePrice, engine::pow32(1.3f, levelAsFloat(lv))) / static_cast<double>(1.2f);
}

double MergeWeapon::GetDamage(int32_t lv, int32_t id) {
  const Weapon* w = catalogueEntry(id);
  if (!w) return 0;
  // A base of 100 gives 112 at level 1 and about 125.4 at level 2.
  return scaled(w->baseDamage, engine::pow32(1.12f, levelAsFloat(lv)));
}

double MergeWeapon::GetAmmo(int32_t lv, int32_t id) {
  const Weapon* w = catalogueEntry(id);
  if (!w) return 0;
  // Integer division adds one round every second level: level 1 adds 0, levels 2 and 3 add 1,
  // level 4 adds 2.
  return w->baseAmmo + static_cast<double>(lv / 2);
}

double MergeWeapon::GetProduction(int32_t lv) const {
  const Weapon* w = catalogueEntry(id);
  if (!w) return 0;
  return scaled(w->baseProduction, engine::pow32(1.15f, levelAsFloat(lv)));
}

int64_t MergeWeapon::SaleValue(int32_t id) {
  // Id 0 therefore sells for 0 and id 4 for 64.
  return engine::truncToInt64(engine::pow32(static_cast<float>(id), 3.f));
}

}  // namespace game
