/*
 * Checks the mixer by the samples it writes into a buffer, and the audio output by the cases in
 * which it stays silent. A clip must be added before it can play, a play starts a voice up to a
 * limit, and mix() moves the voices forward, so the order of calls decides what a buffer holds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numeric>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/SoundMixer.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Largest magnitude, so negative samples count too; an empty buffer gives 0, and a NaN is passed
// over because std::max keeps p when the comparison is false.
float peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

// A clip of `seconds` at a steady `level`.
std::vector<float> steady(float level, float seconds, int rate = 44100) {
  return std::vector<float>(static_cast<size_t>(seconds * rate), level);
}

}  // namespace

TEST(SoundMixer, PlaysOnlyTheClipsItWasGivenAndKeepsThemInRange) {
  SoundMixer mixer(44100);
  EXPECT_FALSE(mixer.play("coin"));
  EXPECT_FALSE(mixer.hasClip("coin"));
  mixer.addClip("coin", {0.5f, 3.f, -7.f, NAN});
  EXPECT_TRUE(mixer.hasClip("coin"));
  mixer.setVolume(1);
  ASSERT_TRUE(mixer.play("coin"));
  std::vector<float> out(4);
  mixer.mix(out.data(), 4);
  // 3 and -7 are cut to 1 and -1, and NaN turns into silence.
  EXPECT_EQ(out, (std::vector<float>{0.5f, 1.f, -1.f, 0.f}));

  // A name given again replaces its clip; what played of the old one stops.
  mixer.addClip("coin", steady(0.2f, 0.5f));
  mixer.play("coin");
  mixer.addClip("coin", {0.1f});
  EXPECT_EQ(mixer.voiceCount(), 0);
  mixer.play("coin");
  mixer.mix(out.data(), 4);
  // The buffer still held the earlier samples: mix() overwrites them and writes zeros past the end
  // of the one-sample clip.
  EXPECT_EQ(out, (std::vector<float>{0.1f, 0, 0, 0}));
}

TEST(SoundMixer, MixesAtTheMasterVolumeAndMuteSilences) {
  SoundMixer mixer(44100);
  mixer.addClip("coin", steady(0.5f, 0.3f));
  std::vector<float> out(2048);
  mixer.setVolume(1);
  ASSERT_TRUE(mixer.play("coin"));
  mixer.play("coin");
  mixer.mix(out.data(), 2048);
  EXPECT_FLOAT_EQ(peak(out), 1.f);  // two voices add up

  SoundMixer quiet(44100);
  quiet.addClip("coin", steady(0.5f, 0.3f));
  quiet.addClip("tap", steady(0.5f, 0.05f));
  quiet.setVolume(0.25f);
  quiet.play("coin");
  quiet.mix(out.data(), 2048);
  EXPECT_FLOAT_EQ(peak(out), 0.125f);

  quiet.setMuted(true);
  quiet.mix(out.data(), 2048);
  EXPECT_EQ(peak(out), 0.f);
  // A finished effect frees its voice.
  for (int i = 0; i < 40; ++i) quiet.mix(out.data(), 2048);
  // 0.3 s is 13230 samples, used up within seven blocks of 2048, so the voice ends even while
  // muted.
  EXPECT_EQ(quiet.voiceCount(), 0);
  for (int i = 0; i < SoundMixer::kMaxVoices + 5; ++i) quiet.play("tap");
  EXPECT_EQ(quiet.voiceCount(), SoundMixer::kMaxVoices);
  quiet.setVolume(NAN);
  EXPECT_EQ(quiet.volume(), 0.25f);
}

TEST(AudioOutput, HeadlessOrWithoutAudioItStaysSilentAndTakesEveryCall) {
  AudioOutput headless(true);
  EXPECT_TRUE(headless.silent());
  // SDL takes its driver from this variable, so an unknown name makes opening audio fail; it is
  // unset after construction to keep it from later tests.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  AudioOutput failed(false);
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_TRUE(failed.silent());
  for (AudioOutput* a : {&headless, &failed}) {
    for (const char* clip : {"merge", "level-up", "coin"}) a->mixer().addClip(clip, steady(0.5f, 0.1f));
    a->play("merge");
    a->hook()("level-up");
    a->soundSourceOutput()({SoundCommand::Kind::PlayOneShot, "coin", 1, false, nullptr});
    a->setPaused(true);
    a->update();
    a->setPaused(false);
    a->update();
    // The clips were added, yet none of the three ways to play leaves a voice waiting.
    EXPECT_EQ(a->mixer().voiceCount(), 0);
  }
}
