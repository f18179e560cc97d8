#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numeric>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/SoundMixer.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

float peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

}  // namespace

TEST(SoundMixer, EveryEffectIsShortAudibleAndDistinct) {
  std::vector<std::vector<float>> all;
  for (const std::string& name : SoundMixer::clipNames()) {
    SCOPED_TRACE(name);
    std::vector<float> s = SoundMixer::synthesize(name, 44100);
    EXPECT_GT(s.size(), 44100u / 50);  // at least 20 ms
    EXPECT_LT(s.size(), 44100u);       // under a second
    EXPECT_GT(peak(s), 0.15f);
    EXPECT_LE(peak(s), 1.f);
    EXPECT_LT(std::fabs(s.back()), 0.05f);  // ends without a click
    for (const auto& other : all) EXPECT_NE(s, other);
    all.push_back(std::move(s));
  }
  EXPECT_TRUE(SoundMixer::synthesize("explosion", 44100).empty());
}

TEST(SoundMixer, MixesAtTheMasterVolumeAndMuteSilences) {
  SoundMixer mixer(44100);
  std::vector<float> out(2048);
  EXPECT_FALSE(mixer.play("nope"));
  mixer.setVolume(1);
  ASSERT_TRUE(mixer.play("coin"));
  mixer.mix(out.data(), 2048);
  float loud = peak(out);
  EXPECT_GT(loud, 0.1f);

  SoundMixer quiet(44100);
  quiet.setVolume(0.25f);
  quiet.play("coin");
  quiet.mix(out.data(), 2048);
  EXPECT_NEAR(peak(out), loud * 0.25f, 0.01f);

  quiet.setMuted(true);
  quiet.mix(out.data(), 2048);
  EXPECT_EQ(peak(out), 0.f);
  // A finished effect frees its voice.
  for (int i = 0; i < 40; ++i) quiet.mix(out.data(), 2048);
  EXPECT_EQ(quiet.voiceCount(), 0);
  for (int i = 0; i < SoundMixer::kMaxVoices + 5; ++i) quiet.play("tap");
  EXPECT_EQ(quiet.voiceCount(), SoundMixer::kMaxVoices);
  quiet.setVolume(NAN);
  EXPECT_EQ(quiet.volume(), 0.25f);
}

TEST(AudioOutput, HeadlessOrWithoutAudioItStaysSilentAndTakesEveryCall) {
  AudioOutput headless(true);
  EXPECT_TRUE(headless.silent());
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  AudioOutput failed(false);
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_TRUE(failed.silent());
  for (AudioOutput* a : {&headless, &failed}) {
    a->play("merge");
    a->hook()("level-up");
    a->soundSourceOutput()({SoundCommand::Kind::PlayOneShot, "coin", 1, false, nullptr});
    a->setPaused(true);
    a->update();
    a->setPaused(false);
    a->update();
    EXPECT_EQ(a->mixer().voiceCount(), 0);
  }
}
