/*
 * Pixel tests of the shape painter, and tests of the cache that turns strings into textures. The
 * painter tests draw one shape on a software target, black unless a colour is given, and count or
 * sample its pixels, so a wrong extent shows as well as a wrong colour. The cache tests ask for
 * labels and end frames by hand: endFrame is what ages the entries, so how often it is called
 * decides what remains.
 */
#include "engine/render/Painter.h"

#include <gtest/gtest.h>

#include "engine/render/TextCache.h"
#include "tests/engine/render/SoftwareTarget.h"

using namespace engine;

namespace {

bool isBlack(SDL_Color p) { return p.r < 8 && p.g < 8 && p.b < 8; }

}  // namespace

TEST(Painter, PanelFillsExactlyItsRectangleInItsColour) {
  SoftwareTarget t(200, 200);
  Painter(t.renderer).fillRect({40, 60, 100, 50}, colours::kGold);
  // The region is given by left, top, right and bottom, with the last two outside it: 140 - 40 by
  // 110 - 60. The count over the whole target then shows that nothing was painted beyond it.
  EXPECT_EQ(t.count(40, 60, 140, 110, [](SDL_Color p) { return near(p, colours::kGold); }), 100 * 50);
  EXPECT_EQ(t.countAll([](SDL_Color p) { return !isBlack(p); }), 100 * 50);
}

TEST(Painter, RoundedCornersLeaveTheCornersEmptyAndTheMiddleFull) {
  SoftwareTarget t(200, 200);
  Painter(t.renderer).drawShape({20, 20, 160, 100}, colours::kRed, nullptr, 30);
  // With a radius of 30 the corner's circle is centred on (50, 50); (21, 21) is about 41 away from
  // it, well outside the curve.
  EXPECT_TRUE(isBlack(t.pixel(21, 21)));
  EXPECT_TRUE(isBlack(t.pixel(178, 118)));
  EXPECT_TRUE(near(t.pixel(100, 70), colours::kRed));
  EXPECT_TRUE(near(t.pixel(21, 70), colours::kRed));  // straight edge between the corners
}

TEST(Painter, AlphaBlendsOverWhatIsBelow) {
  SoftwareTarget t(50, 50, {255, 255, 255, 255});
  Painter(t.renderer).fillRect({0, 0, 50, 50}, Color{0, 0, 0, 0.5f});
  SDL_Color p = t.pixel(25, 25);
  EXPECT_NEAR(p.r, 128, 3);
}

struct FillCase {
  Image::FillMethod method;
  float amount;
  // What the number means depends on the method: 0 is left and 1 right for horizontal, 0 bottom
  // and 1 top for vertical, and for radial 0 bottom, 1 right and 2 top.
  int origin;
  bool clockwise;
  // A pixel that must be covered and one that must not (in a 200×200 rectangle at 0,0).
  int inX, inY, outX, outY;
};

TEST(Painter, FillsCoverTheirFractionFromTheirOrigin) {
  const FillCase cases[] = {
      {Image::FillMethod::Horizontal, 0.3f, 0, true, 10, 100, 100, 100},
      {Image::FillMethod::Horizontal, 0.3f, 1, true, 190, 100, 100, 100},
      {Image::FillMethod::Vertical, 0.25f, 0, true, 100, 190, 100, 100},
      {Image::FillMethod::Vertical, 0.25f, 1, true, 100, 10, 100, 100},
      // From the bottom clockwise on screen: bottom, then left.
      {Image::FillMethod::Radial360, 0.25f, 0, true, 40, 160, 160, 160},
      {Image::FillMethod::Radial360, 0.25f, 0, false, 160, 160, 40, 160},
      {Image::FillMethod::Radial360, 0.25f, 2, true, 160, 40, 40, 40},
      {Image::FillMethod::Radial360, 0.6f, 1, true, 40, 120, 150, 30},
  };
  for (const FillCase& c : cases) {
    SoftwareTarget t(200, 200);
    Painter(t.renderer).drawShape({0, 0, 200, 200}, colours::kGreen, nullptr, 0, {c.method, c.amount, c.origin, c.clockwise});
    int covered = t.countAll([](SDL_Color p) { return !isBlack(p); });
    SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin);
    EXPECT_NEAR(covered / (200.0 * 200.0), c.amount, 0.01);
    EXPECT_TRUE(near(t.pixel(c.inX, c.inY), colours::kGreen));
    EXPECT_TRUE(isBlack(t.pixel(c.outX, c.outY)));
  }
}

TEST(Painter, TextureIsTintedAndCutByTheFill) {
  SoftwareTarget t(100, 100);
  SDL_Texture* white = SDL_CreateTexture(t.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 4, 4);
  Uint32 px[16];
  std::fill(px, px + 16, 0xffffffffu);
  // The pitch is in bytes: 4 pixels of 4 bytes make 16.
  SDL_UpdateTexture(white, nullptr, px, 16);
  Painter(t.renderer).drawShape({0, 0, 100, 100}, colours::kBlue, white, 0, {Image::FillMethod::Horizontal, 0.5f});
  EXPECT_TRUE(near(t.pixel(25, 50), colours::kBlue, 4));
  EXPECT_TRUE(isBlack(t.pixel(75, 50)));
  // Destroyed before t goes at the end of the test, because an SDL renderer frees its textures
  // with itself.
  SDL_DestroyTexture(white);
}

TEST(TextCache, DrawsInItsColourAndReusesTheLabel) {
  SoftwareTarget t(400, 100);
  TextCache cache(t.renderer);
  ASSERT_TRUE(cache.hasFont()) << "install fonts-roboto-unhinted or fonts-dejavu-core";
  const TextCache::Label* label = nullptr;
  for (int frame = 0; frame < 5; ++frame) {
    label = cache.get("Coins 1.5K", 48, colours::kGold, true, 0, Text::HAlign::Center);
    cache.endFrame();
  }
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_GT(label->width, 100);
  EXPECT_GT(label->height, 30);
  // Drawn at its own size with a white tint, so that the label's pixels arrive unscaled and in the
  // colour they were made with.
  Painter(t.renderer).drawTexture(label->texture, {10, 10, float(label->width), float(label->height)}, Color::white());
  int gold = t.count(10, 10, 10 + label->width, 10 + label->height, [](SDL_Color p) { return near(p, colours::kGold, 6); });
  EXPECT_GT(gold, 200);
  EXPECT_EQ(t.count(10 + label->width, 0, 400, 100, [](SDL_Color p) { return !isBlack(p); }), 0);
}

TEST(TextCache, DropsLabelsNoLongerDrawnAndKeysOnColourAndBoldness) {
  SoftwareTarget t(10, 10);
  TextCache cache(t.renderer);
  ASSERT_TRUE(cache.hasFont());
  cache.get("12", 40, colours::kText, false, 0, Text::HAlign::Center);
  cache.get("12", 40, colours::kRed, false, 0, Text::HAlign::Center);
  cache.get("12", 40, colours::kText, true, 0, Text::HAlign::Center);
  cache.get("12", 40, colours::kText.withAlpha(0.3f), false, 0, Text::HAlign::Center);  // alpha is applied when drawn
  // Three keys from four requests: two colours, plus bold; the faded text shares the first entry.
  EXPECT_EQ(cache.size(), 3u);
  // Runs kKeepFrames + 2 frames in which only the red label is asked for, enough for the other two
  // to age out.
  for (uint64_t i = 0; i <= TextCache::kKeepFrames + 1; ++i) {
    cache.get("12", 40, colours::kRed, false, 0, Text::HAlign::Center);
    cache.endFrame();
  }
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.get("", 40, colours::kRed, false, 0, Text::HAlign::Center), nullptr);
}

// A banner under a scale tween passes a size a frame: only the size drawn now is kept, and a
// second copy of the text drawn at its own size in the same frames stays. A font is needed only to
// make a label: with nothing new to make, every size is closed after the labels' time.
TEST(TextCache, AScaledTextKeepsOnlyTheSizesDrawnNowAndClosesFontsOfSizesGone) {
  SoftwareTarget t(10, 10);
  TextCache cache(t.renderer);
  ASSERT_TRUE(cache.hasFont());
  for (int px = 100; px <= 130; ++px) {
    ASSERT_NE(cache.get("ZOMBIE LEVEL", px, colours::kText, true, 0, Text::HAlign::Center), nullptr);
    ASSERT_NE(cache.get("ZOMBIE LEVEL", 40, colours::kText, true, 0, Text::HAlign::Center), nullptr);
    cache.endFrame();
  }
  // Thirty-two different labels were asked for, 31 growing sizes and the fixed 40; what remains is
  // 130 and 40.
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_GE(cache.fontCount(), 2u);
  for (uint64_t i = 0; i <= TextCache::kKeepFrames + 1; ++i) {
    cache.get("ZOMBIE LEVEL", 40, colours::kText, true, 0, Text::HAlign::Center);
    cache.endFrame();
  }
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.fontCount(), 0u);
  // With the fonts closed, a new size has to open one again.
  EXPECT_NE(cache.get("ZOMBIE LEVEL", 41, colours::kText, true, 0, Text::HAlign::Center), nullptr);
}

TEST(TextCache, WrapsLongTextIntoSeveralLinesWithinTheWidth) {
  SoftwareTarget t(10, 10);
  TextCache cache(t.renderer);
  ASSERT_TRUE(cache.hasFont());
  const auto* one = cache.get("The board is full", 40, colours::kText, false, 0, Text::HAlign::Center);
  // The fifth argument is the width to wrap at, 0 for no wrapping. The first label is still read
  // after this call, so adding an entry must leave earlier ones in place.
  const auto* wrapped = cache.get("The board is full", 40, colours::kText, false, 200, Text::HAlign::Center);
  ASSERT_TRUE(one && wrapped);
  EXPECT_LE(wrapped->width, 200);
  EXPECT_GE(wrapped->height, one->height * 2);
}
