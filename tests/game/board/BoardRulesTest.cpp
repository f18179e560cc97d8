/*
 * Checks the board's rules as plain functions on ids and slot states, with no scene or store.
 * Merging is limited twice, by the top of an id's band and by the size of the catalogue, and a
 * merge's result then decides whether the best weapon changes and is revealed. An empty optional
 * stands for "no": no next id, no new best, no free slot.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/board/BoardRules.h"

namespace game::rules {
namespace {

constexpr size_t kCatalogue = 25;  // ids 0 to 24

TEST(BoardRules, MergesGoOneIdUpAndStopAtTheTopOfEachBand) {
  struct Case {
    int32_t id;
    std::optional<int32_t> next;
  } cases[] = {{0, 1},   {5, 6},   {11, 12}, {12, std::nullopt}, {14, 15}, {15, 16}, {16, std::nullopt},
               {18, 19}, {20, std::nullopt}, {22, 23}, {23, 24}, {24, std::nullopt}, {-1, std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(nextId(c.id, kCatalogue), c.next) << c.id;
  // A catalogue of 6 holds ids 0 to 5, so 5 has no successor although it is not the top of its
  // band, while 4 still becomes 5.
  EXPECT_EQ(nextId(5, 6), std::nullopt) << "the catalogue's last entry never merges further";
  EXPECT_EQ(nextId(4, 6), 5);
}

TEST(BoardRules, OnlyEqualIdsBelowTheTopOfTheirBandMerge) {
  struct Case {
    int32_t held, lying;
    bool merges;
  } cases[] = {{0, 0, true},   {5, 6, false},  {6, 5, false},   {11, 11, true}, {12, 12, false},
               {14, 14, true}, {14, 15, false}, {16, 16, false}, {20, 20, false}, {23, 23, true},
               {24, 24, false}};
  for (const Case& c : cases) EXPECT_EQ(canMerge(c.held, c.lying, kCatalogue), c.merges) << c.held << "/" << c.lying;
  for (int32_t id : {12, 16, 20, 24}) EXPECT_TRUE(isTopOfBand(id)) << id;
  for (int32_t id : {0, 11, 13, 14, 15, 19, 23}) EXPECT_FALSE(isTopOfBand(id)) << id;
}

TEST(BoardRules, TheBestWeaponRisesOnlyThroughWeapons) {
  struct Case {
    int32_t stored, made;
    std::optional<int32_t> best;
    bool revealed;
  } cases[] = {
      {0, 1, 1, false},             // two tier-1 weapons: recorded, no reveal
      {4, 4, std::nullopt, false},  // equal to the best: nothing
      {4, 5, 5, true},
      {11, 12, 12, true},
      {12, 15, std::nullopt, false},  // ammunition never counts
      {1, 23, std::nullopt, false},
      {7, 3, std::nullopt, false},
  };
  for (const Case& c : cases) {
    std::optional<int32_t> got = bestAfterMerge(c.stored, c.made);
    EXPECT_EQ(got, c.best) << c.stored << " -> " << c.made;
    // Without a new best there is nothing to reveal. A best of 1 is recorded quietly, while 5 and
    // 12 are revealed.
    EXPECT_EQ(got && revealsNewBest(*got), c.revealed) << c.made;
  }
}

TEST(BoardRules, TheFirstFreeSlotIsSwitchedOnEmptyAndInBoardOrder) {
  // The flags are, in order, switched on, occupied and reserved. An `off` slot holds nothing but
  // is still not free.
  SlotState occupied{true, true, false}, off{false, false, false}, empty{true, false, false};
  SlotState reserved{true, false, true};
  struct Case {
    std::vector<SlotState> slots;
    bool skipReserved;
    std::optional<size_t> free;
  } cases[] = {
      {{occupied, occupied, off, empty}, false, 3},
      {{occupied, off, occupied}, false, std::nullopt},
      {{}, false, std::nullopt},
      {{reserved, empty}, false, 0},
      {{reserved, empty}, true, 1},
      {{reserved, occupied}, true, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(freeSlot(c.slots, c.skipReserved), c.free);
}

}  // namespace
}  // namespace game::rules
