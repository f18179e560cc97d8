/*
 * Counts play time, turns level starts and ends into JSON lines, and passes each through record(),
 * which appends to the file first and then to a short in-memory queue. frame() feeds both timers
 * and, while a measurement runs, the frame list that levelFinished() reduces to rates.
 * levelFinished() also steps the level counter, in whichever preference store is attached at that
 * moment. The constructor publishes the object through currentSdk(), so hooks can reach it without
 * holding a pointer.
 */
#include "game/publisher/Vantiro.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace game {

namespace {

// Holds the pointer behind current(). It does not own the object: the constructor sets it and the
// destructor clears it.
Vantiro*& currentSdk() {
  static Vantiro* sdk = nullptr;
  return sdk;
}

std::string eventLine(std::string_view event, nlohmann::ordered_json params) {
  nlohmann::ordered_json line;
  line["event"] = event;
  // A null value, which is what a bare {} gives, is written as an empty object, so "params" is an
  // object even for milestone events.
  line["params"] = params.is_null() ? nlohmann::ordered_json::object() : std::move(params);
  return line.dump();
}

void putIfNotEmpty(nlohmann::ordered_json& params, const char* key, const std::string& value) {
  if (!value.empty()) params[key] = value;
}

double tenths(double v) { return std::round(v * 10) / 10; }

// The rate over the slowest `share` of frames (sorted slowest first), at least one frame.
double rateOfSlowest(const std::vector<float>& slowestFirst, double share) {
  // 250 frames at a share of 0.01 give 2.5, floored to 2; 30 frames give 0, raised to 1. The list
  // must not be empty, because slowestFirst[0] is read in either case.
  size_t n = std::max<size_t>(1, static_cast<size_t>(std::floor(slowestFirst.size() * share)));
  double sum = 0;
  for (size_t i = 0; i < n; ++i) sum += slowestFirst[i];
  // Frames divided by their summed seconds: two frames of 0.05 s give 2 / 0.1 = 20. This is not
  // the mean of the single rates.
  return tenths(n / sum);
}

}  // namespace

Vantiro::Vantiro(std::filesystem::path file) : file_(std::move(file)) { currentSdk() = this; }

Vantiro::~Vantiro() {
  // An older object destroyed after a newer one was made must leave the newer one's registration
  // alone.
  if (currentSdk() == this) currentSdk() = nullptr;
}

Vantiro* Vantiro::current() { return currentSdk(); }

void Vantiro::start(std::string uuid) {
  if (!started_) engine::log().info("Vantiro: started");
  started_ = true;
  // An empty id keeps the earlier one, so a relaunch without an id does not forget the player.
  if (!uuid.empty()) userId_ = std::move(uuid);
}

// The store is borrowed and must outlive the attachment. Null falls back to ownPrefs_, so prefs_
// can be used without a check.
void Vantiro::attach(engine::Preferences* prefs) { prefs_ = prefs ? prefs : &ownPrefs_; }

void Vantiro::detach(const engine::Preferences* prefs) {
  // Only the store still in use is let go: a late detach from an old scene must not cut off a
  // store attached since.
  if (prefs_ == prefs) prefs_ = &ownPrefs_;
}

void Vantiro::frame(float dt) {
  // Written as !(dt > 0) so that NaN is turned away too; one NaN or infinity would spoil both sums
  // for good.
  if (!(dt > 0) || !std::isfinite(dt)) return;
  playTime_ += dt;
  adTime_ += dt;
  if (measuring_) frameTimes_.push_back(dt);
}

void Vantiro::levelStart(const std::string& levelId, bool measureFPS, const std::string& skin,
                         const std::string& gameType) {
  nlohmann::ordered_json params;
  params["level_id"] = levelId;
  // Whole seconds, fraction dropped: 12.9 is sent as 12. The timer is not reset here, so time
  // spent since the last finished level is included.
  params["time"] = static_cast<int64_t>(playTime_);
  params["ad_time"] = static_cast<int64_t>(adTime_);
  putIfNotEmpty(params, "skin", skin);
  putIfNotEmpty(params, "type", gameType);
  levelProperty_ = levelId;
  screenProperty_ = "game";
  // A start without a measurement ends the one before: its figures would span two levels.
  measuring_ = measureFPS;
  frameTimes_.clear();
  record(eventLine("level_start", std::move(params)));
}

void Vantiro::levelFinished(const std::string& levelId, LevelFinishedResult result, const std::string& reason,
                            const std::string& enemy, const std::string& gameType) {
  nlohmann::ordered_json params;
  params["level_id"] = levelId;
  params["result"] = resultName(result);
  params["time"] = static_cast<int64_t>(playTime_);
  params["ad_time"] = static_cast<int64_t>(adTime_);
  putIfNotEmpty(params, "reason", reason);
  putIfNotEmpty(params, "enemy", enemy);
  putIfNotEmpty(params, "type", gameType);
  if (measuring_ && !frameTimes_.empty()) {
    // The list is moved out to avoid a copy; the clear() below puts the moved-from vector back
    // into a known empty state.
    FrameRates rates = frameRates(std::move(frameTimes_));
    params["fps_avg"] = rates.average;
    params["fps_perc_1"] = rates.slowest1;
    params["fps_perc_5"] = rates.slowest5;
  }
  measuring_ = false;
  frameTimes_.clear();
  screenProperty_ = "menu";
  // Reset only after "time" was put into params above; the advert timer runs on.
  playTime_ = 0;
  record(eventLine("level_end", std::move(params)));
  // Comes after the level_end line, so a milestone event follows the level that reached it. It
  // runs for every result, a loss included.
  finishCount();
}

void Vantiro::finishCount() {
  int32_t count = prefs_->getInt(kLevelCountKey, 0);
  // Stops at INT32_MAX, where one more step would be signed overflow. A stored 4 becomes 5 and
  // sends "opt_lvl_5"; a stored 5 becomes 6 and sends nothing.
  if (count < INT32_MAX) ++count;
  prefs_->setInt(kLevelCountKey, count);
  for (int m : kMilestones)
    if (count == m) record(eventLine("opt_lvl_" + std::to_string(m), {}));
}

Vantiro::FrameRates Vantiro::frameRates(std::vector<float> frameTimes) {
  FrameRates out;
  if (frameTimes.empty()) return out;
  double total = 0;
  for (float t : frameTimes) total += t;
  // Longest times first, the order rateOfSlowest() relies on to take its frames from the front.
  std::sort(frameTimes.begin(), frameTimes.end(), std::greater<>());
  out.average = tenths(frameTimes.size() / total);
  out.slowest1 = rateOfSlowest(frameTimes, 0.01);
  out.slowest5 = rateOfSlowest(frameTimes, 0.05);
  return out;
}

void Vantiro::record(std::string line) {
  if (!file_.empty()) {
    std::error_code ec;
    // For a file that does not exist yet, file_size() sets ec and returns the largest possible
    // value, so the size test alone would pass; !ec rules that out.
    if (std::filesystem::file_size(file_, ec) >= kFileCap && !ec) {
      std::filesystem::path older = file_;
      older += ".1";
      std::filesystem::rename(file_, older, ec);  // on failure the file grows on: nothing is lost
    }
    // Cleared so that a reason logged below cannot come from some earlier, unrelated call.
    errno = 0;
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    // The flush pushes the line out now, so a write error shows in the stream's state before it is
    // read on the next line.
    if (out) out << line << '\n' << std::flush;
    const bool ok = static_cast<bool>(out);
    // Logs only when the state changes: once as writing starts to fail and once as it works again,
    // not for each report.
    if (!ok && !writeFailing_) {
      std::string why = errno ? std::strerror(errno) : "the write failed";
      engine::log().error("Vantiro: cannot write the analytics file " + file_.string() + " (" + why +
                          "); reports are kept in memory only");
    } else if (ok && writeFailing_) {
      engine::log().info("Vantiro: the analytics file " + file_.string() + " is written again");
    }
    writeFailing_ = !ok;
  }
  // The line is moved only here, after the file has had it. One line enters per call, so dropping
  // one from the front is enough to hold the limit.
  reports_.push_back(std::move(line));
  if (reports_.size() > kKeptReports) reports_.pop_front();
}

}  // namespace game
