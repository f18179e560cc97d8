#pragma once
// A board slot. A piece lies on a slot by being its child; the slot's own on/off flag is its lock.
// The slot keeps the id of its piece in the store under its own object name (-1 when empty).
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class GameObject;
}

namespace game {

class ItemSlot : public engine::Component, public engine::DropHandler {
 public:
  // Seconds between the slot's regular saves.
  static constexpr float kSaveInterval = 5.f;

  int32_t levelToUnlock = 1;

  // The slot's first child, or null.
  engine::GameObject* item() const;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  void onDrop(const engine::PointerEvent& /*e*/) override { OnDrop(); }
  // The board's drop rule: move onto an empty slot, or merge equal ids.
  void OnDrop();

  // Writes what lies on the slot now. Besides the regular save, every operation that changes what lies
  // on a slot calls it in the same frame, so coins and experience are never saved without the board
  // that earned them. A piece being dragged still counts for the slot it came from. After the board
  // wipe the slot writes nothing more: the wipe's -1 stands until the field is loaded again.
  void Save();

  // The slot the object lies on (its parent's slot), or null.
  static ItemSlot* holding(const engine::GameObject& piece);

 private:
  void OnFinishItem();

  float timer = 0;
  bool wiped_ = false;
  // A saved id the catalogue lacks: written back while the slot stays empty.
  std::optional<int32_t> keptId_;
};

}  // namespace game
