#pragma once
// The preference store on disk. Every entry lives in memory; the writes of a frame reach SQLite in
// one transaction when the game commits (end of frame, pause, quit), so a crash loses at most the
// frame under way. A damaged file is moved aside; a file that cannot be written keeps the values in
// memory until a later commit gets through.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefStore final : public Preferences {
 public:
  static constexpr std::string_view kFileName = "prefs.db";
  // While saving fails, the per-frame commit tries again only every this many frames (about 2 s).
  static constexpr int kRetryEveryCommits = 120;

  struct Opened {
    std::unique_ptr<PrefStore> store;
    std::string error;  // set when `dataDir` is not a folder
    explicit operator bool() const { return store != nullptr; }
  };
  // Opens `dataDir`/prefs.db (created when missing) and loads every entry. A file that is damaged
  // or cannot be written does not fail the open: it is logged and the store carries on in memory.
  static Opened open(const std::filesystem::path& dataDir);
  explicit PrefStore(std::filesystem::path file);
  ~PrefStore() override;  // saves what is pending
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  int32_t getInt(std::string_view key, int32_t def = 0) const override;
  std::string getString(std::string_view key, std::string_view def = {}) const override;
  void setInt(std::string_view key, int32_t value) override;
  void setString(std::string_view key, std::string_view value) override;
  bool hasKey(std::string_view key) const override;
  // The end of a frame: saves the pending writes, or, while saving fails, retries now and then.
  void commit() override;
  // Pause and quit: saves the pending writes now. False when they stay in memory only.
  bool flush();
  // A relaunch on the same file: saves, forgets memory and loads the file again. Writes that could
  // not be saved are gone, as they would be after quitting.
  void reopen();

  const std::filesystem::path& path() const { return file_; }
  // Every entry, sorted by key (for dumps).
  std::vector<std::pair<std::string, MemoryPreferences::Value>> entries() const;
  // Entries written since the last commit that reached the file.
  size_t pendingCount() const { return dirty_.size(); }
  // True from a failed save until a save succeeds again.
  bool saveFailing() const { return failing_; }

 private:
  struct Entry {
    bool isText = false;
    bool dirty = false;
    int32_t ival = 0;
    std::string sval;
  };
  using Map = std::unordered_map<std::string, Entry, StringHash, std::equal_to<>>;
  struct Attempt;

  void markDirty(Map::value_type& kv);
  void markAllDirty();

  bool save();
  bool connect();
  Attempt tryConnect();
  Attempt readAll(sqlite3* db);
  static Attempt checkShape(sqlite3* db, const std::string& kind);
  Attempt readFrozen(const std::string& why);
  void disconnect();
  bool moveAside(const std::string& why);
  int writeDirty();
  void reportFailure(const std::string& what);

  std::filesystem::path file_;
  Map entries_;
  std::vector<Map::value_type*> dirty_;  // element pointers survive rehashing
  bool failing_ = false;
  int commitsUntilRetry_ = 0;
  bool warnedOddRows_ = false;

  sqlite3* db_ = nullptr;
  // upserts_[i] writes 2^i entries.
  static constexpr size_t kUpsertLevels = 6;
  std::array<sqlite3_stmt*, kUpsertLevels> upserts_{};
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
};

}  // namespace engine
