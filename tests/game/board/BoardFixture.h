#pragma once
// The whole playing field built from the shipped data, driven through the harness and the player
// driver. Boards are set up through the store, as a player's earlier session would leave them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/harness/Harness.h"
#include "engine/harness/UiDriver.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/board/DragHandler.h"
#include "game/board/ItemSlot.h"
#include "game/board/MergeManager.h"
#include "game/board/MergeWeapon.h"
#include "game/economy/BoardLink.h"
#include "game/economy/CurrencyManager.h"
#include "game/layout/PlayingField.h"
#include "game/run/ChestSpawn.h"

namespace game::test {

inline const PlayingFieldData& shippedData() {
  static Loaded<PlayingFieldData> loaded = loadPlayingFieldData(CHESTFALL_SOURCE_DATA_DIR);
  EXPECT_TRUE(loaded.ok()) << loaded.error;
  return loaded.data;
}

class BoardFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    BoardLink::clear();
    engine::log().clear();
  }
  void TearDown() override { BoardLink::clear(); }

  // Loads the playing field (again) and runs its first frames.
  void load(int frames = 2) {
    h.load([this](engine::Scene& s) { f = buildPlayingField(s, data); });
    h.scene().system<engine::UiSystem>().setScreenSize(1080, 1920);
    h.frames(frames);
  }
  // Saved slots before the load: {slot index, weapon id}.
  void saveBoard(const std::vector<std::pair<int, int>>& pieces) {
    for (auto [k, id] : pieces) h.prefs().setInt(slotName(k), id);
  }
  std::string slotName(int k) const { return data.board.slots[static_cast<size_t>(k)].name; }
  ItemSlot* slot(int k) const { return f.board.slots[static_cast<size_t>(k)]; }
  MergeWeapon* piece(int k) const {
    engine::GameObject* go = slot(k)->item();
    return go ? go->get<MergeWeapon>() : nullptr;
  }
  // Ids lying on the first `n` slots, "-" for an empty one: "5 - 6".
  std::string board(int n = 8) const {
    std::string out;
    for (int k = 0; k < n; ++k) {
      MergeWeapon* p = piece(k);
      out += (k ? " " : "") + (p ? std::to_string(p->id) : std::string("-"));
    }
    return out;
  }
  // What the store holds for the first `n` slots, in the same form (a missing key reads as empty).
  std::string saved(int n = 8) {
    std::string out;
    for (int k = 0; k < n; ++k) {
      int32_t v = h.prefs().getInt(slotName(k), -1);
      out += (k ? " " : "") + (v == -1 ? std::string("-") : std::to_string(v));
    }
    return out;
  }
  engine::GameObject* find(const std::string& path) { return h.scene().find("Canvas/Board/" + path); }
  std::string label(const std::string& path) {
    engine::GameObject* go = h.scene().find("Canvas/" + path);
    engine::Text* t = go ? go->get<engine::Text>() : nullptr;
    return t ? t->text() : "<no label at " + path + ">";
  }
  std::string toast() { return label("MessageHandler/messageText"); }
  int64_t coins() const { return CurrencyManager::_instance ? CurrencyManager::_instance->coins : -1; }
  void spawn(const std::string& kind) { ChestSpawn::OnChestSpawn.raise(kind); }

  engine::MemoryPreferences store;
  engine::Harness h{&store};
  engine::UiDriver ui{h};
  PlayingFieldData data = shippedData();
  PlayingField f;
};

}  // namespace game::test
