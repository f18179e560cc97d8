/*
 * Drives the analytics SDK through its static event calls and reads back what it recorded, both in
 * memory and as one JSON object per line in a file. The event calls name no SDK: they go to
 * whatever Vantiro::current() gives, so a test has to build a Vantiro before it raises anything.
 * Time passes only through frames, fed by hand in most tests and by the launcher on a harness in
 * one. The count of finished levels lives in an attached store, or in the SDK itself when there is
 * none. The last tests cover the interstitial timer and the consent preset, which need no SDK.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/harness/Harness.h"
#include "game/publisher/Ads.h"
#include "game/publisher/GDPR_presetObject.h"
#include "game/publisher/Vantiro.h"
#include "game/publisher/VantiroIntegration.h"
#include "game/publisher/VantiroLauncher.h"
#include "game/publisher/VantiroManualStart.h"
#include "support/TempDir.h"

namespace game::test {
namespace {

using nlohmann::json;
using R = LevelFinishedResult;

// A file that does not exist gives an empty list, because the stream never opens. A line that is
// not whole JSON throws and so fails the test.
std::vector<json> fileLines(const std::filesystem::path& file) {
  std::vector<json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
  return out;
}

class Reports : public ::testing::Test {
 protected:
  // The log is shared by the whole process, so entries from earlier tests are dropped first.
  void SetUp() override { engine::log().clear(); }
  std::vector<json> lines() const { return fileLines(sdk.file()); }
  void finish(const std::string& level, R r = R::win) { VantiroIntegration::RaiseLevelFinishedEvent(level, r, "", "", ""); }
  // Feeds whole frames until the time is reached. The default of 0.25 s is exact in binary, so 2.5
  // s is exactly 10 frames; a length that dt does not divide would run over by part of a frame.
  void play(float seconds, float dt = 0.25f) {
    for (float t = 0; t < seconds; t += dt) sdk.frame(dt);
  }

  // Declared before the SDK because the SDK's path is built from it. Members are destroyed in
  // reverse order, so the directory also outlives the SDK that writes into it.
  testing_support::TempDir dir{"analytics"};
  Vantiro sdk{dir.path() / "analytics.jsonl"};
};

TEST_F(Reports, LevelStartsAndEndsAreRecordedWithTheParametersGiven) {
  VantiroIntegration::RaiseLevelStartEvent("1", false, "skinName", "runner");  // a fresh install's first run
  VantiroIntegration::RaiseLevelFinishedEvent("4", R::lose, "", "", "");       // a death on level 4
  VantiroIntegration::RaiseLevelStartEvent("4", false, "skinName", "runner");  // its restart
  VantiroIntegration::RaiseLevelFinishedEvent("15", R::win, "", "", "");
  VantiroIntegration::RaiseLevelFinishedEvent("7", R::manual_restart, "quit", "Boss", "arena");
  // Empty strings leave no key behind: this start has neither skin nor type in its report. No
  // frame has run in this test, so both times stay 0.
  VantiroIntegration::RaiseLevelStartEvent("16", false, "", "");
  const std::vector<json> expected = {
      json::parse(R"({"event":"level_start","params":{"level_id":"1","time":0,"ad_time":0,"skin":"skinName","type":"runner"}})"),
      json::parse(R"({"event":"level_end","params":{"level_id":"4","result":"lose","time":0,"ad_time":0}})"),
      json::parse(R"({"event":"level_start","params":{"level_id":"4","time":0,"ad_time":0,"skin":"skinName","type":"runner"}})"),
      json::parse(R"({"event":"level_end","params":{"level_id":"15","result":"win","time":0,"ad_time":0}})"),
      json::parse(R"({"event":"level_end","params":{"level_id":"7","result":"manual_restart","time":0,"ad_time":0,)"
                  R"("reason":"quit","enemy":"Boss","type":"arena"}})"),
      json::parse(R"({"event":"level_start","params":{"level_id":"16","time":0,"ad_time":0}})"),
  };
  // JSON objects compare equal whatever the order of their keys, so this proves the content only.
  // The order is checked on the raw text further down.
  EXPECT_EQ(lines(), expected);
  ASSERT_EQ(sdk.reports().size(), expected.size());
  EXPECT_EQ(json::parse(sdk.reports().back()), expected.back());
  // Parameters leave in the order the SDK writes them.
  EXPECT_EQ(sdk.reports().front(),
            R"({"event":"level_start","params":{"level_id":"1","time":0,"ad_time":0,"skin":"skinName","type":"runner"}})");
}

TEST_F(Reports, PlayTimeRestartsAtEachFinishAndAdTimeRunsOn) {
  VantiroIntegration::RaiseLevelStartEvent("1", false, "skinName", "runner");
  play(2.5f);
  sdk.frame(0);  // paused frames count nothing
  sdk.frame(-1);
  finish("1");
  play(1.f);
  VantiroIntegration::RaiseLevelStartEvent("2", false, "skinName", "runner");
  play(1.75f);
  finish("2", R::lose);
  std::vector<json> got = lines();
  ASSERT_EQ(got.size(), 4u);
  // Only a finish resets the play time; a start does not. The first finish comes at 2.5 s and
  // reports 2 and 2. One second later the second start reports 1, with the ad time at 3.5. After
  // 1.75 s more the play time is 2.75 and the ad time 5.25, reported as 2 and 5.
  struct Row {
    int time, adTime;
  } rows[] = {{0, 0}, {2, 2}, {1, 3}, {2, 5}};  // whole seconds, rounded down
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i]["params"]["time"], rows[i].time) << i;
    EXPECT_EQ(got[i]["params"]["ad_time"], rows[i].adTime) << i;
  }
  // A finish returns the screen property to the menu, and the next start sets it to the game along
  // with the level.
  EXPECT_EQ(sdk.screenProperty(), "menu");
  VantiroIntegration::RaiseLevelStartEvent("3", false, "", "");
  EXPECT_EQ(sdk.levelProperty(), "3");
  EXPECT_EQ(sdk.screenProperty(), "game");
}

TEST_F(Reports, MilestonesAtTheFifthTenthAndTwentiethFinishWonOrLost) {
  std::vector<int> milestoneAfter;
  for (int n = 1; n <= 25; ++n) {
    size_t before = lines().size();
    // Every third finish is a loss, and losses count as well: the milestone still comes at 5
    // although finish 3 was lost. Counting wins alone would put it at 7.
    finish(std::to_string(n), n % 3 == 0 ? R::lose : R::win);
    std::vector<json> got = lines();
    ASSERT_GE(got.size(), before + 1);
    EXPECT_EQ(got[before]["event"], "level_end");
    // A finish writes its level_end first and, at a milestone, one more line right after it, so
    // two new lines mean a milestone was reached.
    if (got.size() == before + 2) {
      EXPECT_EQ(got[before + 1], json::parse(R"({"event":"opt_lvl_)" + std::to_string(n) + R"(","params":{}})"));
      milestoneAfter.push_back(n);
    }
    EXPECT_EQ(sdk.levelCount(), n);
  }
  EXPECT_EQ(milestoneAfter, (std::vector<int>{5, 10, 20}));
}

TEST_F(Reports, TheFinishCounterLivesInTheAttachedStore) {
  engine::MemoryPreferences store;
  // Starts one short of a milestone, so the single finish below reaches it only if the count is
  // taken from the store and not from the SDK's own memory.
  store.setInt("levelCount", 4);  // four levels finished in an earlier session
  sdk.attach(&store);
  finish("5");
  EXPECT_EQ(store.getInt("levelCount"), 5);
  ASSERT_EQ(lines().size(), 2u);
  EXPECT_EQ(lines()[1]["event"], "opt_lvl_5");
  sdk.detach(&store);
  finish("6");
  EXPECT_EQ(store.getInt("levelCount"), 5) << "a detached store is not written";
}

TEST_F(Reports, FrameRatesComeFromTheMeasuredFrameTimes) {
  // 100 frames: 90 at 60 fps, 9 at 30 fps, 1 at 10 fps, 1.9 s in all.
  // Average 100 / 1.9 = 52.6; slowest 1 %: the 0.1 s frame, 10; slowest 5 %: 5 / (0.1 + 4 / 30) = 21.4.
  VantiroIntegration::RaiseLevelStartEvent("3", true, "skinName", "runner");
  for (int i = 0; i < 100; ++i) {
    // i % 11 == 5 holds for 5, 16, 27 and so on to 93, nine frames, and 37 is not one of them.
    // That leaves 90 fast frames: 90 / 60 + 9 / 30 + 0.1 = 1.9 s.
    sdk.frame(i == 37 ? 0.1f : i % 11 == 5 ? 1 / 30.f : 1 / 60.f);
    sdk.frame(0);  // a paused frame is not measured
  }
  EXPECT_EQ(sdk.measuredFrames(), 100u);
  finish("3", R::lose);
  json end = lines().back();
  // The figures are written with one decimal: 52.63 becomes 52.6 and 21.43 becomes 21.4.
  EXPECT_EQ(end["params"]["fps_avg"], 52.6);
  EXPECT_EQ(end["params"]["fps_perc_1"], 10.0);
  EXPECT_EQ(end["params"]["fps_perc_5"], 21.4);
  EXPECT_FALSE(sdk.measuring());

  // No measurement asked, or one that saw no frame: no figures.
  for (bool measure : {false, true}) {
    VantiroIntegration::RaiseLevelStartEvent("4", measure, "", "");
    if (!measure) sdk.frame(1 / 60.f);
    finish("4");
    json params = lines()[lines().size() - 1]["params"];
    EXPECT_FALSE(params.contains("fps_avg")) << measure;
    EXPECT_FALSE(params.contains("fps_perc_1")) << measure;
  }
}

// A rate is the number of frames divided by their total time, not the mean of the single rates. Of
// three frames, 1 % and 5 % are both less than one, so each takes the slowest: 1 / 0.05 = 20. With
// no frames the result is 0 and nothing is divided.
TEST(FrameRates, SlowestSharesTakeAtLeastOneFrame) {
  struct Row {
    std::vector<float> times;
    double average, slowest1, slowest5;
  } rows[] = {
      {{0.02f}, 50, 50, 50},
      {{0.02f, 0.05f, 0.01f}, 37.5, 20, 20},  // 3 / 0.08
      {std::vector<float>(40, 0.025f), 40, 40, 40},
      {{}, 0, 0, 0},
  };
  for (const Row& r : rows) {
    Vantiro::FrameRates f = Vantiro::frameRates(r.times);
    EXPECT_DOUBLE_EQ(f.average, r.average) << r.times.size();
    EXPECT_DOUBLE_EQ(f.slowest1, r.slowest1) << r.times.size();
    EXPECT_DOUBLE_EQ(f.slowest5, r.slowest5) << r.times.size();
  }
}

TEST_F(Reports, AFullFileIsMovedAsideAndOnlyOneOlderIsKept) {
  const std::filesystem::path older = dir.path() / "analytics.jsonl.1";
  auto fill = [&](char mark) {  // a file at the cap, of lines an older build wrote
    std::ofstream out(sdk.file(), std::ios::binary | std::ios::trunc);
    // 1023 marks and a newline make 1024 bytes. The lines are not JSON, so reading the file back
    // would throw if any of them were left in it.
    const std::string line = std::string(1023, mark) + "\n";
    for (std::uintmax_t n = 0; n < Vantiro::kFileCap; n += line.size()) out << line;
  };
  fill('a');
  finish("1");
  ASSERT_EQ(lines().size(), 1u) << "a fresh file with the new line only";
  EXPECT_EQ(lines()[0]["params"]["level_id"], "1");
  ASSERT_GE(std::filesystem::file_size(older), Vantiro::kFileCap);
  // The first byte tells which of the two fills the older file holds.
  EXPECT_EQ(std::ifstream(older).get(), 'a');

  finish("2");  // under the cap: appended, nothing moves
  EXPECT_EQ(lines().size(), 2u);
  EXPECT_EQ(std::ifstream(older).get(), 'a');

  fill('b');
  finish("3");
  EXPECT_EQ(std::ifstream(older).get(), 'b') << "the older file is replaced, not added to";
  EXPECT_EQ(lines().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "analytics.jsonl.2"));
  EXPECT_FALSE(sdk.writeFailing());
}

TEST(FailedWrites, AreLoggedOnceAndPlayGoesOn) {
  testing_support::TempDir dir("analytics-bad");
  std::ofstream(dir.path() / "file") << "x";
  // Two ways to fail: a path whose parent is an ordinary file cannot be opened, while /dev/full
  // opens and then refuses the data as a full disk would.
  for (std::filesystem::path bad : {dir.path() / "file" / "analytics.jsonl", std::filesystem::path("/dev/full")}) {
    // Cleared for each path, since the count below must be 1 for each of them.
    engine::log().clear();
    Vantiro sdk(bad);
    for (int i = 1; i <= 5; ++i) {
      VantiroIntegration::RaiseLevelStartEvent(std::to_string(i), true, "skinName", "runner");
      VantiroIntegration::RaiseLevelFinishedEvent(std::to_string(i), R::win, "", "", "");
    }
    EXPECT_EQ(engine::log().count("cannot write the analytics file"), 1u) << bad;
    EXPECT_TRUE(engine::log().contains(bad.string())) << bad;
    EXPECT_TRUE(sdk.writeFailing());
    EXPECT_EQ(sdk.reports().size(), 11u) << "kept in memory: 10 reports and the fifth finish's milestone";
    EXPECT_EQ(sdk.levelCount(), 5);
  }
}

TEST(Sdk, TheNewestAliveIsReached) {
  EXPECT_EQ(Vantiro::current(), nullptr);
  VantiroIntegration::RaiseLevelStartEvent("1", true, "", "");  // no SDK: nothing happens
  Vantiro older;
  {
    Vantiro newer;
    EXPECT_EQ(Vantiro::current(), &newer);
    VantiroIntegration::RaiseLevelStartEvent("1", true, "", "");
    EXPECT_EQ(newer.reports().size(), 1u);
    EXPECT_TRUE(older.reports().empty());
  }
  // The older SDK is still alive here but does not become current again. Once the current one is
  // gone, raised events reach nobody until another is built.
  EXPECT_EQ(Vantiro::current(), nullptr) << "never one that is gone";
}

TEST(Launcher, StartsTheSdkFeedsItFramesAndLendsItTheStore) {
  // Declared outside the harness, so it outlives every scene loaded below and only the launcher
  // comes and goes.
  Vantiro sdk;
  engine::MemoryPreferences store;
  engine::Harness h(&store);
  VantiroManualStart::StartSDK("before-any-launcher");  // no launcher yet: nothing happens
  EXPECT_FALSE(sdk.started());
  Ads* ads = nullptr;
  h.load([&](engine::Scene& s) {
    s.create("Vantiro")->add<VantiroLauncher>();
    ads = s.create("Ads")->add<Ads>();
    ads->timeToShowInterstitial = 1;
  });
  EXPECT_TRUE(sdk.started());
  EXPECT_EQ(sdk.userId(), "");
  h.frames(90);
  // 90 frames of 1/60 s reach the SDK through the launcher; nothing here calls frame directly.
  EXPECT_NEAR(sdk.playTime(), 1.5, 1e-4);
  VantiroIntegration::RaiseLevelFinishedEvent("1", R::win, "", "", "");
  EXPECT_EQ(store.getInt("levelCount"), 1);

  VantiroManualStart::StartSDK("player-42");
  EXPECT_EQ(sdk.userId(), "player-42");
  VantiroManualStart::StartSDK();
  EXPECT_EQ(sdk.userId(), "player-42") << "a start without an id keeps the one given";

  // The old launcher goes and a new one arrives. The store must end up attached whichever of the
  // two acts last, or the next finish would not be written to it.
  h.scene().reload();
  EXPECT_NE(VantiroLauncher::_instance, nullptr);
  VantiroIntegration::RaiseLevelFinishedEvent("2", R::win, "", "", "");
  EXPECT_EQ(store.getInt("levelCount"), 2) << "the new load's launcher lends the same store";
  h.load([](engine::Scene&) {});
  EXPECT_EQ(VantiroLauncher::_instance, nullptr);
  VantiroIntegration::RaiseLevelFinishedEvent("3", R::win, "", "", "");
  EXPECT_EQ(store.getInt("levelCount"), 2) << "once the launcher is gone the store is not written";
}

TEST(Ads, TheTimerStartsOverOnlyPastTheLimit) {
  engine::Harness h;
  Ads* ads = nullptr;
  h.load([&](engine::Scene& s) { ads = s.create("Ads")->add<Ads>(); });
  EXPECT_EQ(ads->timeToShowInterstitial, 180.f);
  ads->timeToShowInterstitial = 0.25f;
  // Frames of 1/16 s are exact in binary: 4 frames reach the limit, the 5th passes it.
  struct Row {
    float dt, expected;
  } rows[] = {{0.0625f, 0.0625f}, {0.0625f, 0.125f}, {0.0625f, 0.1875f}, {0.0625f, 0.25f}, {0.0625f, 0},
              {0.125f, 0.125f}, {0.f, 0.125f}};
  // The limit itself does not reset the timer: 0.25 stays, and 0.3125 starts it over at 0 with the
  // excess dropped. A step of 0 leaves it where it is.
  for (const Row& r : rows) {
    h.scene().step(r.dt);
    EXPECT_EQ(ads->timer(), r.expected);
  }
}

TEST(ConsentPreset, ExposesItsTemplateReadOnly) {
  GDPR_presetObject preset("ConsentScreen");
  EXPECT_EQ(preset.RelativePrefab(), "ConsentScreen");
  EXPECT_EQ(GDPR_presetObject{}.RelativePrefab(), "");
}

}  // namespace
}  // namespace game::test
