#include "engine/prefs/PrefStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The value column has no declared type, so SQLite keeps each value's own kind: an integer entry
// and a text entry stay apart even when the text is all digits.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// An upsert of `rows` entries in one statement: a frame's writes cost a few statements, not one each.
std::string upsertSql(int rows) {
  std::string sql = "INSERT INTO prefs(key, value) VALUES (?, ?)";
  for (int i = 1; i < rows; ++i) sql += ", (?, ?)";
  return sql + " ON CONFLICT(key) DO UPDATE SET value = excluded.value";
}
// Another process holding the file (a second copy of the game) must not stall a frame for long.
constexpr int kBusyTimeoutMs = 20;

int primary(int rc) { return rc & 0xff; }
bool isDamage(int rc) { return primary(rc) == SQLITE_NOTADB || primary(rc) == SQLITE_CORRUPT; }

// A path in a message, on one line: control characters (a newline in a folder's name) are escaped.
std::string quoted(const fs::path& p) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string s = "\"";
  for (unsigned char c : p.string()) {
    if (c == '\n') {
      s += "\\n";
    } else if (c == '\r') {
      s += "\\r";
    } else if (c < 0x20 || c == 0x7f) {
      s += "\\x";
      s += kHex[c >> 4];
      s += kHex[c & 15];
    } else {
      s += static_cast<char>(c);
    }
  }
  return s + '"';
}

// SQLite's reasons may run over several lines (an integrity check's verdict): folded into one.
std::string oneLine(std::string text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\r' || c == '\n') {
      while (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n')) ++i;
      if (i + 1 < text.size()) out += "; ";
    } else {
      out += c < 0x20 || c == 0x7f ? ' ' : static_cast<char>(c);
    }
  }
  return out;
}

// A path as the path of a file: URI, with everything but plain characters escaped.
std::string uriPath(const fs::path& p) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : p.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Runs fixed SQL to its end; `first` receives the first column of the first row.
int run(sqlite3* db, const char* sql, std::string* first = nullptr) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc != SQLITE_OK) return rc;
  bool firstRow = true;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    if (first && firstRow) {
      const unsigned char* t = sqlite3_column_text(s, 0);
      *first = t ? reinterpret_cast<const char*>(t) : "";
    }
    firstRow = false;
  }
  sqlite3_finalize(s);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Steps a statement that returns no rows and makes it ready for the next use.
int once(sqlite3_stmt* s) {
  int rc = sqlite3_step(s);
  sqlite3_reset(s);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void keepLogAtClose(sqlite3* db, bool keep) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep ? 1 : 0, nullptr);
}

fs::path asideName(const fs::path& file) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  fs::path base = file;
  base += ".damaged-";
  base += stamp;
  fs::path name = base;
  std::error_code ec;
  for (int n = 2; fs::exists(name, ec) && n < 1000; ++n) {
    name = base;
    name += '-';
    name += std::to_string(n);
  }
  return name;
}

}  // namespace

struct PrefStore::Attempt {
  enum class Result { Ok, Damaged, Failed } result = Result::Ok;
  std::string reason;
  int code = SQLITE_OK;
  bool ok() const { return result == Result::Ok; }
  static Attempt from(sqlite3* db, int rc) {
    std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (int e = db ? sqlite3_system_errno(db) : 0) why += std::string(": ") + std::strerror(e);
    return {isDamage(rc) ? Result::Damaged : Result::Failed, std::move(why), rc};
  }
};

PrefStore::Opened PrefStore::open(const fs::path& dataDir) {
  std::error_code ec;
  if (!fs::is_directory(dataDir, ec))
    return {nullptr, "cannot keep preferences in " + quoted(dataDir) + ": it is not a folder"};
  return {std::make_unique<PrefStore>(dataDir / kFileName), {}};
}

PrefStore::PrefStore(fs::path file) : file_(std::move(file)) { connect(); }

PrefStore::~PrefStore() {
  flush();
  disconnect();
}

void PrefStore::reopen() {
  flush();
  disconnect();
  dirty_.clear();
  entries_.clear();
  failing_ = false;
  commitsUntilRetry_ = 0;
  connect();
}

std::vector<std::pair<std::string, MemoryPreferences::Value>> PrefStore::entries() const {
  std::vector<std::pair<std::string, MemoryPreferences::Value>> out;
  out.reserve(entries_.size());
  for (const auto& [key, e] : entries_) {
    if (e.isText)
      out.emplace_back(key, e.sval);
    else
      out.emplace_back(key, e.ival);
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

// ---- memory -----------------------------------------------------------------------------------

int32_t PrefStore::getInt(std::string_view key, int32_t def) const {
  auto it = entries_.find(key);
  return it != entries_.end() && !it->second.isText ? it->second.ival : def;
}

std::string PrefStore::getString(std::string_view key, std::string_view def) const {
  auto it = entries_.find(key);
  return it != entries_.end() && it->second.isText ? it->second.sval : std::string(def);
}

bool PrefStore::hasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void PrefStore::setInt(std::string_view key, int32_t value) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    it = entries_.try_emplace(std::string(key)).first;
  } else if (!it->second.isText && it->second.ival == value) {
    return;
  }
  Entry& e = it->second;
  e.isText = false;
  e.ival = value;
  e.sval.clear();
  markDirty(*it);
}

void PrefStore::setString(std::string_view key, std::string_view value) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    it = entries_.try_emplace(std::string(key)).first;
  } else if (it->second.isText && it->second.sval == value) {
    return;
  }
  Entry& e = it->second;
  e.isText = true;
  e.ival = 0;
  e.sval.assign(value);  // keeps the capacity it has
  markDirty(*it);
}

void PrefStore::markDirty(Map::value_type& kv) {
  if (kv.second.dirty) return;
  kv.second.dirty = true;
  dirty_.push_back(&kv);
}

void PrefStore::markAllDirty() {
  for (auto& kv : entries_) markDirty(kv);
}

// ---- the file ---------------------------------------------------------------------------------

void PrefStore::commit() {
  if (dirty_.empty()) return;
  // Reopening a file that cannot be written costs more than a frame should pay every time.
  if (failing_ && --commitsUntilRetry_ > 0) return;
  save();
}

bool PrefStore::flush() { return dirty_.empty() || save(); }

bool PrefStore::save() {
  if (!db_ && !connect()) return false;
  int rc = writeDirty();
  if (isDamage(rc)) {
    if (!moveAside(Attempt::from(db_, rc).reason)) return false;
    markAllDirty();
    if (!connect()) return false;
    rc = writeDirty();
  }
  if (rc != SQLITE_OK) {
    std::string why = Attempt::from(db_, rc).reason;
    if (!sqlite3_get_autocommit(db_)) once(rollback_);
    // A connection that opened the file read-only never sees it become writable.
    if (primary(rc) == SQLITE_READONLY || primary(rc) == SQLITE_CANTOPEN) disconnect();
    reportFailure(why);
    return false;
  }
  for (auto* kv : dirty_) kv->second.dirty = false;
  dirty_.clear();
  if (failing_) {
    failing_ = false;
    log().info("preferences are saved to " + quoted(file_) + " again");
  }
  return true;
}

int PrefStore::writeDirty() {
  if (int rc = once(begin_)) return rc;
  size_t next = 0;
  while (next < dirty_.size()) {
    // The largest statement that the remaining entries fill.
    size_t level = kUpsertLevels - 1;
    while ((size_t{1} << level) > dirty_.size() - next) --level;
    sqlite3_stmt* st = upserts_[level];
    for (int param = 1; param <= 2 << level; param += 2) {
      const auto& [key, e] = *dirty_[next++];
      sqlite3_bind_text(st, param, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (e.isText)
        sqlite3_bind_text(st, param + 1, e.sval.data(), static_cast<int>(e.sval.size()), SQLITE_STATIC);
      else
        sqlite3_bind_int(st, param + 1, e.ival);
    }
    if (int rc = once(st)) return rc;
  }
  return once(commit_);
}

bool PrefStore::connect() {
  Attempt a = tryConnect();
  if (a.result == Attempt::Result::Damaged) {
    if (!moveAside(a.reason)) return false;
    markAllDirty();  // the fresh file must receive everything memory holds
    a = tryConnect();
  }
  if (!a.ok()) {
    disconnect();
    reportFailure(a.reason);
    return false;
  }
  return true;
}

PrefStore::Attempt PrefStore::tryConnect() {
  // Opened for writing, SQLite would leave its log and index beside the file with the file's own
  // read-only mode, and they would stay read-only after the file is made writable again.
  std::error_code ec;
  if (fs::exists(file_, ec)) {
    if (access(file_.c_str(), W_OK) != 0) return readFrozen("the file is read-only");
    if (access(fs::absolute(file_, ec).parent_path().c_str(), W_OK) != 0)
      return readFrozen("the folder is read-only");
  }
  int rc = sqlite3_open_v2(file_.c_str(), &db_,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) return Attempt::from(db_, rc);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // Closing checkpoints the log into the file and deletes it: were the file found damaged, the
  // log would be lost and the damaged file rewritten. Only a sound file gets that back.
  keepLogAtClose(db_, true);

  if (Attempt read = readAll(db_); !read.ok()) return read;
  keepLogAtClose(db_, false);
  if (sqlite3_db_readonly(db_, "main") == 1) return {Attempt::Result::Failed, "the file is read-only"};

  std::string mode;
  if ((rc = run(db_, "PRAGMA journal_mode=WAL", &mode))) return Attempt::from(db_, rc);
  if (mode != "wal")
    return {Attempt::Result::Failed, "cannot use write-ahead logging (journal mode " + mode + ")"};
  if ((rc = run(db_, "PRAGMA synchronous=NORMAL"))) return Attempt::from(db_, rc);
  if ((rc = run(db_, kCreateTable))) return Attempt::from(db_, rc);

  std::vector<std::pair<std::string, sqlite3_stmt**>> statements = {
      {"BEGIN IMMEDIATE", &begin_}, {"COMMIT", &commit_}, {"ROLLBACK", &rollback_}};
  for (size_t level = 0; level < kUpsertLevels; ++level)
    statements.emplace_back(upsertSql(1 << level), &upserts_[level]);
  for (const auto& [sql, stmt] : statements)
    if ((rc = sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr)))
      return Attempt::from(db_, rc);
  return {};
}

PrefStore::Attempt PrefStore::readFrozen(const std::string& why) {
  // Only a cleanly closed file: "immutable" would skip what a log beside it still holds.
  fs::path wal = file_;
  wal += "-wal";
  std::error_code ec;
  if (fs::exists(wal, ec) && fs::file_size(wal, ec) > 0)
    return {Attempt::Result::Failed, why + " and its log cannot be replayed"};
  sqlite3* ro = nullptr;
  std::string uri = "file:" + uriPath(fs::absolute(file_, ec)) + "?immutable=1";
  int rc = sqlite3_open_v2(uri.c_str(), &ro, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  Attempt read = rc == SQLITE_OK ? readAll(ro) : Attempt::from(ro, rc);
  sqlite3_close(ro);
  if (!read.ok()) return read;
  return {Attempt::Result::Failed, why};
}

PrefStore::Attempt PrefStore::readAll(sqlite3* db) {
  // Opening is lazy: garbage shows up at the first statement.
  std::string verdict;
  if (int rc = run(db, "PRAGMA quick_check", &verdict)) return Attempt::from(db, rc);
  if (verdict != "ok") return {Attempt::Result::Damaged, "integrity check: " + verdict};

  std::string kind;
  int rc = run(db, "SELECT type FROM sqlite_schema WHERE name = 'prefs' COLLATE NOCASE", &kind);
  if (rc) return Attempt::from(db, rc);
  if (kind.empty()) return {};
  if (Attempt shape = checkShape(db, kind); !shape.ok()) return shape;

  sqlite3_stmt* s = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &s, nullptr);
  if (primary(rc) == SQLITE_ERROR)
    return {Attempt::Result::Damaged, std::string("not a preference store: ") + sqlite3_errmsg(db), rc};
  if (rc) return Attempt::from(db, rc);

  std::vector<std::pair<std::string, Entry>> rows;
  size_t odd = 0;
  std::string firstOdd;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    if (!key) {
      ++odd;
      continue;
    }
    std::string k(key, static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    int type = sqlite3_column_type(s, 1);
    int64_t iv = sqlite3_column_int64(s, 1);
    if (type == SQLITE_INTEGER && iv >= std::numeric_limits<int32_t>::min() &&
        iv <= std::numeric_limits<int32_t>::max()) {
      rows.push_back({std::move(k), Entry{false, false, static_cast<int32_t>(iv), {}}});
    } else if (type == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
      rows.push_back(
          {std::move(k),
           Entry{true, false, 0, std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, 1)))}});
    } else {
      if (odd++ == 0) firstOdd = std::move(k);
    }
  }
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE) return Attempt::from(db, rc);

  // What the game wrote since is newer than the file.
  for (auto& [k, e] : rows) entries_.try_emplace(std::move(k), std::move(e));
  if (odd && !warnedOddRows_) {
    warnedOddRows_ = true;
    log().warning("preferences file " + quoted(file_) + ": ignored " + std::to_string(odd) +
                  " entries that are neither a 32-bit integer nor a text (the first is \"" + firstOdd +
                  "\")");
  }
  return {};
}

PrefStore::Attempt PrefStore::checkShape(sqlite3* db, const std::string& kind) {
  // Anything but the game's own table would load and then fail every save (no key to upsert on,
  // a text key refused by an integer one, a column that must be filled): it is damage.
  auto foreign = [](std::string why) { return Attempt{Attempt::Result::Damaged, "not a preference store: " + why}; };
  if (kind != "table") return foreign("\"prefs\" is a " + kind + ", not a table");
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info('prefs')", -1, &s, nullptr);
  if (rc) return Attempt::from(db, rc);
  std::string columns, why;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    auto textAt = [&](int col) {
      const unsigned char* t = sqlite3_column_text(s, col);
      return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    std::string name = textAt(0), type = textAt(1);
    int pk = sqlite3_column_int(s, 2);
    columns += (columns.empty() ? "" : ", ") + name;
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::toupper(c); });
    if (!why.empty()) continue;
    if (name == "key" && (pk != 1 || type != "TEXT"))
      why = "its key column is not a text primary key";
    else if (name == "value" && pk != 0)
      why = "its value column is part of the key";
    else if (name != "key" && name != "value")
      why = "it has a column \"" + name + "\"";
  }
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE) return Attempt::from(db, rc);
  if (why.empty() && columns != "key, value") why = "its columns are " + columns + ", not key, value";
  return why.empty() ? Attempt{} : foreign("the table " + why);
}

void PrefStore::disconnect() {
  for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  for (sqlite3_stmt*& s : upserts_) {
    sqlite3_finalize(s);
    s = nullptr;
  }
  sqlite3_close(db_);
  db_ = nullptr;
}

bool PrefStore::moveAside(const std::string& why) {
  if (db_) keepLogAtClose(db_, true);  // the log goes aside with its file, as it is
  disconnect();
  fs::path aside = asideName(file_);
  std::error_code ec;
  fs::rename(file_, aside, ec);
  if (ec) {
    reportFailure("it is damaged (" + oneLine(why) + ") and cannot be moved aside: " + ec.message());
    return false;
  }
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path from = file_;
    from += suffix;
    fs::path to = aside;
    to += suffix;
    std::error_code e;
    if (!fs::exists(from, e)) continue;
    fs::rename(from, to, e);
    if (e) fs::remove(from, e);  // an old log must never be replayed onto the fresh file
  }
  log().error("preferences file " + quoted(file_) + " is damaged (" + oneLine(why) + "); moved it to " +
              quoted(aside) + " and started with fresh preferences");
  return true;
}

void PrefStore::reportFailure(const std::string& what) {
  commitsUntilRetry_ = kRetryEveryCommits;
  if (failing_) return;
  failing_ = true;
  log().error("cannot save preferences to " + quoted(file_) + " (" + oneLine(what) +
              "); keeping changes in memory and trying again every few seconds");
}

}  // namespace engine
