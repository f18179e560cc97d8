#include "game/board/WeaponSpawner.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/board/DragHandler.h"
#include "game/board/ItemSlot.h"
#include "game/board/MergeManager.h"
#include "game/board/MergeWeapon.h"
#include "game/economy/BoardLink.h"
#include "game/economy/MessageHandler.h"
#include "game/economy/Moments.h"
#include "game/economy/SaveKeys.h"
#include "game/run/ChestSpawn.h"

namespace game {

namespace {

struct Kind {
  std::string_view text;
  std::string MergeManager::*prefab;
  int32_t lowestId;  // weapon chests draw from here up to the best weapon; -1 keeps the template's id
  bool weapon = false;
};

constexpr Kind kKinds[] = {
    {"Weapon", &MergeManager::weaponPrefab, -1, true},
    {"Patron", &MergeManager::patronPrefab, -1},
    {"Medicine", &MergeManager::medicinePrefab, -1},
    {"Armor", &MergeManager::armorPrefab, -1},
    {"WeaponChest2", &MergeManager::weaponPrefab2, 2, true},
    {"WeaponChest3", &MergeManager::weaponPrefab3, 4, true},
    {"PatronChest2", &MergeManager::patronPrefab2, -1},
    {"PatronChest3", &MergeManager::patronPrefab3, -1},
    {"MedicineChest2", &MergeManager::medicinePrefab2, -1},
    {"MedicineChest3", &MergeManager::medicinePrefab3, -1},
    {"ArmorChest2", &MergeManager::armorPrefab2, -1},
    {"ArmorChest3", &MergeManager::armorPrefab3, -1},
};

const Kind* findKind(std::string_view text) {
  for (const Kind& k : kKinds)
    if (k.text == text) return &k;
  return nullptr;
}

}  // namespace

void WeaponSpawner::Awake() {
  _instance = this;
  BoardLink::setTimeToSpawnNewChest = [](float seconds) {
    if (_instance) _instance->timeToSpawnNewChest = seconds;
  };
}

void WeaponSpawner::OnDestroy() {
  if (_instance == this) {
    _instance = nullptr;
    BoardLink::setTimeToSpawnNewChest = nullptr;
  }
}

std::vector<std::string_view> WeaponSpawner::chestKinds() {
  std::vector<std::string_view> out;
  for (const Kind& k : kKinds) out.push_back(k.text);
  return out;
}

void WeaponSpawner::OnEnable() { ChestSpawn::OnChestSpawn.subscribe(this, &WeaponSpawner::SpawnNewWeapon); }

void WeaponSpawner::OnDisable() { ChestSpawn::OnChestSpawn.unsubscribe(this, &WeaponSpawner::SpawnNewWeapon); }

void WeaponSpawner::Start() { timer = kFirstCountdown; }

void WeaponSpawner::Update() {
  // Chests that waited for a drag to end take their slots once it has.
  if (!waiting_.empty() && !DragHandler::itemBeingDragged) {
    std::vector<std::string> kinds = std::move(waiting_);
    waiting_.clear();
    for (std::string& kind : kinds) SpawnNewWeapon(std::move(kind));
  }
  timer -= scene().deltaTime();
  // Halfway values go to the even neighbour.
  if (timerText) timerText->setText(std::to_string(static_cast<long long>(std::nearbyint(timer))));
  if (timer <= 0.5f) timer = timeToSpawnNewChest;
}

void WeaponSpawner::SpawnNewWeapon(std::string typeSpawn) {
  MergeManager* board = MergeManager::_instance;
  if (!board) return;
  // The slot a dragged piece came from stays its own: the piece lands there if it is released over
  // nothing. When that is the only free slot, the chest waits for the drag to end.
  ItemSlot* slot = waiting_.empty() ? board->freeSlot(true) : nullptr;
  if (!slot && board->freeSlot(false) && DragHandler::itemBeingDragged) {
    if (findKind(typeSpawn)) waiting_.push_back(std::move(typeSpawn));
    return;
  }
  if (!slot) {
    if (MessageHandler::_instance) MessageHandler::_instance->ShowMessage("The board is full", 1, {1, 0, 0, 1});
    Moments::OnBoardFull.raise();
    return;
  }
  const Kind* kind = findKind(typeSpawn);
  if (!kind) return;
  engine::GameObject* piece = scene().templates().create(board->*(kind->prefab), scene(), &slot->gameObject());
  if (!piece) return;
  piece->transform().setLocalPosition({});
  if (kind->weapon)
    if (MergeWeapon* mw = piece->get<MergeWeapon>()) {
      engine::Preferences& prefs = scene().prefs();
      const int32_t best = prefs.getInt(keys::kBestWeapon, 0);
      const int32_t better = prefs.getInt(keys::kUpgradeBetterWeapons, 0);
      const int32_t lowest = kind->lowestId >= 0 ? kind->lowestId : mw->id;
      // The better-weapons upgrade at level L promises tier L + 1 and up: its floor is id L, as far as
      // the chest's range below the best weapon leaves room.
      const int32_t floor = std::max(lowest, std::min(better, std::max(best - 1, lowest)));
      // An empty range (best at or below the floor) gives the floor.
      mw->id = kind->lowestId >= 0 ? scene().random().range(floor, std::max(best, floor)) : floor;
    }
  slot->Save();
}

void WeaponSpawner::OnClickChest() {
  timer -= 1;
  startSequence(ChestAnim());
}

engine::Sequence WeaponSpawner::ChestAnim() {
  if (!chest) co_return;
  engine::Transform& t = chest->transform();
  t.setLocalScale(engine::Vec3::one());
  float p = 0;
  auto apply = [&t, &p] {
    float s = 1 + 0.1f * std::clamp(p, 0.f, 1.f);
    t.setLocalScale({s, s, s});
  };
  while (p < 1) {
    p += 9 * scene().deltaTime();
    apply();
    co_await engine::next_frame();
  }
  while (p > 0) {
    p -= 9 * scene().deltaTime();
    apply();
    co_await engine::next_frame();
  }
  t.setLocalScale(engine::Vec3::one());
}

}  // namespace game
