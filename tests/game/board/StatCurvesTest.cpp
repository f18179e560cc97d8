/*
 * Checks the formulas that turn a catalogue entry and a level into price, damage, ammunition and
 * production, plus the sale value and the stored level of each id. The curves look up their bases
 * through the live MergeManager, so the fixture creates one before any piece. Price and production
 * are asked of a piece and use its id, while damage and ammunition are static and take the id as
 * an argument.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/Scene.h"
#include "game/board/MergeManager.h"
#include "game/board/MergeWeapon.h"

using namespace game;

namespace {

// The figures are given to a number of decimals with the rest cut off, so compare the leading
// digits, not a rounded value.
std::string digits(double v) {
  // Fifteen decimals are more than any expected string has, so rounding in the last printed place
  // does not reach the digits compared.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15f", v);
  return buf;
}
// Compares only as many characters as `expected` has. Being a macro, it reports a failure at the
// line of the test that used it.
#define EXPECT_DIGITS(value, expected) EXPECT_EQ(digits(value).substr(0, std::string(expected).size()), expected)

// Four doubles in a row: swapped arguments still compile, so keep to price, damage, ammunition,
// production.
Weapon withBases(double price, double damage, double ammo, double production) {
  Weapon w;
  w.basePrice = price;
  w.baseDamage = damage;
  w.baseAmmo = ammo;
  w.baseProduction = production;
  return w;
}

class StatCurves : public ::testing::Test {
 protected:
  void SetUp() override {
    manager = scene.create("Board")->add<MergeManager>();
    // With every base at 1 a curve returns its bare factor. Valid ids are 0 to 24.
    manager->weapons.resize(25, withBases(1, 1, 1, 1));
  }
  MergeWeapon* piece(int32_t id) {
    auto* w = scene.create("Piece")->add<MergeWeapon>();
    w->id = id;
    return w;
  }

  engine::Scene scene;
  MergeManager* manager = nullptr;
};

// Level 1 already carries one step of growth: price is 1.3 / 1.2 = 1.0833. Powers taken in double
// precision would give 1.3225 for production at level 2, not 1.32249999, and fail.
TEST_F(StatCurves, FactorsInSinglePrecision) {
  struct Case {
    int32_t lv;
    const char *price, *damage, *production;
  } cases[] = {
      {1, "1.0833332505", "1.1200000047", "1.1499999761"},
      {2, "1.4083331263", "1.2544000148", "1.3224999904"},
      {10, "11.4882027", "3.1058483123", "4.0455570220"},
  };
  MergeWeapon* w = piece(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lv);
    EXPECT_DIGITS(w->GetPrice(c.lv), c.price);
    EXPECT_DIGITS(MergeWeapon::GetDamage(c.lv, 3), c.damage);
    EXPECT_DIGITS(w->GetProduction(c.lv), c.production);
  }
}

TEST_F(StatCurves, EachCurveUsesItsOwnBaseOfTheRightEntry) {
  // Four different bases, so a curve reading the wrong field gives a visibly wrong result, such as
  // 50 × 1.2544 = 62.72 for damage at level 2.
  manager->weapons[5] = withBases(100, 50, 12, 20);
  MergeWeapon* w = piece(5);
  EXPECT_DIGITS(w->GetPrice(1), "108.33332505");
  EXPECT_DIGITS(MergeWeapon::GetDamage(2, 5), "62.72000074");
  EXPECT_DIGITS(w->GetProduction(1), "22.999999523");
  EXPECT_EQ(MergeWeapon::GetAmmo(1, 5), 12);
  // The neighbour keeps its own numbers.
  EXPECT_DIGITS(piece(4)->GetPrice(1), "1.0833332505");
}

TEST_F(StatCurves, AmmunitionGrowsEveryTwoLevels) {
  struct Case {
    int32_t lv;
    double ammo;
  } cases[] = {{1, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 3}, {10, 6}};
  for (const Case& c : cases) EXPECT_EQ(MergeWeapon::GetAmmo(c.lv, 0), c.ammo) << "level " << c.lv;
}

// Zero times infinity is NaN, which equals nothing, so a bare multiplication would fail at level
// 1000.
TEST_F(StatCurves, ZeroBaseGivesZeroAtEveryLevel) {
  manager->weapons[13] = Weapon{};
  MergeWeapon* w = piece(13);
  // 1000 takes every single-precision power to infinity.
  for (int32_t lv : {1, 2, 10, 60, 1000}) {
    EXPECT_EQ(w->GetPrice(lv), 0);
    EXPECT_EQ(MergeWeapon::GetDamage(lv, 13), 0);
    EXPECT_EQ(w->GetProduction(lv), 0);
  }
}

// Ids 25 and -1 lie just outside either end of the catalogue. Once the manager is gone, the static
// curves must cope with a null instance too.
TEST_F(StatCurves, AnIdOutsideTheCatalogueOrNoBoardGivesZero) {
  EXPECT_EQ(MergeWeapon::GetDamage(1, 25), 0);
  EXPECT_EQ(MergeWeapon::GetAmmo(1, -1), 0);
  EXPECT_EQ(piece(99)->GetPrice(1), 0);
  scene.destroy(&manager->gameObject());
  scene.step(1.f / 60);
  ASSERT_EQ(MergeManager::_instance, nullptr);
  EXPECT_EQ(MergeWeapon::GetDamage(1, 3), 0);
}

TEST(SaleValue, IdCubedWhateverTheLevel) {
  struct Case {
    int32_t id;
    int64_t coins;
  } cases[] = {{0, 0}, {1, 1}, {3, 27}, {5, 125}, {12, 1728}, {24, 13824}};
  for (const Case& c : cases) EXPECT_EQ(MergeWeapon::SaleValue(c.id), c.coins) << "id " << c.id;
}

TEST(TypeLevel, KeptPerIdUnderItsOwnKeyAndStartsAtOne) {
  EXPECT_EQ(weaponLevelKey(7), "WEAPON_LEVEL7");
  EXPECT_EQ(weaponLevelKey(24), "WEAPON_LEVEL24");
  EXPECT_EQ(weaponLevelKey(0), "WEAPON_LEVEL0");

  engine::Scene scene;
  scene.prefs().setInt("WEAPON_LEVEL7", 4);
  scene.prefs().setString("WEAPON_LEVEL9", "4");  // the wrong kind reads as never written
  // The id is set after add(), so a level fixed from the default id during add() would be wrong
  // here.
  auto make = [&](int32_t id) {
    auto* w = scene.create("Piece")->add<MergeWeapon>();
    w->id = id;
    return w;
  };
  MergeWeapon *a = make(7), *b = make(7), *other = make(8), *wrongKind = make(9);
  scene.step(1.f / 60);
  EXPECT_EQ(a->typeLevel(), 4);
  EXPECT_EQ(b->typeLevel(), 4);
  EXPECT_EQ(other->typeLevel(), 1);
  EXPECT_EQ(wrongKind->typeLevel(), 1);
}

}  // namespace
