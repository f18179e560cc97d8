/*
 * Shows the SDK's counters and recorded reports as text on labels that the layout hands over.
 * Opening the panel fills the labels at once, and each Update refills them while it stays open. A
 * refresh reads the current SDK object afresh, so the screen copes with there being none. The last
 * instance to wake is the one reached through the static pointer.
 */
#include "game/publisher/MediationDebugger.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/publisher/Vantiro.h"

namespace game {

namespace {

// Drops the fraction: 59.9 gives "59 s".
std::string seconds(double s) { return std::to_string(static_cast<int64_t>(s)) + " s"; }

std::string orDash(const std::string& s) { return s.empty() ? "-" : s; }

std::vector<std::string> counterTexts(const Vantiro* sdk) {
  // Without an SDK every row still gets a dash, so old values don't linger.
  if (!sdk) return std::vector<std::string>(MediationDebugger::counters().size(), "-");
  std::string file = sdk->file().empty() ? "kept in memory" : sdk->file().filename().string();
  if (!sdk->file().empty()) file += sdk->writeFailing() ? ": cannot write" : ": writing";
  // Values pair with counters() by position alone, so a row added or moved there needs the same
  // change here.
  return {
      sdk->started() ? "started" : "not started",
      orDash(sdk->userId()),
      std::to_string(sdk->levelCount()),
      seconds(sdk->playTime()),
      seconds(sdk->adTime()),
      orDash(sdk->levelProperty()),
      orDash(sdk->screenProperty()),
      sdk->measuring() ? "measuring, " + std::to_string(sdk->measuredFrames()) + " frames" : "not measuring",
      file,
  };
}

void setText(const engine::Ref<engine::Text>& t, std::string s) {
  // Skips labels that are unset or already show this text, as refresh runs every frame while open.
  if (t && t->text() != s) t->setText(std::move(s));
}

}  // namespace

const std::vector<MediationDebugger::Counter>& MediationDebugger::counters() {
  static const std::vector<Counter> rows = {
      {"sdk", "SDK"},         {"playerId", "Player id"},   {"levelCount", "levelCount"},
      {"playTime", "Play time"}, {"adTime", "Ad time"},    {"level", "Level"},
      {"screen", "Screen"},   {"frameRate", "Frame rate"}, {"analyticsFile", "Analytics file"},
  };
  return rows;
}

std::string MediationDebugger::describeParams(const std::string& line, std::string& event) {
  // With exceptions off, a malformed line comes back as discarded and is shown raw under the event
  // "?".
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(line, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    event = "?";
    return line;
  }
  event = j.value("event", "?");
  std::string out;
  if (j.contains("params") && j["params"].is_object()) {
    for (auto& [key, value] : j["params"].items()) {
      if (!out.empty()) out += "   ";
      // Strings are taken without their JSON quotes; other values are printed as JSON.
      out += key + " " + (value.is_string() ? value.get<std::string>() : value.dump());
      if (key == "time" || key == "ad_time") out += " s";
    }
  }
  return out.empty() ? "(no parameters)" : out;
}

void MediationDebugger::Awake() { _instance = this; }

void MediationDebugger::OnDestroy() {
  // A later instance may have taken the pointer over; destroying this one must not clear it.
  if (_instance == this) _instance = nullptr;
}

void MediationDebugger::Update() {
  if (isOpen()) refresh();
}

void MediationDebugger::Open() {
  // Above every window of the field, whichever was built later.
  transform().setAsLastSibling();
  if (panel) panel->setActive(true);
  refresh();
}

void MediationDebugger::Close() {
  if (panel) panel->setActive(false);
}

bool MediationDebugger::isOpen() const { return panel && panel->activeSelf(); }

void MediationDebugger::refresh() {
  const Vantiro* sdk = Vantiro::current();
  std::vector<std::string> counters = counterTexts(sdk);
  // Stops at the shorter list, so a layout with fewer labels is fine.
  for (size_t i = 0; i < counterValues.size() && i < counters.size(); ++i) setText(counterValues[i], counters[i]);
  const size_t recorded = sdk ? sdk->reports().size() : 0;
  for (size_t row = 0; row < reportEvents.size() && row < reportParams.size(); ++row) {
    std::string event, params;
    if (row < recorded) {
      // Newest first: with 5 reports, row 0 reads index 4 and row 4 reads index 0. Rows past that
      // are blanked, and older reports than the rows can hold are not shown.
      params = describeParams(sdk->reports()[recorded - 1 - row], event);
    } else if (row == 0) {
      event = "No reports yet";
    }
    setText(reportEvents[row], std::move(event));
    setText(reportParams[row], std::move(params));
  }
}

}  // namespace game
