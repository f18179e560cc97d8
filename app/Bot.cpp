/*
 * Plays the game as a loop of looks: play calls act, lets game time pass and adds the seconds
 * played to now_. In act the steps have a fixed order, and the first that returns true ends the
 * look, while a false lets the next one try. The board is read once per look into a list of pieces
 * that the later steps share. endOfRun keeps the clocks, the running_ flag and the rows of
 * levels_, which the other steps count into and report writes out. Widgets are reached by path, so
 * a renamed object simply reads as hidden or empty.
 */
#include "app/Bot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/run/FloatingBars.h"

namespace app {

namespace {

constexpr int kSlots = 20;
const std::string kSlotsPath = "Canvas/Board/itemSlots/Slot";
const std::string kWindow = "Canvas/Board/WeaponWindow/weaponWindow";
const std::string kShop = "Canvas/Economy/UpgradeShop/panel";
const std::string kRun = "Canvas/Run";
// The shops are looked at this often (game seconds), so the board gets most of the looks.
constexpr double kShopEvery = 8;
// Of what a purchase costs, this much more stays in the wallet.
constexpr double kReserve = 0.5;

std::string slot(int k) { return kSlotsPath + std::to_string(k); }
std::string piece(int k) { return slot(k) + "/Piece"; }

// Tier labels: weapons 1 to 13, ammunition 15 to 17, medicine 19 to 21, armour 23 to 25.
enum class Kind { Weapon, Ammo, Medicine, Armour, Other };
// Takes the label minus one: label 15 arrives as 14 and is ammunition. The gaps 13, 17 and 21 are
// Other, and so is -1, which a label that is no number gives.
Kind kindOf(int id) {
  if (id >= 0 && id <= 12) return Kind::Weapon;
  if (id >= 14 && id <= 16) return Kind::Ammo;
  if (id >= 18 && id <= 20) return Kind::Medicine;
  if (id >= 22 && id <= 24) return Kind::Armour;
  return Kind::Other;
}
// The top of each kind has no next piece to merge into.
bool mergeable(int id) {
  // The top weapon is 12. The other kinds end at 16, 20 and 24, all multiples of four, so the
  // remainder test singles out their tops: 15 % 4 is 3 and merges, 16 % 4 is 0 and does not.
  Kind k = kindOf(id);
  return (k == Kind::Weapon && id < 12) || (k != Kind::Weapon && k != Kind::Other && (id % 4) != 0);
}

// A wallet or price label ("950", "5.24K", "1.2M") as a number; negative when it reads as none.
double amountOf(const std::string& text) {
  // strtod stops at the first character that is not part of the number, and the rest must match a
  // suffix exactly. "5.24K" leaves "K" at index 1, giving 5.24 * 1000 = 5240; an unknown suffix
  // gives -1.
  if (text.empty()) return -1;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return -1;
  const std::string suffix(end);
  static const char* kSuffixes[] = {"", "K", "M", "B", "T", "Qa", "Qi"};
  for (int i = 0; i < 7; ++i)
    if (suffix == kSuffixes[i]) return v * std::pow(1000.0, i);
  return -1;
}

// The fill strip of a floating bar, somewhere under its object.
const game::FillBar* fillIn(engine::GameObject& go) {
  if (const auto* f = go.get<game::FillBar>()) return f;
  for (engine::Transform* c : go.transform().children())
    if (const game::FillBar* f = fillIn(c->gameObject())) return f;
  return nullptr;
}

}  // namespace

bool Bot::shown(const std::string& path) const {
  const engine::GameObject* go = s_.findAny(path);
  return go && !go->isDestroyed() && go->activeInHierarchy();
}

std::string Bot::label(const std::string& path) const {
  const engine::GameObject* go = s_.findAny(path);
  const engine::Text* t = go ? go->get<engine::Text>() : nullptr;
  return t ? t->text() : std::string{};
}

double Bot::coins() const { return amountOf(label("Canvas/Economy/Wallet/CoinText")); }

double Bot::barFill(const std::string& path) const {
  if (!shown(path)) return 0;  // the hero shows a bar only while it holds something
  // shown has just found this object, so the pointer is not null here. A bar without a strip reads
  // 0, the same as a hidden one.
  const game::FillBar* fill = fillIn(*s_.findAny(path));
  return fill ? fill->fillAmount() : 0;
}

BotLevel& Bot::current() {
  if (levels_.empty()) levels_.push_back({});
  return levels_.back();
}

void Bot::note(const BotLevel& l, const char* what) {
  std::ostringstream line;
  line << "bot: level " << l.level << " " << what << ": restarts " << l.restarts << ", " << std::fixed
       << std::setprecision(2) << l.minutes << " min (its last run " << l.runMinutes << "), best weapon T" << l.bestWeapon << ", coins " << l.coins
       << ", kills " << l.kills << ", chests " << l.chests << ", dropped on the hero " << l.dropped;
  engine::log().info(line.str());
}

std::vector<Bot::Piece> Bot::pieces(int& freeSlots) {
  std::vector<Piece> out;
  freeSlots = 0;
  for (int k = 0; k < kSlots; ++k) {
    // A locked or hidden slot is neither free nor listed. A slot with a packed piece is not listed
    // either, but it is not counted as free, so sellWhenFull sees it as taken.
    if (shown("Canvas/Board/lockPlates/Slot" + std::to_string(k)) || !shown(slot(k))) continue;
    if (!shown(piece(k))) {
      ++freeSlots;
      continue;
    }
    if (shown(piece(k) + "/chestObject")) continue;
    const std::string tier = label(piece(k) + "/unpackedObject/lvlText");
    if (tier.empty()) continue;
    out.push_back({k, std::atoi(tier.c_str()) - 1});
  }
  // The test on levels_ matters because current() adds a row when there is none, and a look before
  // the first start must not create a level.
  for (const Piece& p : out)
    if (kindOf(p.id) == Kind::Weapon && !levels_.empty()) current().bestWeapon = std::max(current().bestWeapon, p.id + 1);
  return out;
}

bool Bot::closeWindows() {
  for (const char* close : {"Canvas/Board/NewWeapon/window/DisableWindow", "Canvas/Economy/OfflineEarning/window/close",
                            "Canvas/Board/WeaponWindow/weaponWindow/close", "Canvas/Economy/UpgradeShop/panel/close"})
    if (shown(close)) return s_.press(close).empty();
  return false;
}

bool Bot::endOfRun() {
  const bool won = shown(kRun + "/LevelComplete/NextLevel");
  const bool lost = shown(kRun + "/LevelRestart/RestartLevels");
  // running_ is cleared here, so a panel still up at the next look does not add the same run
  // twice. Kills are summed over the restarts of a level, while runMinutes is overwritten by each
  // run.
  if ((won || lost) && running_) {
    running_ = false;
    current().runMinutes = (now_ - runStart_) / 60;
    nlohmann::json run = nlohmann::json::parse(s_.dump(), nullptr, false);
    if (!run.is_discarded() && run.contains("run")) current().kills += run["run"].value("kills", 0);
  }
  if (won) {
    BotLevel& l = current();
    l.won = true;
    l.minutes = (now_ - levelStart_) / 60;
    l.coins = label("Canvas/Economy/Wallet/CoinText");
    note(l, "won");
    levelStart_ = -1;
    return s_.press(kRun + "/LevelComplete/NextLevel").empty();
  }
  if (lost) {
    ++current().restarts;
    return s_.press(kRun + "/LevelRestart/RestartLevels").empty();
  }
  const std::string start = kRun + "/StartPanel/StratLevel";
  if (shown(start)) {
    // A negative levelStart_ marks a level not yet started. A restart finds it set, so the level
    // keeps its row and its clock, and only runStart_ moves.
    if (levelStart_ < 0) {
      levelStart_ = now_;
      BotLevel l;
      l.level = std::atoi(label(kRun + "/LevelProgress/uiStartText/label").c_str());
      levels_.push_back(l);
    }
    running_ = s_.press(start).empty();
    runStart_ = now_;
    return running_;
  }
  return false;
}

bool Bot::openChests() {
  for (int k = 0; k < kSlots; ++k)
    if (shown(piece(k) + "/chestObject") && s_.tap(piece(k) + "/chestObject").empty()) {
      // Every packed piece is opened once: a chest that arrived.
      if (!levels_.empty()) ++current().chests;
      return true;
    }
  return false;
}

bool Bot::refillHero(const std::vector<Piece>& pieces) {
  if (!running_) return false;
  const std::string ammo = label(kRun + "/PatronBar/patronCauntTxt");
  const size_t slash = ammo.find('/');
  const double have = std::atof(ammo.c_str());
  const double full = slash == std::string::npos ? 0 : std::atof(ammo.c_str() + slash + 1);
  struct Need {
    Kind kind;
    bool now;
  };
  // The order is the priority: health, then ammunition, then armour. With "12/50" on the label,
  // have is 12 and full is 50, and 12 is below 0.3 * 50 = 15, so ammunition is due. Without a
  // slash full is 0, which rules ammunition out.
  const Need needs[] = {{Kind::Medicine, shown("Player/barHealth") && barFill("Player/barHealth") < 0.5},
                        {Kind::Ammo, full > 0 && have < 0.3 * full},
                        {Kind::Armour, barFill("Player/barArmor") <= 0}};
  for (const Need& n : needs) {
    if (!n.now) continue;
    // The best piece of the kind: the refill is what the piece is worth.
    const Piece* best = nullptr;
    for (const Piece& p : pieces)
      if (kindOf(p.id) == n.kind && (!best || p.id > best->id)) best = &p;
    if (best && s_.dropOnHero("Slot" + std::to_string(best->slot)).empty()) {
      // The drop is counted when the piece has left its slot, which is looked at after one frame
      // has run.
      s_.frames(1);
      if (!shown(piece(best->slot))) ++current().dropped;
      return true;
    }
  }
  return false;
}

bool Bot::merge(const std::vector<Piece>& pieces) {
  std::vector<Piece> sorted = pieces;
  // Sorting puts equal ids side by side, so comparing neighbours finds the highest pair first. Ids
  // 3, 5, 5 in slots 1, 4, 7 become 5, 5, 3, and slot 7 is dragged onto slot 4. The stable sort
  // keeps the lower slot as the target.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Piece& a, const Piece& b) { return a.id > b.id; });
  for (size_t i = 0; i + 1 < sorted.size(); ++i)
    if (sorted[i].id == sorted[i + 1].id && mergeable(sorted[i].id))
      return s_.drag(piece(sorted[i + 1].slot), slot(sorted[i].slot)).empty();
  return false;
}

bool Bot::buy(const std::vector<Piece>& pieces) {
  if (now_ < nextShop_) return false;
  // Set before anything is pressed, so a visit that buys nothing also waits for the next turn.
  nextShop_ = now_ + kShopEvery;
  // Both labels are read afresh on each call, so a second purchase is judged by the wallet the
  // first one left. A price of "1.2K" needs 1800 coins; an unreadable price is never affordable.
  auto affordable = [&](const std::string& priceLabel) {
    const double price = amountOf(label(priceLabel));
    return price >= 0 && coins() >= price * (1 + kReserve);
  };
  // The upgrades first: better weapons and faster chests pay on every level to come.
  if (s_.press("Canvas/Economy/OpenUpgradeShop").empty()) {
    for (const char* row : {"betterWeapons", "fasterChests"}) {
      // For "betterWeapons" this gives betterWeaponsRow/BuyBetterWeapons under the panel, with the
      // price label below the button.
      const std::string buyPath = kShop + "/" + row + "Row/Buy" + (row[0] == 'b' ? "BetterWeapons" : "FasterChests");
      if (affordable(buyPath + "/" + row + "PriceText")) s_.press(buyPath);
    }
    s_.press(kShop + "/close");
  }
  const Piece* best = nullptr;
  for (const Piece& p : pieces)
    if (kindOf(p.id) == Kind::Weapon && (!best || p.id > best->id)) best = &p;
  if (!best || !s_.tap(piece(best->slot) + "/unpackedObject").empty()) return true;
  if (affordable(kWindow + "/LevelUpWeaponType/priceText")) s_.press(kWindow + "/LevelUpWeaponType");
  s_.press(kWindow + "/close");
  return true;
}

bool Bot::sellWhenFull(const std::vector<Piece>& pieces, int freeSlots) {
  if (freeSlots > 0) return false;
  // The lowest weapon that has no twin on the board; a twin would rather be merged.
  const Piece* lone = nullptr;
  for (const Piece& p : pieces) {
    if (kindOf(p.id) != Kind::Weapon) continue;
    // The count includes p itself, so a twin means more than one.
    const bool twin = std::count_if(pieces.begin(), pieces.end(), [&](const Piece& q) { return q.id == p.id; }) > 1;
    if (!twin && (!lone || p.id < lone->id)) lone = &p;
  }
  if (!lone || !s_.tap(piece(lone->slot) + "/unpackedObject").empty()) return false;
  s_.press(kWindow + "/SellWeapon");
  if (shown(kWindow)) s_.press(kWindow + "/close");
  return true;
}

bool Bot::act() {
  if (closeWindows() || endOfRun() || openChests()) return true;
  int freeSlots = 0;
  // Read after the first three steps have declined, so it shows the board as this look leaves it
  // to the rest. It goes stale once a piece moves, which is why a step that acts ends the look.
  const std::vector<Piece> onBoard = pieces(freeSlots);
  return refillHero(onBoard) || merge(onBoard) || buy(onBoard) || sellWhenFull(onBoard, freeSlots);
}

void Bot::play(double minutes) {
  const double until = now_ + minutes * 60;
  while (now_ < until && s_.playing()) {
    // Taken before act because refillHero can run a frame of its own; the difference then covers
    // that frame as well as the wait. During act now_ still holds the time at which the look
    // began.
    const double before = s_.playedSeconds();
    act();
    s_.wait(kLookSeconds);
    now_ += s_.playedSeconds() - before;
  }
  // A level still open when play stops gets its time so far, since endOfRun fills in minutes at a
  // win.
  if (!levels_.empty() && !levels_.back().won && levelStart_ >= 0) levels_.back().minutes = (now_ - levelStart_) / 60;
}

nlohmann::ordered_json Bot::report() const {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const BotLevel& l : levels_)
    out.push_back({{"level", l.level}, {"won", l.won}, {"restarts", l.restarts}, {"minutes", std::round(l.minutes * 100) / 100},
                   {"runMinutes", std::round(l.runMinutes * 100) / 100},
                   {"bestWeapon", l.bestWeapon}, {"coins", l.coins}, {"kills", l.kills}, {"chests", l.chests},
                   {"dropped", l.dropped}});
  return out;
}

}  // namespace app
