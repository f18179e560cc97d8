/*
 * Checks what the player sees and hears of the board: glows, floating texts, sounds, swelling
 * pieces, opening slots and the shake of a refused drop. A case writes pieces and settings to the
 * store, calls load() to build the field from them, acts through the UI driver and then samples
 * the scene after a set number of frames or seconds. The rules take effect right at the gesture
 * while the animation still runs, so board state and appearance are checked at different moments.
 * The two motion tests run the same steps with and without reduced motion.
 */
#include "game/board/BoardFeedback.h"

#include <algorithm>
#include <optional>

#include "engine/fx/SoundSource.h"
#include "game/economy/UpgradeShop.h"
#include "tests/game/board/BoardFixture.h"

namespace game::test {
namespace {

struct Feedback : BoardFixture {
  // An empty slot, including one whose piece is in the air, has no item and counts as not glowing,
  // and so does a piece without a highlight child.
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
    // The release point belongs to no slot, so the piece goes back to the first free one and the
    // board is whole again for the next lift.
    in.pointerUp(0, ui.emptyPoint());
    h.frames(2);
  }
  // Texts on the effects layer now, with where each one is.
  std::vector<std::pair<std::string, engine::Vec3>> effects() {
    std::vector<std::pair<std::string, engine::Vec3>> out;
    std::vector<engine::Text*> texts;
    h.scene().find("Canvas/Effects")->getAllInChildren<engine::Text>(texts);
    for (engine::Text* t : texts) out.emplace_back(t->text(), t->transform().position());
    return out;
  }
  std::optional<engine::Vec3> effect(const std::string& text) {
    for (auto& [t, at] : effects())
      if (t == text) return at;
    return std::nullopt;
  }
  // Clip names come in the order they were played, so back() is the latest sound.
  std::vector<std::string> heard() {
    std::vector<std::string> out;
    for (const auto& p : f.board.root->get<engine::SoundSource>()->plays()) out.push_back(p.clip);
    return out;
  }
};

TEST_F(Feedback, PiecesThatWouldMergeGlowWhileOneIsDragged) {
  // Slots 0, 1 and 5 share id 3, so lifting slot 0 lights 1 and 5. The two 12s on slots 3 and 4
  // are equal but at the top of their band.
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

TEST_F(Feedback, TheBoardsMomentsAreHeard) {
  load();
  spawn("Weapon");
  spawn("Weapon");
  h.frames(2);
  ASSERT_TRUE(ui.tap(*piece(0)->chestObject));
  ASSERT_TRUE(ui.tap(*piece(1)->chestObject));
  // This drag accounts for the third "tap" in the expected list: its press is heard before the
  // merge.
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

TEST_F(Feedback, AMergeIsSeenAndMovesOnlyWithoutReducedMotion) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    // A fresh store for each pass keeps the first pass's merged board and experience out of the
    // second.
    store = {};
    store.setInt("settings.reducedMotion", reduced ? 1 : 0);
    // At level 20 the 8 XP of this merge cause no level-up, whose longer-lasting banner would
    // still be on the effects layer when it is expected to be empty.
    store.setInt("CURRENT_LEVEL", 20);
    saveBoard({{0, 3}, {1, 3}});
    load();
    ASSERT_TRUE(ui.drag(piece(0)->gameObject(), slot(1)->gameObject()));
    EXPECT_EQ(board(), "- 4 - - - - - -") << "the rule is done at once, whatever is shown";
    // The text is sampled 6 and 18 frames after the merge to tell rising from standing still. The
    // swell is read at the first sample, before the piece settles back to scale 1.
    h.frames(6);
    std::optional<engine::Vec3> early = effect("+8 XP");  // two id-3 pieces pay 2^3
    ASSERT_TRUE(early);
    float swell = piece(1)->transform().localScale().x;
    h.frames(12);
    std::optional<engine::Vec3> later = effect("+8 XP");
    ASSERT_TRUE(later);
    if (reduced) {
      EXPECT_EQ(later->y, early->y);
      EXPECT_EQ(swell, 1.f);
    } else {
      EXPECT_GT(later->y, early->y + 20) << "it rises";
      EXPECT_GT(swell, 1.05f) << "the piece that stays swells";
    }
    h.wait(1);
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(piece(1)->transform().localScale().x, 1.f);
  }
}

TEST_F(Feedback, ALevelUpShowsItsBannerAndOpensItsSlotsOneByOne) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    store = {};
    store.setInt("settings.reducedMotion", reduced ? 1 : 0);
    // With 15 XP already stored, merging two id-0 pieces is enough to reach level 2. The value is
    // stored as a string, unlike the level.
    store.setString("CURRENT_XP", "15");
    saveBoard({{0, 0}, {1, 0}});
    load();
    ASSERT_TRUE(ui.drag(piece(0)->gameObject(), slot(1)->gameObject()));
    for (int k = 8; k < 12; ++k) EXPECT_TRUE(slot(k)->gameObject().activeSelf()) << "level 2 opens slots 8-11 at once";
    std::vector<std::string> sounds = heard();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "level-up"), sounds.end());
    EXPECT_TRUE(effect("Level 2!"));
    EXPECT_TRUE(effect("+188 coins")) << "81 + 107 coins on reaching level 2";
    // Half a second in, the slots are caught in mid-opening: slot 8 must be larger than slot 11,
    // and slot 11 not yet full size.
    h.wait(0.5f);
    float first = slot(8)->transform().localScale().x, last = slot(11)->transform().localScale().x;
    if (reduced) {
      EXPECT_EQ(first, 1.f);
      EXPECT_EQ(last, 1.f) << "with reduced motion the slots are simply there";
    } else {
      EXPECT_GT(first, last) << "the first opened slot is ahead of the last";
      EXPECT_LT(last, 1.f);
    }
    EXPECT_TRUE(effect("Level 2!")) << "the banner stays a while either way";
    // Added to the half second already waited, this goes past the banner's whole time.
    h.wait(BoardFeedback::kBannerSeconds);
    EXPECT_FALSE(effect("Level 2!"));
    EXPECT_EQ(slot(11)->transform().localScale().x, 1.f);
  }
}

TEST_F(Feedback, ARefusedDropIsHeardFliesToItsSlotAndShakes) {
  // The 5 from slot 2 cannot merge with the 6 on slot 1, so it goes to the first free slot, 0, not
  // back to slot 2.
  saveBoard({{1, 6}, {2, 5}});
  load();
  ASSERT_TRUE(ui.drag(piece(2)->gameObject(), slot(1)->gameObject()));
  EXPECT_EQ(board(), "5 6 - - - - - -");
  EXPECT_EQ(heard().back(), "refused");
  // The piece already belongs to slot 0, and its local position is the distance it still has to
  // fly.
  EXPECT_GT(piece(0)->transform().localPosition().length(), 20.f) << "still on its way to slot 0";
  h.wait(0.22f);
  EXPECT_FALSE(piece(0)->transform().localRotation() == engine::Quat::identity()) << "shaking once landed";
  h.wait(0.5f);
  // Position and rotation must end exactly at rest, or small offsets would stay on the piece after
  // a refusal.
  EXPECT_EQ(piece(0)->transform().localPosition().length(), 0.f);
  EXPECT_EQ(piece(0)->transform().localRotation(), engine::Quat::identity());
}

}  // namespace
}  // namespace game::test
