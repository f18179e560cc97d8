/*
 * Checks when particle effects and sound sources start, end and fall silent as their objects are
 * shown, hidden and destroyed. Time moves only through frames, in steps of 0.1 s. The effect tests
 * read playing state and particle counts, while the sound tests read each source's own record of
 * plays or the commands sent to an output callback. That callback, the master volume and the
 * master mute are shared by all sources, so the fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/fx/SoundSource.h"

namespace engine {
namespace {

// Coarse on purpose of the sums below: a 0.5 s effect ends on its fifth frame.
constexpr float kFrame = 0.1f;

void frames(Scene& s, int n) {
  for (int i = 0; i < n; ++i) s.step(kFrame);
}

TEST(ParticleEffect, BurstPlaysOnShowAndEndsByItself) {
  Scene scene;
  scene.beginBatch();  // as a template builds its copy
  GameObject* go = scene.create("muzzle");
  auto* fx = go->add<ParticleEffect>();
  // The fields are set while the batch is open because the effect starts when the batch closes;
  // set later, they would miss the burst of 12 checked below.
  fx->duration = 0.5f;
  fx->burstCount = 12;
  fx->destroyOnEnd = true;
  scene.endBatch();
  EXPECT_TRUE(fx->isPlaying());  // at once
  EXPECT_EQ(fx->emittedCount(), 12u);
  frames(scene, 4);
  EXPECT_TRUE(fx->isPlaying());
  // The effect's end destroys the object, which would leave the raw pointer dangling; a Ref turns
  // false instead.
  Ref<GameObject> ref = go;
  frames(scene, 1);
  EXPECT_FALSE(ref);  // ended at 0.5 s and took its object along
}

TEST(ParticleEffect, HiddenEffectNeitherPlaysNorRemovesItself) {
  Scene scene;
  scene.beginBatch();
  GameObject* go = scene.create("chestOpen");
  auto* fx = go->add<ParticleEffect>();
  fx->burstCount = 5;
  fx->loop = true;
  scene.endBatch();
  frames(scene, 30);
  EXPECT_TRUE(fx->isPlaying());  // looping: no end
  fx->destroyOnEnd = true;
  go->setActive(false);
  EXPECT_FALSE(fx->isPlaying());
  // Playing while hidden is refused and not counted, which is why playCount is 2 at the end and
  // not 3.
  fx->play();
  EXPECT_FALSE(fx->isPlaying());
  frames(scene, 1);
  // Hiding stops the effect but is not an end, so destroyOnEnd does not act on it.
  ASSERT_FALSE(go->isDestroyed());
  go->setActive(true);  // shown again: plays again
  fx->emit(3);
  EXPECT_EQ(fx->playCount(), 2u);
  // Two shows give a burst of 5 each and emit adds 3, so 13; the three seconds of looping added
  // none.
  EXPECT_EQ(fx->emittedCount(), 13u);
  fx->stop();
  EXPECT_FALSE(fx->isPlaying());
  // An explicit stop does count as an end. The object is marked destroyed at once, before another
  // step runs.
  EXPECT_TRUE(go->isDestroyed());
}

struct SoundFixture : ::testing::Test {
  Scene scene;
  std::vector<SoundCommand::Kind> kinds;
  std::vector<float> volumes;
  void TearDown() override {
    SoundSource::setOutput({});
    SoundSource::setMasterVolume(1);
    SoundSource::setMasterMute(false);
  }
  // Each test calls this when it wants to start recording, so one can also run with no output.
  // Entry i of kinds and entry i of volumes describe the same command. The callback captures the
  // fixture, so it must be removed before the fixture goes, as TearDown does.
  void listen() {
    SoundSource::setOutput([this](const SoundCommand& c) {
      kinds.push_back(c.kind);
      volumes.push_back(c.volume);
    });
  }
};

TEST_F(SoundFixture, PlaysAreRecordedAndSilentWithoutAnOutput) {
  ASSERT_FALSE(SoundSource::hasOutput());
  auto* gun = scene.create("gun")->add<SoundSource>();
  gun->clip = "shot";
  gun->length = 0.25f;
  gun->play();
  EXPECT_TRUE(gun->isPlaying());
  // Three frames make 0.3 s, past the clip's 0.25 s. That is also the time recorded for the reload
  // below.
  frames(scene, 3);
  EXPECT_FALSE(gun->isPlaying());
  gun->setVolume(0.5f);
  gun->play("reload");
  gun->playOneShot("click", 0.5f);
  ASSERT_EQ(gun->plays().size(), 3u);
  EXPECT_EQ(gun->plays()[1].clip, "reload");
  // The source's 0.5 times the one-shot's own 0.5.
  EXPECT_EQ(gun->plays()[2].volume, 0.25f);
  EXPECT_TRUE(gun->plays()[2].oneShot);
  EXPECT_NEAR(gun->plays()[1].time, 0.3, 1e-4);
}

TEST_F(SoundFixture, OutputHearsVolumeMuteAndStops) {
  listen();
  GameObject* go = scene.create("music");
  auto* s = go->add<SoundSource>();
  s->clip = "theme";
  s->loop = true;
  s->setVolume(0.8f);
  s->play();
  s->setMute(true);
  s->playOneShot("coin");
  s->setMute(false);
  frames(scene, 50);
  EXPECT_TRUE(s->isPlaying());
  go->setActive(false);  // falls silent
  s->play();             // hidden: nothing
  using K = SoundCommand::Kind;
  // Setting the volume before play sends nothing. Then come the play at 0.8, the mute as volume 0,
  // the one-shot at 0, the unmute back to 0.8, and the stop when the object is hidden.
  EXPECT_EQ(kinds, (std::vector<K>{K::Play, K::Volume, K::PlayOneShot, K::Volume, K::Stop}));
  EXPECT_EQ(volumes, (std::vector<float>{0.8f, 0, 0, 0.8f, 0}));
  EXPECT_EQ(s->plays().back().volume, 0);  // the muted one-shot is recorded as unheard
}

TEST_F(SoundFixture, MasterVolumeAndMuteReachEverySourcePlaying) {
  auto* music = scene.create("music")->add<SoundSource>();
  music->clip = "theme";
  music->loop = true;
  music->setVolume(0.5f);
  auto* hidden = scene.create("idle")->add<SoundSource>();
  // This source never plays, so it must add no command to the nine expected below.
  hidden->gameObject().setActive(false);
  listen();
  music->play();
  SoundSource::setMasterVolume(0.4f);
  music->playOneShot("coin");
  SoundSource::setMasterMute(true);
  music->playOneShot("merge");
  music->setMute(true);
  SoundSource::setMasterMute(false);  // its own mute still holds
  music->setMute(false);
  SoundSource::setMasterVolume(NAN);  // read as silence, never passed on as NaN
  using K = SoundCommand::Kind;
  EXPECT_EQ(kinds, (std::vector<K>{K::Play, K::Volume, K::PlayOneShot, K::Volume, K::PlayOneShot, K::Volume,
                                   K::Volume, K::Volume, K::Volume}));
  // Source volume times master volume, or 0 under either mute: 0.5 × 1, then 0.5 × 0.4 = 0.2 for
  // the change and the coin. Zeros follow until both mutes are lifted, which gives 0.2 again, and
  // the NaN master ends it at 0.
  const std::vector<float> want{0.5f, 0.2f, 0.2f, 0, 0, 0, 0, 0.2f, 0};
  ASSERT_EQ(volumes.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(volumes[i], want[i], 1e-6f) << i;
  EXPECT_EQ(SoundSource::masterVolume(), 0);
  scene.destroy(&music->gameObject());
  frames(scene, 1);
  // A source still registered would answer with a Volume command, so Stop staying last shows that
  // it is gone.
  SoundSource::setMasterVolume(1);  // a removed source is no longer reached
  EXPECT_EQ(kinds.back(), K::Stop);
}

}  // namespace
}  // namespace engine
