#pragma once
// A store in front of the real one that appends each frame's writes to a file before they are
// committed: one JSON line per frame that wrote anything, {"frame":N,"w":{key:value,...}}. The kill
// test replays the lines to tell which frame the file on disk stopped at.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Preferences.h"

namespace app {

class JournalPrefs final : public engine::Preferences {
 public:
  // `error()` is set when the file cannot be opened for appending; writes then only pass through.
  explicit JournalPrefs(const std::filesystem::path& file);
  ~JournalPrefs() override;
  JournalPrefs(const JournalPrefs&) = delete;
  JournalPrefs& operator=(const JournalPrefs&) = delete;

  const std::string& error() const { return error_; }
  // The store the writes go to (it changes at a relaunch).
  void setTarget(engine::Preferences* target) { target_ = target; }

  int32_t getInt(std::string_view key, int32_t def = 0) const override { return target_->getInt(key, def); }
  std::string getString(std::string_view key, std::string_view def = {}) const override {
    return target_->getString(key, def);
  }
  bool hasKey(std::string_view key) const override { return target_->hasKey(key); }
  void setInt(std::string_view key, int32_t value) override;
  void setString(std::string_view key, std::string_view value) override;
  // The line first, then the real commit: a kill between them loses that one frame.
  void commit() override;
  // Writes the line of what is pending without committing (before a quit's flush).
  void writePending();

 private:
  engine::Preferences* target_ = nullptr;
  int fd_ = -1;
  std::string error_;
  int64_t frame_ = 0;
  nlohmann::ordered_json pending_ = nlohmann::ordered_json::object();
};

}  // namespace app
