/*
 * Tests of the cache that turns SVG files in a folder into textures of an asked size and colour.
 * Each test writes its own small pictures to a temporary folder, asks for them by file name
 * without the ending, and checks the returned pointers, the entry count or the drawn pixels.
 * Frames are ended by hand, which both ages the entries and renews the allowance of new sizes.
 */
#include "engine/render/PictureCache.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/Painter.h"
#include "tests/engine/render/SoftwareTarget.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// A one-colour picture drawn in "currentColor": a square path in the middle half.
void writePicture(const std::string& path) {
  // The stream is a temporary, so the file is closed and complete when this statement ends, before
  // a cache reads it.
  std::ofstream(path) << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512">)"
                      << R"(<path fill="currentColor" d="M128 128h256v256H128z"/></svg>)";
}

}  // namespace

TEST(PictureCache, RasterisesInTheTintAndCachesBySizeAndColour) {
  testing_support::TempDir dir("pictures");
  writePicture(dir.file("crate.svg"));
  SoftwareTarget t(128, 128);
  PictureCache pictures(t.renderer, dir.path().string());
  SDL_Texture* tex = pictures.get("crate", 128, 128, toSdl(colours::kGold));
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(pictures.get("crate", 128, 128, toSdl(colours::kGold)), tex);
  EXPECT_NE(pictures.get("crate", 64, 64, toSdl(colours::kGold)), tex);
  EXPECT_NE(pictures.get("crate", 128, 128, toSdl(colours::kRed)), tex);
  EXPECT_EQ(pictures.size(), 3u);
  Painter(t.renderer).drawTexture(tex, {0, 0, 128, 128}, Color::white());
  // At 128 pixels the square covers 32 to 96 both ways: (64, 64) is inside it, (10, 10) outside.
  EXPECT_TRUE(near(t.pixel(64, 64), colours::kGold, 4));
  EXPECT_TRUE(near(t.pixel(10, 10), Color::black()));
  for (uint64_t i = 0; i <= PictureCache::kKeepFrames + 1; ++i) pictures.endFrame();
  EXPECT_EQ(pictures.size(), 0u);

  // Past the frame's budget of new sizes, the nearest one made already stands in.
  SDL_Texture* first = pictures.get("crate", 100, 100);
  // The request for 100 was the first of this frame, so starting at 1 uses up the allowance
  // exactly.
  for (int i = 1; i < PictureCache::kRasterisePerFrame; ++i) pictures.get("crate", 100 + i, 100 + i);
  EXPECT_EQ(pictures.get("crate", 99, 99), first);
  pictures.endFrame();
  EXPECT_NE(pictures.get("crate", 99, 99), first);
}

TEST(PictureCache, AColouredPictureIsMultipliedByTheTint) {
  testing_support::TempDir dir("pictures");
  std::ofstream(dir.file("badge.svg")) << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
                                       << R"(<path fill="#ff8000" d="M0 0h10v10H0z"/></svg>)";
  SoftwareTarget t(40, 40);
  PictureCache pictures(t.renderer, dir.path().string());
  Painter(t.renderer).drawTexture(pictures.get("badge", 20, 20), {0, 0, 20, 20}, Color::white());
  // The tint multiplies channel by channel: red 255 * 128 / 255 = 128, green stays 128 and blue 0,
  // which is 808000 in hex.
  Painter(t.renderer).drawTexture(pictures.get("badge", 20, 20, {128, 255, 255, 255}), {20, 20, 20, 20}, Color::white());
  EXPECT_TRUE(near(t.pixel(10, 10), hexColor(0xff8000), 2));
  SDL_Color p = t.pixel(30, 30);
  EXPECT_TRUE(near(p, hexColor(0x808000), 2)) << int(p.r) << "," << int(p.g) << "," << int(p.b);
}

TEST(PictureCache, MissingOrUnsafeKeysGiveNothingAndAreReportedOnce) {
  testing_support::TempDir dir("pictures");
  writePicture(dir.file("crate.svg"));
  std::ofstream(dir.file("broken.svg")) << "not a picture";
  SoftwareTarget t(16, 16);
  PictureCache pictures(t.renderer, dir.path().string());
  log().clear();
  for (const char* key : {"nothing-here", "../crate", "sub/crate", ".hidden", "", "broken"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(pictures.get(key, 32, 32), nullptr);
    // Asked a second time, so that a count of 1 below shows the repeat was not reported.
    EXPECT_EQ(pictures.get(key, 32, 32), nullptr);
  }
  EXPECT_EQ(log().count("nothing-here"), 1u);
  EXPECT_EQ(log().count("broken"), 1u);
  EXPECT_TRUE(PictureCache::validKey("coin_gold-2.v1"));
}
