#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/SoundMixer.h"
#include "game/board/BoardSounds.h"

using namespace game;

namespace {

float peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

TEST(BoardSounds, EveryEffectIsShortAudibleAndDistinct) {
  std::vector<std::vector<float>> all;
  for (const std::string& name : boardSoundNames()) {
    SCOPED_TRACE(name);
    std::vector<float> s = synthesizeBoardSound(name, 44100);
    EXPECT_GT(s.size(), 44100u / 50);  // at least 20 ms
    EXPECT_LT(s.size(), 44100u);       // under a second
    EXPECT_GT(peak(s), 0.15f);
    EXPECT_LE(peak(s), 1.f);
    EXPECT_LT(std::fabs(s.back()), 0.05f);  // ends without a click
    for (const auto& other : all) EXPECT_NE(s, other);
    all.push_back(std::move(s));
  }
  EXPECT_TRUE(synthesizeBoardSound("explosion", 44100).empty());
}

TEST(BoardSounds, EveryNameTheBoardPlaysReachesTheMixerAtItsRate) {
  engine::SoundMixer mixer(22050);
  registerBoardSounds(mixer);
  for (const char* name : {"tap", "unpack", "merge", "coin", "level-up", "refused"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(mixer.hasClip(name));
    ASSERT_TRUE(mixer.play(name));
  }
  // At half the rate a clip lasts as long, in half the samples: the tap's 50 ms are 1102 samples.
  engine::SoundMixer one(22050);
  registerBoardSounds(one);
  one.play("tap");
  std::vector<float> out(1102);
  one.mix(out.data(), static_cast<int>(out.size()));
  EXPECT_GT(peak(out), 0.f);
  one.mix(out.data(), static_cast<int>(out.size()));
  EXPECT_EQ(one.voiceCount(), 0);
}

}  // namespace
