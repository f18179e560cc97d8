#include "game/board/BoardFeedback.h"

#include "engine/fx/SoundSource.h"
#include "game/economy/UpgradeShop.h"
#include "tests/game/board/BoardFixture.h"

namespace game::test {
namespace {

struct Feedback : BoardFixture {
  bool glowing(int k) {
    engine::GameObject* item = slot(k)->item();
    engine::Transform* glow = item ? item->transform().find(BoardFeedback::kHighlightName) : nullptr;
    return glow && glow->gameObject().activeInHierarchy();
  }
  std::string glows(int n = 6) {
    std::string out;
    for (int k = 0; k < n; ++k) out += glowing(k) ? '*' : '.';
    return out;
  }
  // Presses on slot `k`'s piece and moves well past the drag threshold, without letting go.
  void lift(int k) {
    engine::Input& in = h.scene().system<engine::Input>();
    engine::Vec2 p = *ui.screenPointOf(*slot(k)->item());
    in.pointerDown(0, p);
    h.frames(1);
    in.pointerMove(p + engine::Vec2{60, 60});
    h.frames(1);
  }
  void letGo() {
    engine::Input& in = h.scene().system<engine::Input>();
    in.pointerUp(0, ui.emptyPoint());
    h.frames(2);
  }
  std::vector<std::string> heard() {
    std::vector<std::string> out;
    for (const auto& p : f.board.root->get<engine::SoundSource>()->plays()) out.push_back(p.clip);
    return out;
  }
};

TEST_F(Feedback, PiecesThatWouldMergeGlowWhileOneIsDragged) {
  saveBoard({{0, 3}, {1, 3}, {2, 4}, {3, 12}, {4, 12}, {5, 3}});
  load();
  EXPECT_EQ(glows(), "......");
  lift(0);
  EXPECT_EQ(glows(), ".*...*") << "equal ids glow, the lifted piece is on the drag layer";
  letGo();
  EXPECT_EQ(glows(), "......");
  lift(3);
  EXPECT_EQ(glows(), "......") << "top-tier pieces do not merge, so nothing glows";
  letGo();
}

TEST(BoardFeedbackRule, OnlyEqualIdsBelowTheTopGradesMerge) {
  struct Case {
    int held, other;
    bool merges;
  } cases[] = {{0, 0, true}, {5, 6, false}, {11, 11, true}, {12, 12, false}, {14, 14, true},
               {16, 16, false}, {20, 20, false}, {23, 23, true}, {24, 24, false}};
  for (const Case& c : cases) EXPECT_EQ(BoardFeedback::wouldMerge(c.held, c.other), c.merges) << c.held;
}

TEST_F(Feedback, TheBoardsMomentsAreHeard) {
  load();
  spawn("Weapon");
  spawn("Weapon");
  h.frames(2);
  ASSERT_TRUE(ui.tap(*piece(0)->chestObject));
  ASSERT_TRUE(ui.tap(*piece(1)->chestObject));
  ASSERT_TRUE(ui.drag(slot(0)->item()->transform().gameObject(), slot(1)->gameObject()));
  std::vector<std::string> got = heard();
  std::vector<std::string> want{"tap", "unpack", "tap", "unpack", "tap", "merge"};
  EXPECT_EQ(got, want);
  h.wait(12);  // pieces pay coins
  EXPECT_EQ(heard().back(), "coin");
  // A refused purchase is heard as such.
  f.economy.upgradeShop->BuyBetterWeapons();
  h.frames(1);
  EXPECT_EQ(heard().back(), "refused");
}

}  // namespace
}  // namespace game::test
