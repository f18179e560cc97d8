/*
 * Examines the run's synthesized effects as raw samples, then registers them with a mixer and
 * checks that the clips the run asks for are there, including the shot clips chosen by weapon
 * number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/audio/SoundMixer.h"
#include "game/run/RunSounds.h"

namespace game {
namespace {

// Largest absolute sample, so negative swings count too; an empty clip gives 0.
float peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

TEST(RunSounds, EveryEffectIsShortAudibleAndDistinct) {
  std::vector<std::vector<float>> all;
  for (const std::string& name : runSoundNames()) {
    SCOPED_TRACE(name);
    std::vector<float> s = synthesizeRunSound(name, 44100);
    EXPECT_GT(s.size(), 44100u / 50);  // at least 20 ms
    EXPECT_LT(s.size(), 2 * 44100u);   // under two seconds
    EXPECT_GT(peak(s), 0.15f);
    EXPECT_LE(peak(s), 1.f);
    EXPECT_LT(std::fabs(s.back()), 0.05f);  // ends without a click
    // Compared with the clips kept so far, so each pair is compared once.
    for (const auto& other : all) EXPECT_NE(s, other);
    all.push_back(std::move(s));
  }
  EXPECT_TRUE(synthesizeRunSound("tap", 44100).empty()) << "the board's clips are the board's";
}

TEST(RunSounds, EveryClipTheRunPlaysReachesTheMixer) {
  engine::SoundMixer mixer(22050);
  registerRunSounds(mixer);
  std::set<std::string> shots;
  // The set merges weapons that share a clip: 13 weapon numbers must leave at least three names.
  for (int weapon = 0; weapon <= 12; ++weapon) shots.insert(shotClip(weapon));
  EXPECT_GE(shots.size(), 3u) << "a pistol, a shotgun and a rifle do not sound alike";
  EXPECT_NE(shotClip(0), shotClip(6));
  EXPECT_NE(shotClip(0), shotClip(12));
  for (const std::string& name : shots) EXPECT_TRUE(mixer.hasClip(name)) << name;
  for (const char* name : {"hit", "zombie-death", "chest-burst", "finish", "death"}) EXPECT_TRUE(mixer.hasClip(name)) << name;
}

}  // namespace
}  // namespace game
