#pragma once
// The board's rules as plain functions of ids and slot states: the components call them, and
// presentation may ask them, so nothing outside this file repeats a rule.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace game::rules {

// Top of a band: the top weapon tier and the top ammunition, medicine and armour grades.
bool isTopOfBand(int32_t id);

// The id a merge of two `id` pieces makes, or nothing when `id` never merges further (top of its
// band, or the catalogue of `catalogueSize` entries ends there).
std::optional<int32_t> nextId(int32_t id, size_t catalogueSize);

// Whether a dragged piece of `held` released on a piece of `lying` merges with it.
bool canMerge(int32_t held, int32_t lying, size_t catalogueSize);

// The best weapon to store after a merge made `newId` while `storedBest` was stored, or nothing
// when it stays (ids above the top weapon never count).
std::optional<int32_t> bestAfterMerge(int32_t storedBest, int32_t newId);
// Whether a new best weapon of `id` is revealed (and the run told): from id 2 on.
bool revealsNewBest(int32_t id);

struct SlotState {
  bool switchedOn = false;
  bool occupied = false;
  // Kept for a piece in the air: the piece comes back here if it is released over nothing.
  bool reserved = false;
};
// Index of the first slot in board order that is switched on and holds nothing; with
// `skipReserved`, a reserved slot does not count as free.
std::optional<size_t> freeSlot(std::span<const SlotState> slots, bool skipReserved = false);

}  // namespace game::rules
