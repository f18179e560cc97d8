/*
 * Drives the on-screen toast through ShowMessage and measures it in frames. The fixture loads the
 * economy first and takes the handler out of w; each test then steps the harness until the text is
 * transparent and prevText is empty, the point at which the same message can be shown again. Frame
 * counts stand in for time: one second of hold is 60 frames, and the two fades add about 40.
 */
#include <cmath>

#include "EconomyFixture.h"
#include "engine/ui/Image.h"
#include "game/economy/MessageHandler.h"

namespace game::test {
namespace {

class Toast : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    load();
    toast = w.messageHandler;
  }
  float alpha() const { return toast->messageText->color().a; }
  // Frames until the text is transparent again and the message is released.
  int framesUntilHidden(int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
      h.frames(1);
      // Both conditions are needed: prevText is what blocks a repeat of the message, so a
      // transparent toast that still holds it is not yet released.
      if (toast->prevText.empty() && alpha() == 0) return i;
    }
    // -1 lies below each row's minFrames, so a toast that stays up past the limit fails the
    // duration table.
    return -1;
  }
  MessageHandler* toast = nullptr;
};

TEST_F(Toast, FadesInHoldsAndFadesOut) {
  struct Row {
    float duration;
    int minFrames, maxFrames;  // fade in ~20 frames, hold, fade out ~20
  } rows[] = {{1.f, 95, 105}, {0.f, 38, 44}, {1.5f, 125, 135}, {-2.f, 38, 44}, {NAN, 38, 44}};
  // The rows share one toast and one text, so each display must be released before the next call,
  // or that call would be ignored as a repeat. Negative and NaN durations are expected to hold no
  // longer than 0 does.
  for (const Row& r : rows) {
    toast->ShowMessage("The board is full", r.duration, {1, 0, 0, 1});
    EXPECT_GT(alpha(), 0.f) << "first fade step runs in the frame of the call";
    int n = framesUntilHidden();
    EXPECT_GE(n, r.minFrames) << r.duration;
    EXPECT_LE(n, r.maxFrames) << r.duration;
    EXPECT_EQ(toast->messageText->color(), (engine::Color{1, 1, 1, 0}));
    EXPECT_EQ(toast->backgroundImage->color(), (engine::Color{0, 0, 0, 0}));
  }
}

TEST_F(Toast, TheSameMessageIsShownOnceUntilItHasFaded) {
  toast->ShowMessage("The board is full", 1, {1, 0, 0, 1});
  h.frames(5);
  toast->ShowMessage("The board is full", 1, {1, 0, 0, 1});
  // A one-second display lasts 100 frames from its call; the second call started none of its own.
  EXPECT_EQ(5 + framesUntilHidden(), 100);
  toast->ShowMessage("The board is full", 1, {1, 0, 0, 1});
  EXPECT_EQ(toast->prevText, "The board is full");
  EXPECT_EQ(toast->messageText->text(), "The board is full");
}

TEST_F(Toast, TheCallersAlphaIsIgnored) {
  toast->ShowMessage("Coins Collected", 1, {0, 1, 0, 0});
  h.wait(0.5f);
  engine::Color c = toast->messageText->color();
  // Alpha is replaced by 1 here because the real one may go above 1; the next two checks cover it
  // separately.
  EXPECT_EQ((engine::Color{c.r, c.g, c.b, 1}), (engine::Color{0, 1, 0, 1}));
  EXPECT_GE(c.a, 1.f);
  EXPECT_NEAR(toast->backgroundImage->color().a, c.a / 1.2f, 1e-6);
}

TEST_F(Toast, ADifferentMessageReplacesTheTextAndTheFirstDisplayToEndClearsBoth) {
  toast->ShowMessage("Not enough coins", 1.5f, {1, 0, 0, 1});
  h.frames(10);
  toast->ShowMessage("The board is full", 0, {1, 0, 0, 1});
  EXPECT_EQ(toast->messageText->text(), "The board is full");
  int n = framesUntilHidden();
  // Left alone, the 1.5 s display would run about 130 frames; the zero-second one takes about 40
  // from its own call.
  EXPECT_LT(n, 60) << "the short display ends first, during the long one's hold";
  toast->ShowMessage("The board is full", 1, {1, 0, 0, 1});
  EXPECT_EQ(toast->prevText, "The board is full");
}

TEST_F(Toast, SwitchingTheToastOffReleasesTheMessage) {
  toast->ShowMessage("The board is full", 1, {1, 0, 0, 1});
  h.frames(5);
  toast->gameObject().setActive(false);
  toast->ShowMessage("Not enough coins", 1.5f, {1, 0, 0, 1});
  toast->gameObject().setActive(true);
  EXPECT_EQ(toast->prevText, "");
  toast->ShowMessage("Not enough coins", 1.5f, {1, 0, 0, 1});
  EXPECT_EQ(toast->prevText, "Not enough coins");
  // A full 1.5 s display lasts about 130 frames, so a count above 120 shows that nothing left from
  // the interrupted one-second display cut it short.
  EXPECT_GT(framesUntilHidden(), 120);
  toast->ShowMessage("The board is full", 1, {1, 0, 0, 1});
  EXPECT_GT(framesUntilHidden(), 90);
}

}  // namespace
}  // namespace game::test
