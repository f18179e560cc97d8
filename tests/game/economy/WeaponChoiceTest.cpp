#include "EconomyFixture.h"
#include "engine/ui/Image.h"
#include "game/board/Weapon.h"
#include "game/economy/ChooseWeapon.h"
#include "game/economy/SaveKeys.h"
#include "game/economy/ScrollViewSettings.h"

namespace game::test {
namespace {

class WeaponChoice : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    catalogue.resize(25);
    for (size_t id = 0; id < catalogue.size(); ++id) catalogue[id].sprite = "weapon" + std::to_string(id);
    BoardLink::weapon = [this](int32_t id) {
      return id >= 0 && id < static_cast<int32_t>(catalogue.size()) ? &catalogue[static_cast<size_t>(id)] : nullptr;
    };
    // Figures that show the truncation: 37.9 at level 1 for id 3.
    BoardLink::getDamage = [](int32_t lv, int32_t id) { return 37.9 * lv + id - 3; };
    BoardLink::getAmmo = [](int32_t lv, int32_t id) { return 10.0 + id + lv / 2; };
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

  std::vector<Weapon> catalogue;
};

TEST_F(WeaponChoice, ListsUpToTheBestWeaponAndSizesTheList) {
  struct Row {
    int best;
    std::vector<int> listed;
    float height;
  } rows[] = {
      {4, {0, 1, 2, 3, 4}, 170 * 5 + 170},
      {1, {0, 1}, 170 * 2 + 170},  // after the board wipe
      {12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 170 * 13 + 170},
      {11, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 2210},
      {-1, {}, 170},
  };
  load();
  for (const Row& r : rows) {
    prefs.setInt(keys::kBestWeapon, r.best);
    open();
    EXPECT_EQ(listed(), r.listed) << r.best;
    EXPECT_FLOAT_EQ(listHeight(), r.height) << r.best;
    ASSERT_TRUE(press("WeaponChoicePanel/close"));
  }
}

TEST_F(WeaponChoice, ChoosingMarksOneEntryAndIsRemembered) {
  prefs.setInt(keys::kBestWeapon, 5);
  load();
  open();
  EXPECT_EQ(marked(), (std::vector<int>{0})) << "the first launch marks id 0";
  EXPECT_EQ(w.chooseWeapons[3]->weaponImage->sprite(), "weapon3");
  ASSERT_TRUE(press("WeaponChoicePanel/viewport/list/ChooseWeapon[5]"));
  ASSERT_TRUE(press("WeaponChoicePanel/close"));
  prefs.setInt(keys::kBestWeapon, 4);  // entry 5 is hidden with its mark
  open();
  ASSERT_TRUE(press("WeaponChoicePanel/viewport/list/ChooseWeapon[3]"));
  EXPECT_EQ(marked(), (std::vector<int>{3, 5}));
  EXPECT_EQ(prefs.getInt(keys::kSelectedWeapon), 3);
  EXPECT_FALSE(press("WeaponChoicePanel/viewport/list/ChooseWeapon[5]"));

  load();  // the choice survives a reload
  open();
  EXPECT_EQ(marked(), (std::vector<int>{3}));
}

TEST_F(WeaponChoice, FiguresAreTruncatedAndRefreshedWhenTheEntryIsShownAgain) {
  prefs.setInt(keys::kBestWeapon, 12);
  load();
  open();
  EXPECT_EQ(entry(3, "damageText"), "37");
  EXPECT_EQ(entry(3, "ammoText"), "13");
  prefs.setInt(keys::weaponLevel(3), 4);  // bought while the panel is open
  EXPECT_EQ(entry(3, "damageText"), "37");
  ASSERT_TRUE(press("WeaponChoicePanel/close"));
  open();
  EXPECT_EQ(entry(3, "damageText"), "151");  // 37.9 × 4
  EXPECT_EQ(entry(3, "ammoText"), "15");
  EXPECT_EQ(entry(12, "damageText"), "46");
}

}  // namespace
}  // namespace game::test
