#pragma once
// Our stand-in for the publisher's SDK. It keeps the SDK's timers and counters and records every
// analytics event it would send as one JSON line, {"event": NAME, "params": {...}}, appended to a file
// (analytics.jsonl in the data folder). A write that fails is logged once and the game plays on.
//
// The newest SDK object is the one the game's static hooks reach; the app makes one per launch.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Preferences.h"
#include "game/publisher/LevelFinishedResult.h"

namespace game {

class Vantiro {
 public:
  // The finished-level counter, in the preference store the SDK is attached to.
  static constexpr std::string_view kLevelCountKey = "levelCount";
  // The file's name in the data folder.
  static constexpr const char* kFileName = "analytics.jsonl";
  // Finished-level counts that send a milestone event "opt_lvl_N".
  static constexpr int kMilestones[] = {5, 10, 20};
  // A file that has reached this size is moved aside to "<name>.1" (replacing the one there) before the
  // next line, so months of play keep at most twice this on the device.
  static constexpr std::uintmax_t kFileCap = 1 << 20;
  // Reports kept in memory for the debugger screen.
  static constexpr size_t kKeptReports = 50;

  // `file` empty: reports are kept in memory only.
  explicit Vantiro(std::filesystem::path file = {});
  ~Vantiro();
  Vantiro(const Vantiro&) = delete;
  Vantiro& operator=(const Vantiro&) = delete;
  // The SDK the game's hooks reach: the newest alive; none when it is gone (the hooks then do nothing).
  static Vantiro* current();

  // The launcher starts the SDK; a later start only takes the new user id.
  void start(std::string uuid);
  bool started() const { return started_; }
  const std::string& userId() const { return userId_; }

  // "levelCount" lives in this store; with none attached, in the SDK's own memory.
  void attach(engine::Preferences* prefs);
  void detach(const engine::Preferences* prefs);

  // One frame of `dt` seconds of play. Paused frames (no time) neither count nor are measured.
  void frame(float dt);

  void levelStart(const std::string& levelId, bool measureFPS, const std::string& skin, const std::string& gameType);
  void levelFinished(const std::string& levelId, LevelFinishedResult result, const std::string& reason,
                     const std::string& enemy, const std::string& gameType);

  // What the debugger screen shows.
  const std::filesystem::path& file() const { return file_; }
  const std::deque<std::string>& reports() const { return reports_; }
  int32_t levelCount() const { return prefs_->getInt(kLevelCountKey, 0); }
  double playTime() const { return playTime_; }
  double adTime() const { return adTime_; }
  bool measuring() const { return measuring_; }
  size_t measuredFrames() const { return frameTimes_.size(); }
  const std::string& levelProperty() const { return levelProperty_; }
  const std::string& screenProperty() const { return screenProperty_; }
  bool writeFailing() const { return writeFailing_; }

  // Frame-rate figures over measured frame times (seconds): the average, and the rate over the slowest
  // 1 % and 5 % of the frames (at least one frame each), rounded to a tenth. All 0 without frames.
  struct FrameRates {
    double average = 0, slowest1 = 0, slowest5 = 0;
  };
  static FrameRates frameRates(std::vector<float> frameTimes);

 private:
  void finishCount();
  // Keeps the line for the debugger screen and appends it to the file.
  void record(std::string line);

  std::filesystem::path file_;
  bool started_ = false;
  std::string userId_;
  engine::MemoryPreferences ownPrefs_;
  engine::Preferences* prefs_ = &ownPrefs_;
  double playTime_ = 0;  // restarts at every finished level
  double adTime_ = 0;    // since the last advert; the game shows none, so since the start
  bool measuring_ = false;
  std::vector<float> frameTimes_;
  std::string levelProperty_;
  std::string screenProperty_;
  std::deque<std::string> reports_;
  bool writeFailing_ = false;
};

}  // namespace game
