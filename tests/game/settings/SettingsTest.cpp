/*
 * Drives the settings panel the way a player does, through button presses and keys in a headless
 * scene, and follows each change to the label, the stored key and the engine state it governs. The
 * fixture builds the scene on a store that outlives it, so a reload or a relaunch can show what
 * was really saved. Values travel from the store through Settings::load into the panel, and from
 * there to the static sound state, the tweens and the frame rate. Because the sound state is
 * shared by the whole process, it is put back after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/fx/SoundSource.h"
#include "engine/harness/Harness.h"
#include "engine/harness/UiDriver.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/layout/SettingsLayout.h"
#include "game/settings/SettingsPanel.h"

namespace game {
namespace {

using engine::GameObject;

struct SettingsFixture : ::testing::Test {
  // Declared before the harness, which holds a pointer to it: members are destroyed in reverse
  // order, so the store goes last.
  engine::MemoryPreferences store;
  std::unique_ptr<engine::Harness> harness;
  std::unique_ptr<engine::UiDriver> driver;
  SettingsPanel* panel = nullptr;

  void SetUp() override {
    // Cleared before the launch, so tests that count log lines also see what the first load of the
    // settings writes.
    engine::log().clear();
    launch();
  }
  void TearDown() override {
    // Mute and volume are static, so without this a muted test would silence the next one.
    engine::SoundSource::setMasterMute(false);
    engine::SoundSource::setMasterVolume(1);
  }

  engine::Scene& scene() { return harness->scene(); }

  // A new process on the same store.
  void launch() {
    harness = std::make_unique<engine::Harness>(&store);
    // The driver is bound to one harness and has to be rebuilt along with it.
    driver = std::make_unique<engine::UiDriver>(*harness);
    // The gear test's limits are worked out for this 1080 by 1920 screen.
    scene().system<engine::UiSystem>().setScreenSize(1080, 1920);
    // Captures `this` so that building the scene also renews `panel`; a pointer kept from an
    // earlier scene would dangle.
    harness->load([this](engine::Scene& s) {
      GameObject* canvas = s.create("Canvas");
      canvas->add<engine::Canvas>();
      panel = buildSettings(s, canvas);
    });
    harness->frames(1);
  }

  // Objects under the panel are found through it: hidden ones are not found by path.
  GameObject* at(const std::string& path) {
    // Walks down one path segment at a time from the panel's own object: "Panel/Close" looks for
    // the child "Panel", then for "Close" under it. A missing segment records a failure and
    // returns the deepest object reached, so callers are not handed null. An empty path gives the
    // panel's object itself.
    GameObject* go = &panel->gameObject();
    std::string rest = path;
    while (!rest.empty()) {
      const std::string name = rest.substr(0, rest.find('/'));
      // Drops the segment and its slash; on the last segment there is no slash left and the rest
      // becomes empty, which ends the loop.
      rest = rest.size() > name.size() ? rest.substr(name.size() + 1) : "";
      GameObject* next = nullptr;
      for (engine::Transform* c : go->transform().children())
        if (c->gameObject().name() == name) next = &c->gameObject();
      if (!next) ADD_FAILURE() << "no " << path;
      if (!next) return go;
      go = next;
    }
    return go;
  }
  std::string label(const std::string& path) { return at(path)->get<engine::Text>()->text(); }
  // The result tells whether the press was accepted; the volume buttons refuse it at their ends.
  bool press(const std::string& path) { return driver->press(*at(path)->get<engine::Button>()); }
  // One frame sees the key down and another sees it released, so calling this twice counts as two
  // separate presses.
  void key(const char* name) {
    auto& input = scene().system<engine::Input>();
    input.keyDown(name);
    harness->frames(1);
    input.keyUp(name);
    harness->frames(1);
  }
  // What a one-shot at full volume is heard at now.
  float heard() {
    // A new source for each reading, so its last recorded play is the one just made.
    auto* s = scene().create("sfx")->add<engine::SoundSource>();
    s->playOneShot("tap");
    return s->plays().back().volume;
  }
};

// The gear has to fit between the run above and the shop buttons below, and be large enough to
// tap.
TEST_F(SettingsFixture, GearSitsInTheBoardsRightColumnAndOpensThePanel) {
  const engine::Rect gear = engine::RectTransform::of(*at("Gear")).rect();
  EXPECT_GE(gear.width, 100);
  EXPECT_GE(gear.height, 100);
  EXPECT_LE(gear.yMax(), 0.55f * 1920);  // below the run
  EXPECT_GT(gear.yMin(), 140);           // above the row of shop buttons
  EXPECT_LE(gear.xMax(), 1080);
  EXPECT_GT(gear.xMin(), 1080 - 360);    // in the right column, beside the slots
  EXPECT_TRUE(scene().find("Canvas/Settings/Gear"));
  EXPECT_FALSE(panel->isOpen());

  ASSERT_TRUE(press("Gear"));
  harness->frames(1);
  EXPECT_TRUE(panel->isOpen());
  EXPECT_EQ(label("Panel/Title"), "Settings");
  EXPECT_TRUE(SettingsPanel::paused(scene())) << "the open panel pauses the game";
  for (const char* path : {"Panel/Close", "Panel/Sound/Toggle", "Panel/Volume/Minus", "Panel/Volume/Plus",
                           "Panel/ReducedMotion/Toggle", "Panel/FrameRate/Toggle"}) {
    const engine::Rect r = engine::RectTransform::of(*at(path)).rect();
    // The smaller side counts, so a wide but flat control fails as well.
    EXPECT_GE(std::min(r.width, r.height), 100) << path;
  }
  ASSERT_TRUE(press("Panel/Close"));
  harness->frames(1);
  EXPECT_FALSE(panel->isOpen());
  EXPECT_FALSE(SettingsPanel::paused(scene()));
}

// The cases share one scene and build on each other. Sound comes last because muting makes heard()
// return 0, which would spoil the volume check.
TEST_F(SettingsFixture, EachControlChangesItsValueItsKeyAndWhatItApplies) {
  struct Case {
    const char* control;
    int taps;
    std::string_view key;
    int32_t stored;
    const char* valuePath;
    const char* shown;
    // Checks the effect itself and not just the stored number.
    std::function<void()> applied;
  };
  const std::vector<Case> cases = {
      {"Panel/Volume/Minus", 3, Settings::kVolumeKey, 7, "Panel/Volume/Value", "70%",
       [&] { EXPECT_NEAR(heard(), 0.7f, 1e-6f); }},
      {"Panel/ReducedMotion/Toggle", 1, Settings::kReducedMotionKey, 1, "Panel/ReducedMotion/Toggle/Label", "On",
       [&] {
         float v = 0;
         // A tween from 0 to 1 over 10 s has barely moved after one frame, so a value of exactly 1
         // means reduced motion took it straight to its end.
         scene().system<engine::Tweens>().value(nullptr, [&] { return v; }, [&](float x) { v = x; }, 1.f, 10.f);
         harness->frames(1);
         EXPECT_EQ(v, 1);  // jumped to its end
       }},
      {"Panel/FrameRate/Toggle", 1, Settings::kFpsKey, 30, "Panel/FrameRate/Toggle/Label", "30 FPS",
       [&] { EXPECT_EQ(SettingsPanel::framesPerSecond(scene()), 30); }},
      {"Panel/Sound/Toggle", 1, Settings::kSoundKey, 0, "Panel/Sound/Toggle/Label", "Off",
       [&] {
         EXPECT_TRUE(engine::SoundSource::masterMute());
         EXPECT_EQ(heard(), 0);
       }},
  };
  ASSERT_TRUE(press("Gear"));
  harness->frames(1);
  EXPECT_EQ(heard(), 1);
  EXPECT_EQ(SettingsPanel::framesPerSecond(scene()), 60);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    // Nothing is written until the player changes a value; loading the defaults leaves the store
    // without the key.
    EXPECT_FALSE(store.hasKey(c.key));
    // Three taps on Minus take the volume from 10 tenths to 7, shown as 70%.
    for (int i = 0; i < c.taps; ++i) ASSERT_TRUE(press(c.control));
    EXPECT_EQ(store.getInt(c.key, -1), c.stored);
    EXPECT_EQ(label(c.valuePath), c.shown);
    c.applied();
  }
  ASSERT_TRUE(press("Panel/Sound/Toggle"));  // and back
  EXPECT_EQ(store.getInt(Settings::kSoundKey, -1), 1);
  // Muting left the volume alone, so turning the sound on again brings back 0.7 and not full
  // volume.
  EXPECT_NEAR(heard(), 0.7f, 1e-6f);
  EXPECT_EQ(engine::log().lines().size(), 0u);
}

// Volume is kept in whole tenths from 0 to 10. Ten presses take it from full to 0, and each button
// refuses a press at its own end.
TEST_F(SettingsFixture, VolumeStopsAtBothEnds) {
  ASSERT_TRUE(press("Gear"));
  EXPECT_FALSE(press("Panel/Volume/Plus"));  // already full
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(press("Panel/Volume/Minus")) << i;
  EXPECT_FALSE(press("Panel/Volume/Minus"));
  EXPECT_EQ(store.getInt(Settings::kVolumeKey, -1), 0);
  EXPECT_EQ(label("Panel/Volume/Value"), "0%");
  EXPECT_EQ(heard(), 0);
  panel->stepVolume(-5);  // a caller going past the end is held there too
  // The largest int32 step still has to end at 10, not at a wrapped negative number.
  panel->stepVolume(2147483647);
  EXPECT_EQ(store.getInt(Settings::kVolumeKey, -1), 10);
  EXPECT_TRUE(press("Panel/Volume/Minus"));
  EXPECT_EQ(label("Panel/Volume/Value"), "90%");
}

// Every setting is moved off its default first, so a value that was lost and fell back to the
// default would be noticed.
TEST_F(SettingsFixture, ValuesSurviveAReloadAndARelaunch) {
  ASSERT_TRUE(press("Gear"));
  for (const char* control : {"Panel/Sound/Toggle", "Panel/Volume/Minus", "Panel/Volume/Minus",
                              "Panel/ReducedMotion/Toggle", "Panel/FrameRate/Toggle"})
    ASSERT_TRUE(press(control)) << control;
  for (const char* how : {"reload", "relaunch"}) {
    SCOPED_TRACE(how);
    // The static state survives both a reload and a new harness, so it is set back to the defaults
    // here; otherwise the checks below could pass on leftovers.
    engine::SoundSource::setMasterMute(false);  // only the store carries them over
    engine::SoundSource::setMasterVolume(1);
    if (std::string_view(how) == "reload") {
      scene().reload();
      harness->frames(1);
    } else {
      // Replaces the harness on the same store, so the second pass starts from new objects and the
      // saved values alone.
      launch();
    }
    EXPECT_FALSE(panel->isOpen());
    const Settings& s = panel->settings();
    EXPECT_FALSE(s.soundOn);
    EXPECT_EQ(s.volumeTenths, 8);
    EXPECT_TRUE(s.reducedMotion);
    EXPECT_EQ(s.framesPerSecond, 30);
    EXPECT_TRUE(engine::SoundSource::masterMute());
    EXPECT_NEAR(engine::SoundSource::masterVolume(), 0.8f, 1e-6f);
    EXPECT_TRUE(scene().system<engine::Tweens>().reducedMotion());
    EXPECT_EQ(SettingsPanel::framesPerSecond(scene()), 30);
    EXPECT_EQ(label("Panel/Volume/Value"), "80%");
    EXPECT_EQ(label("Panel/Sound/Toggle/Label"), "Off");
  }
}

// Each bad value falls back to its own default and is logged under its key, and the other settings
// keep what was stored.
TEST_F(SettingsFixture, BadStoredValuesReadAsTheDefaultsWithOneLineEach) {
  struct Case {
    std::string_view key;
    std::function<void(engine::Preferences&)> write;
  };
  // The bad values are of two kinds: integers outside the accepted set, such as -1 and 11 on
  // either side of the volume's 0 to 10 or 45 between the two frame rates, and strings where an
  // integer belongs, refused even when the text is "1". The smallest int32 is written as
  // -2147483647 - 1 because 2147483648 does not fit an int literal.
  const std::vector<Case> cases = {
      {Settings::kSoundKey, [](auto& p) { p.setInt(Settings::kSoundKey, 2); }},
      {Settings::kSoundKey, [](auto& p) { p.setString(Settings::kSoundKey, "1"); }},
      {Settings::kVolumeKey, [](auto& p) { p.setInt(Settings::kVolumeKey, -1); }},
      {Settings::kVolumeKey, [](auto& p) { p.setInt(Settings::kVolumeKey, 11); }},
      {Settings::kVolumeKey, [](auto& p) { p.setString(Settings::kVolumeKey, "0.5"); }},
      {Settings::kReducedMotionKey, [](auto& p) { p.setInt(Settings::kReducedMotionKey, -2147483647 - 1); }},
      {Settings::kFpsKey, [](auto& p) { p.setInt(Settings::kFpsKey, 45); }},
      {Settings::kFpsKey, [](auto& p) { p.setString(Settings::kFpsKey, ""); }},
  };
  for (const Case& c : cases) {
    engine::MemoryPreferences prefs;
    // Sound off and 30 FPS both differ from the defaults, so a kept value can be told from a
    // fallback.
    prefs.setInt(Settings::kSoundKey, 0);  // a good value beside the bad one is kept
    prefs.setInt(Settings::kFpsKey, 30);
    c.write(prefs);
    engine::log().clear();
    const Settings s = Settings::load(prefs);
    SCOPED_TRACE(std::string(c.key));
    EXPECT_EQ(engine::log().lines().size(), 1u);
    EXPECT_EQ(engine::log().count(std::string(c.key)), 1u);
    // True only when the sound value is the bad one and falls back to on; in the other cases the
    // stored 0 is kept.
    EXPECT_EQ(s.soundOn, c.key == Settings::kSoundKey);
    EXPECT_EQ(s.volumeTenths, 10);
    EXPECT_FALSE(s.reducedMotion);
    EXPECT_EQ(s.framesPerSecond, c.key == Settings::kFpsKey ? 60 : 30);
    // The separate frame rate read must agree with the full load, for bad values too.
    EXPECT_EQ(Settings::storedFramesPerSecond(prefs), s.framesPerSecond);
  }
  EXPECT_EQ(engine::log().lines().size(), 1u);  // the window loop's read logs nothing
}

// Escape opens the same panel as the gear but with the title "Paused". The pause state and the
// panel follow each other in both directions: closing the panel resumes, and a pause set from
// outside opens it.
TEST_F(SettingsFixture, EscPausesAndResumesAndMMutes) {
  key("escape");
  EXPECT_TRUE(SettingsPanel::paused(scene()));
  EXPECT_TRUE(panel->isOpen());
  EXPECT_EQ(label("Panel/Title"), "Paused");
  key("escape");
  EXPECT_FALSE(SettingsPanel::paused(scene()));
  EXPECT_FALSE(panel->isOpen());

  key("escape");
  ASSERT_TRUE(press("Panel/Close"));  // closing resumes
  harness->frames(1);
  EXPECT_FALSE(SettingsPanel::paused(scene()));
  EXPECT_FALSE(panel->isOpen());

  // The pause flag is set without touching the panel, which picks it up in the next frame.
  SettingsPanel::setPaused(scene(), true);  // the window lost focus
  harness->frames(1);
  EXPECT_TRUE(panel->isOpen());
  EXPECT_EQ(label("Panel/Title"), "Paused");
  SettingsPanel::setPaused(scene(), false);
  harness->frames(1);
  EXPECT_FALSE(panel->isOpen());

  // The first press turns the sound off and stores 0, the second turns it on and stores 1; neither
  // pauses the game.
  for (int32_t want : {0, 1}) {
    key("m");
    EXPECT_EQ(store.getInt(Settings::kSoundKey, -1), want);
    EXPECT_EQ(engine::SoundSource::masterMute(), want == 0);
  }
  EXPECT_FALSE(SettingsPanel::paused(scene()));
}

// Keeps the table in the settings notes in step with the object names in the scene.
TEST_F(SettingsFixture, EveryPathInTheNotesTableExists) {
  // Climbs from this source file's folder to the project root, so it relies on __FILE__ being a
  // path that can be opened from the working directory.
  const auto notes = std::filesystem::path(__FILE__).parent_path() / "../../../docs/settings.md";
  std::ifstream in(notes);
  ASSERT_TRUE(in) << notes;
  ASSERT_TRUE(press("Gear"));  // hidden objects are not found by path
  harness->frames(1);
  int rows = 0;
  for (std::string line; std::getline(in, line);) {
    // Finds the separator in front of the last column; the closing bar has no space after it and
    // so does not match.
    const auto bar = line.rfind(" | ");
    if (line.rfind("| ", 0) != 0 || bar == std::string::npos || line.find("Canvas/") == std::string::npos) continue;
    // Skips the 3 characters of the separator and leaves off the closing space and bar. For "|
    // Gear | Canvas/X |", 19 long with the separator at 6, it takes 19 - 6 - 5 = 8 characters from
    // 9, "Canvas/X". A row must therefore end right after its bar.
    const std::string path = line.substr(bar + 3, line.size() - bar - 5);
    EXPECT_TRUE(scene().find(path)) << path;
    ++rows;
  }
  // Guards against a changed table layout that would match no rows and let the test pass without
  // checking a path.
  EXPECT_GE(rows, 19);
}

}  // namespace
}  // namespace game
