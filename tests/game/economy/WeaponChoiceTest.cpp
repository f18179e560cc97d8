/*
 * Exercises the weapon list against a real board manager filled with known damage and ammo, so the
 * figures can be worked out by hand. A test stores the best weapon, opens the panel by its button
 * and reads which entries are active, marked or labelled. The best weapon decides which entries
 * are listed, the selected weapon which one is marked, and the type levels what the figures say.
 * Saved values are picked up on opening, so a test that changes them closes and reopens the panel.
 */
#include "EconomyFixture.h"
#include "engine/ui/Image.h"
#include "game/board/MergeManager.h"
#include "game/economy/ChooseWeapon.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/ScrollViewSettings.h"

namespace game::test {
namespace {

class WeaponChoice : public EconomyFixture {
 protected:
  // The board manager beside the economy, with a catalogue of pictures and base numbers.
  void loadBoard() {
    load(0);
    MergeManager* board = h.scene().create("MergeManager")->add<MergeManager>();
    board->weapons.resize(25);
    for (size_t id = 0; id < board->weapons.size(); ++id) {
      board->weapons[id].sprite = "weapon" + std::to_string(id);
      board->weapons[id].baseDamage = 10.0 * static_cast<double>(id);
      board->weapons[id].baseAmmo = 10.0 + static_cast<double>(id);
    }
    // The fraction is there to tell truncation from rounding: 37.968 must read 37, not 38.
    board->weapons[3].baseDamage = 33.9;  // 37.968 at type level 1
    h.frames(2);
  }
  // The board screen's weapon choice button, as a player taps it.
  void open() {
    ASSERT_TRUE(press("OnClickChooseWeapon"));
    h.wait(0.2f);  // past the list resizer's wait
  }
  std::vector<int> listed() {
    std::vector<int> out;
    for (ChooseWeapon* e : w.chooseWeapons)
      if (e->gameObject().activeSelf()) out.push_back(e->id);
    return out;
  }
  // Looks at each mark's own active flag, so a mark on a hidden entry is counted too.
  std::vector<int> marked() {
    std::vector<int> out;
    for (ChooseWeapon* e : w.chooseWeapons)
      if (e->selectedImage->activeSelf()) out.push_back(e->id);
    return out;
  }
  std::string entry(int id, const char* child) {
    return label("WeaponChoicePanel/viewport/list/ChooseWeapon[" + std::to_string(id) + "]/" + child);
  }
  float listHeight() { return engine::RectTransform::of(w.scrollViewSettings->gameObject()).size().y; }

};

TEST_F(WeaponChoice, ListsUpToTheBestWeaponAndSizesTheList) {
  struct Row {
    int best;
    std::vector<int> listed;
    // One row of 170 for each listed entry plus 170 more: ids 0 to 11 are 12 entries, so 170 × 12
    // + 170 = 2210, and an empty list keeps 170.
    float height;
  } rows[] = {
      {4, {0, 1, 2, 3, 4}, 170 * 5 + 170},
      {1, {0, 1}, 170 * 2 + 170},  // after the board wipe
      {12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 170 * 13 + 170},
      {11, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 2210},
      {-1, {}, 170},
  };
  loadBoard();
  for (const Row& r : rows) {
    prefs.setInt(keys::kBestWeapon, r.best);
    open();
    EXPECT_EQ(listed(), r.listed) << r.best;
    EXPECT_FLOAT_EQ(listHeight(), r.height) << r.best;
    // Closing lets the next row's open() show the list anew with its own best weapon.
    ASSERT_TRUE(press("WeaponChoicePanel/close"));
  }
}

TEST_F(WeaponChoice, ChoosingMarksOneEntryAndIsRemembered) {
  prefs.setInt(keys::kBestWeapon, 5);
  loadBoard();
  open();
  EXPECT_EQ(marked(), (std::vector<int>{0})) << "the first launch marks id 0";
  EXPECT_EQ(w.chooseWeapons[3]->weaponImage->sprite(), "weapon3");
  // Entry 5 lies below the viewport: a finger scrolls the list up before it can press there.
  EXPECT_FALSE(press("WeaponChoicePanel/viewport/list/ChooseWeapon[5]")) << "hidden under the panel's edge";
  EXPECT_EQ(marked(), (std::vector<int>{0}));
  const engine::Vec2 middle = *ui.screenPointOf(*find("WeaponChoicePanel/viewport"));
  // y grows upwards, so the finger moves 700 units up and carries the lower entries into the
  // viewport.
  ui.drag(middle, middle + engine::Vec2{0, 700});
  h.frames(2);
  ASSERT_TRUE(press("WeaponChoicePanel/viewport/list/ChooseWeapon[5]"));
  ASSERT_TRUE(press("WeaponChoicePanel/close"));
  prefs.setInt(keys::kBestWeapon, 4);  // entry 5 is hidden with its mark
  open();
  ASSERT_TRUE(press("WeaponChoicePanel/viewport/list/ChooseWeapon[3]"));
  // Choosing 3 clears marks among the listed entries only; hidden entry 5 keeps its own. The store
  // holds just the 3, which is why the reload below marks 3 alone.
  EXPECT_EQ(marked(), (std::vector<int>{3, 5}));
  EXPECT_EQ(prefs.getInt(keys::kSelectedWeapon), 3);
  EXPECT_FALSE(press("WeaponChoicePanel/viewport/list/ChooseWeapon[5]"));

  loadBoard();  // the choice survives a reload
  open();
  EXPECT_EQ(marked(), (std::vector<int>{3}));
}

TEST_F(WeaponChoice, FiguresAreTruncatedAndRefreshedWhenTheEntryIsShownAgain) {
  prefs.setInt(keys::kBestWeapon, 12);
  loadBoard();
  open();
  EXPECT_EQ(entry(3, "damageText"), "37");
  EXPECT_EQ(entry(3, "ammoText"), "13");
  prefs.setInt(keys::weaponLevel(3), 4);  // bought while the panel is open
  // Writing the store does not touch an entry already on screen; its text changes once the panel
  // is closed and opened again.
  EXPECT_EQ(entry(3, "damageText"), "37");
  ASSERT_TRUE(press("WeaponChoicePanel/close"));
  open();
  EXPECT_EQ(entry(3, "damageText"), "53");  // 33.9 × 1.12^4 = 53.34
  EXPECT_EQ(entry(3, "ammoText"), "15");
  EXPECT_EQ(entry(12, "damageText"), "134");  // 120 × 1.12
  EXPECT_EQ(entry(12, "ammoText"), "22");
}

}  // namespace
}  // namespace game::test
