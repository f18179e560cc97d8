/*
 * Runs PrefStore against real SQLite files. Values set on a store live in memory until a commit, a
 * flush, a harness frame end or closing writes them, and a store opened later on the same file
 * shows what reached the disk. A damaged file is expected to be moved aside for a fresh one, while
 * an unwritable place leaves play going in memory with one log line and periodic retries. The log
 * is shared by the whole process, so tests clear it before the part whose lines they count. Steps
 * that need a dying process or another user run in a forked child that reports through its exit
 * code, as gtest failures recorded there would not reach the parent.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/harness/Harness.h"
#include "engine/prefs/PrefStore.h"
#include "support/TempDir.h"

using namespace engine;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Opening for both reading and writing keeps existing content, so only the bytes from `at` onward
// are replaced: 64 bytes at 4096 change 4096 to 4159 and nothing else. That mode fails on a
// missing file, and the second open then creates it.
void writeFile(const fs::path& p, std::string_view bytes, std::streamoff at = 0) {
  std::fstream out(p, std::ios::binary | std::ios::in | std::ios::out);
  if (!out) out.open(p, std::ios::binary | std::ios::out);
  out.seekp(at);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Counts one entry per damaged database: the -wal and -shm files that may have moved along with it
// are left out.
std::vector<fs::path> asideFiles(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().starts_with("prefs.db.damaged-") &&
        !e.path().string().ends_with("-wal") && !e.path().string().ends_with("-shm"))
      out.push_back(e.path());
  return out;
}

// Each test gets a folder of its own and starts with an empty log, so entries and message counts
// from one test cannot leak into another.
struct Prefs : ::testing::Test {
  TempDir dir{"prefs"};
  fs::path file() const { return dir.path() / PrefStore::kFileName; }
  // A refused open is recorded as a failure but does not stop the test; the error text goes into
  // the report.
  std::unique_ptr<PrefStore> open() {
    auto opened = PrefStore::open(dir.path());
    EXPECT_TRUE(opened) << opened.error;
    return std::move(opened.store);
  }
  void SetUp() override { log().clear(); }
};

// ---- values ---------------------------------------------------------------------------------------

const std::vector<std::pair<std::string, std::string>> kTexts = {
    {"empty", ""},
    {"quotes", "it's \"quoted\" and ''doubled''"},
    {"sql", "x'); DROP TABLE prefs; --"},
    {"placeholders", "?1 ?2 :name @x $y %s"},
    {"non-ascii", "Größe 金币 🧟 ñ"},
    {"nul inside", std::string("a\0b", 3)},
    {"newlines", "line one\nline two\r\n\ttab"},
    {"long", std::string(100000, 'z')},
    {"'; DELETE FROM prefs; --", "a key that looks like SQL"},
};

TEST_F(Prefs, ValuesSurviveCloseAndReopenVerbatim) {
  const std::vector<std::pair<std::string, int32_t>> ints = {
      {"zero", 0}, {"minus one", -1}, {"max", INT32_MAX}, {"min", INT32_MIN}, {"WEAPON_LEVEL12", 7}};
  {
    auto s = open();
    for (const auto& [k, v] : ints) s->setInt(k, v);
    for (const auto& [k, v] : kTexts) s->setString(k, v);
    // The block's end closes the store after this commit, so the checks below read from the file
    // and not from the first store's memory.
    s->commit();
  }
  auto s = open();
  for (const auto& [k, v] : ints) EXPECT_EQ(s->getInt(k, 42), v) << k;
  // The default differs from every stored text, so an empty string that was saved can be told from
  // a key that was lost.
  for (const auto& [k, v] : kTexts) EXPECT_EQ(s->getString(k, "default"), v) << k;
  // A prefix of the stored WEAPON_LEVEL12: keys must match whole.
  EXPECT_FALSE(s->hasKey("WEAPON_LEVEL1"));
  EXPECT_EQ(s->entries().size(), ints.size() + kTexts.size());
  EXPECT_FALSE(log().contains("preferences")) << log().lines().front().text;
}

TEST_F(Prefs, IntegerAndTextAreSeparateKinds) {
  auto s = open();
  s->setInt("n", 5);
  s->setString("t", "5");
  s->setInt("changed", 1);
  // Writing the other kind under an existing key replaces the entry, so "changed" must no longer
  // answer as an integer.
  s->setString("changed", "now text");
  s->reopen();
  struct Case {
    const char* key;
    int32_t asInt;
    std::string asText;
  } cases[] = {{"n", 5, "def"}, {"t", -7, "5"}, {"changed", -7, "now text"}, {"absent", -7, "def"}};
  // Reading an entry as the wrong kind gives the caller's default and converts nothing: "t" holds
  // the text 5, yet getInt returns -7. hasKey ignores the kind.
  for (const auto& c : cases) {
    EXPECT_EQ(s->getInt(c.key, -7), c.asInt) << c.key;
    EXPECT_EQ(s->getString(c.key, "def"), c.asText) << c.key;
    EXPECT_EQ(s->hasKey(c.key), std::string(c.key) != "absent") << c.key;
  }
  // The listing is expected in key order, not in the order of writing: "changed", "n", "t",
  // although "n" was set first.
  auto listed = s->entries();
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0].first, "changed");
  EXPECT_EQ(std::get<std::string>(listed[0].second), "now text");
  EXPECT_EQ(listed[1].first, "n");
  EXPECT_EQ(std::get<int32_t>(listed[1].second), 5);
}

TEST_F(Prefs, CountersAndDatesRoundTripThroughTheFile) {
  const int64_t when = 1798000000;  // a moment in 2026, local time of the machine
  {
    auto s = open();
    s->setInt64Text("COINS", INT64_MAX);
    s->setInt64Text("CURRENT_XP", INT64_MIN);
    // Below the 32-bit minimum of -2147483648, so a value cut to 32 bits on the way would show.
    s->setInt64Text("small", -3000000000LL);
    s->setDateText("OLD_LOGIN_TIME", when);
    // Starts with digits on purpose: the whole text must be a number, so this yields the default 9
    // and not 12.
    s->setString("broken number", "12abc");
    s->setString("broken date", "yesterday-ish");
  }
  auto s = open();
  EXPECT_EQ(s->getInt64Text("COINS"), INT64_MAX);
  EXPECT_EQ(s->getInt64Text("CURRENT_XP"), INT64_MIN);
  EXPECT_EQ(s->getInt64Text("small"), -3000000000LL);
  EXPECT_EQ(s->getDateText("OLD_LOGIN_TIME"), when);
  EXPECT_EQ(s->getInt64Text("broken number", 9), 9);
  // The warning names the key, and one failed read gives one warning.
  EXPECT_EQ(log().count("\"broken number\""), 1u);
  EXPECT_EQ(s->getDateText("broken date"), std::nullopt);
  EXPECT_EQ(log().count("\"broken date\""), 1u);
}

// ---- the frame ------------------------------------------------------------------------------------

// Writes the frame number each frame and looks, mid-frame, at what the file holds.
struct FrameWriter : Component {
  fs::path dataDir;
  // Both lists grow by one per frame, so the same index in each refers to the same frame.
  std::vector<int32_t> written, seenInFileMidFrame;
  explicit FrameWriter(fs::path d) : dataDir(std::move(d)) {}
  void Update() override {
    auto n = static_cast<int32_t>(scene().frameCount());
    written.push_back(n);
    scene().prefs().setInt("frame", n);
    scene().prefs().setString("tag" + std::to_string(n), "written");
    // A separate store loads from the file and so cannot see writes still pending in the scene's
    // store.
    auto reader = PrefStore::open(dataDir);
    seenInFileMidFrame.push_back(reader.store->getInt("frame", -1));
  }
};

TEST_F(Prefs, FrameWritesReachTheFileAtTheFrameEnd) {
  auto s = open();
  // The store is declared before the harness, so it is destroyed after the harness that holds a
  // pointer to it.
  Harness h(s.get());
  auto* w = h.scene().create("writer")->add<FrameWriter>(dir.path());
  h.frames(3);
  // Each frame sees the file as the previous frame left it.
  ASSERT_EQ(w->seenInFileMidFrame.size(), 3u);
  // Nothing had been saved when the first frame ran, so the reader falls back to its default.
  EXPECT_EQ(w->seenInFileMidFrame[0], -1);
  EXPECT_EQ(w->seenInFileMidFrame[1], w->written[0]);
  EXPECT_EQ(w->seenInFileMidFrame[2], w->written[1]);
  EXPECT_EQ(s->pendingCount(), 0u);
  auto after = PrefStore::open(dir.path());
  EXPECT_EQ(after.store->getInt("frame", -1), w->written[2]);
  // One "frame" entry, overwritten each time, plus three "tag" entries, one for each frame.
  EXPECT_EQ(after.store->entries().size(), 4u);
}

// ---- damaged files --------------------------------------------------------------------------------

void makeGarbage(const fs::path& f) { writeFile(f, "this is not a database, just some text\n"); }
// The length is given because the text contains a nul that would end it early: 16 bytes of
// SQLite's opening mark and two more, far short of a full header.
void makeTruncatedHeader(const fs::path& f) { writeFile(f, std::string("SQLite format 3\0\x10\x00", 18)); }
// The store is a temporary, closed at the end of its statement, so its table is on disk before the
// bytes are read back. An ASSERT that fails in this helper leaves only the helper, not the calling
// test.
void makeForeignTable(const fs::path& f) {
  PrefStore(f).setInt("x", 1);
  // Renames a column in the stored schema: still a valid database, but not one of ours.
  std::string bytes = readFile(f);
  auto at = bytes.find("(key TEXT");
  ASSERT_NE(at, std::string::npos);
  // The replacement has the same length as the text it covers, so no offset within the page shifts
  // and SQLite still accepts the file.
  writeFile(f, "(kex TEXT", static_cast<std::streamoff>(at));
}
void makeBrokenPage(const fs::path& f) {
  {
    // The inner block closes the store first; otherwise the pages might still be in the log when
    // the file is overwritten, or be written again afterwards.
    PrefStore s(f);
    for (int i = 0; i < 500; ++i) s.setString("key" + std::to_string(i), std::string(40, 'v'));
  }
  writeFile(f, std::string(64, '\xff'), 4096);  // the table's first page
}

// A database whose "prefs" is not the game's table: it would load, then refuse every save.
void makeSchema(const fs::path& f, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(f.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

TEST_F(Prefs, DamagedFileIsMovedAsideAndTheStoreStartsFresh) {
  struct Case {
    const char* name;
    void (*make)(const fs::path&);
  } cases[] = {
      {"garbage", makeGarbage},
      {"truncated header", makeTruncatedHeader},
      {"table of another shape", makeForeignTable},
      {"broken page", makeBrokenPage},
      {"no unique key",
       [](const fs::path& f) { makeSchema(f, "create table prefs(key, value); insert into prefs values ('COINS', '5')"); }},
      {"integer key", [](const fs::path& f) { makeSchema(f, "create table prefs(key INTEGER PRIMARY KEY, value)"); }},
      {"key and value together as the key",
       [](const fs::path& f) { makeSchema(f, "create table prefs(key TEXT, value, PRIMARY KEY(key, value))"); }},
      {"a column to fill",
       [](const fs::path& f) { makeSchema(f, "create table prefs(key TEXT PRIMARY KEY, value, owner NOT NULL)"); }},
      {"no value column", [](const fs::path& f) { makeSchema(f, "create table prefs(key TEXT PRIMARY KEY)"); }},
      {"a view", [](const fs::path& f) { makeSchema(f, "create table t(key, value); create view prefs as select * from t"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d("damaged");
    fs::path f = d.path() / PrefStore::kFileName;
    c.make(f);
    // Taken before the store opens the file, to prove that the file moved aside is the damaged one
    // byte for byte.
    std::string original = readFile(f);
    // Some of the makers use a PrefStore themselves, so the log is emptied after them and before
    // the open under test.
    log().clear();
    {
      auto s = PrefStore::open(d.path()).store;
      EXPECT_TRUE(s->entries().empty());
      EXPECT_EQ(log().count("is damaged"), 1u);
      EXPECT_TRUE(log().contains(f.string()));
      for (const Log::Line& l : log().lines()) EXPECT_EQ(l.text.find('\n'), std::string::npos) << l.text;
      s->setInt("BEST_WEAPON", 3);
      EXPECT_TRUE(s->flush()) << "the fresh file takes saves";
    }
    auto aside = asideFiles(d.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0]), original);
    EXPECT_TRUE(log().contains(aside[0].string()));
    auto s = PrefStore::open(d.path()).store;
    EXPECT_EQ(s->getInt("BEST_WEAPON"), 3);
    // Still one message after a second open: the fresh file must not be taken for damaged in its
    // turn.
    EXPECT_EQ(log().count("is damaged"), 1u);
  }
}

// The file is damaged under a running game (another program, a bad sector): the save that finds it
// moves it aside and writes everything memory holds to a fresh file, not only that frame's writes.
TEST_F(Prefs, DamageFoundAtASaveRewritesEverythingToAFreshFile) {
  auto s = open();
  for (int i = 0; i < 300; ++i) s->setString("key" + std::to_string(i), std::string(40, 'a' + i % 26));
  s->setInt("COINS", 500);
  s->reopen();  // closing merges the log into the file
  // Every page but the header, so no cached page can hide it.
  const auto size = fs::file_size(file());
  // More than two 4096-byte pages, so the overwrite below hits pages that hold entries.
  ASSERT_GT(size, 8192u);
  writeFile(file(), std::string(size - 4096, '\xff'), 4096);
  // Another writer's frame tells the store's connection that its cached pages are stale, so the next
  // save reads the file afresh, as it would after any change it did not make itself.
  {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(other, "PRAGMA user_version = 7", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
  }
  log().clear();
  s->setInt("COINS", 501);
  bool saved = false;
  // The commit that meets the damage need not be the one that gets through, and after a failure
  // the store does not retry on each commit. Two retry periods leave room for that and still end
  // the loop if no save succeeds.
  for (int frame = 0; frame < 2 * PrefStore::kRetryEveryCommits && !saved; ++frame) {
    s->commit();
    saved = s->pendingCount() == 0;
  }
  ASSERT_TRUE(saved) << "a save got through to a fresh file";
  EXPECT_EQ(log().count("is damaged"), 1u);
  EXPECT_EQ(asideFiles(dir.path()).size(), 1u);
  s.reset();

  auto again = open();
  EXPECT_EQ(again->getInt("COINS"), 501);
  // None of these keys was written after the damage, so they can only have come from what the
  // store held in memory.
  for (int i = 0; i < 300; ++i)
    ASSERT_EQ(again->getString("key" + std::to_string(i)), std::string(40, 'a' + i % 26)) << i;
}

// A log and index left beside a damaged file belong to it: replayed onto the fresh file they would
// bring back another game's entries.
TEST_F(Prefs, AStaleLogBesideADamagedFileIsNeverReplayed) {
  {
    // Closed at the end of the block, which puts the 500 keys into the database file and leaves
    // GHOST alone in the log later. It also means no open SQLite connection is carried across the
    // fork, which SQLite does not support.
    PrefStore s(file());
    for (int i = 0; i < 500; ++i) s.setString("key" + std::to_string(i), std::string(40, 'v'));
  }
  // A writer that dies with its last frame still in the log, not yet in the file.
  pid_t pid = fork();
  if (pid == 0) {
    auto* s = PrefStore::open(dir.path()).store.release();  // never closed: the log stays unmerged
    s->setInt("GHOST", 1);
    // _exit runs no destructors, so the child neither closes the database nor removes the
    // temporary folder the parent still uses.
    _exit(s->flush() ? 0 : 1);
  }
  ASSERT_GT(pid, 0);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  fs::path wal = file();
  // += extends the file name itself, where / would have added a folder level.
  wal += "-wal";
  ASSERT_TRUE(fs::exists(wal) && fs::file_size(wal) > 0) << "the log holds the last frame";
  // Noted before the store opens, to compare with the log found beside the file moved aside.
  const auto logged = fs::file_size(wal);
  // The file's header goes bad; the log's last frame did not touch the first page.
  writeFile(file(), std::string(100, '\xff'));

  auto s = open();
  EXPECT_EQ(log().count("is damaged"), 1u);
  EXPECT_TRUE(s->entries().empty()) << "a fresh start";
  auto aside = asideFiles(dir.path());
  ASSERT_EQ(aside.size(), 1u);
  fs::path asideWal = aside[0];
  asideWal += "-wal";
  // A log that was lost counts as 0 bytes, which cannot equal the logged size, already checked to
  // be above zero.
  EXPECT_EQ(fs::exists(asideWal) ? fs::file_size(asideWal) : 0, logged) << "the log went aside with its file";
  s->setInt("BEST_WEAPON", 2);
  ASSERT_TRUE(s->flush());
  s.reset();
  auto again = open();
  // GHOST would come from a replayed log and key0 from the old file; the fresh store may hold
  // neither.
  EXPECT_FALSE(again->hasKey("GHOST"));
  EXPECT_FALSE(again->hasKey("key0"));
  EXPECT_EQ(again->getInt("BEST_WEAPON"), 2);
  EXPECT_EQ(again->entries().size(), 1u);
}

// The shape check must look at what the table means and not at its exact SQL: with or without a
// rowid, NOT NULL or not, upper or lower case. Each is read, saved to and left in place without a
// log line.
TEST_F(Prefs, TheGamesOwnTableOfEitherLayoutIsNotDamage) {
  for (const char* sql : {"create table prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                          "create table prefs(key text primary key, value)"}) {
    TempDir d("own");
    fs::path f = d.path() / PrefStore::kFileName;
    makeSchema(f, (std::string(sql) + "; insert into prefs values ('COINS', '12')").c_str());
    log().clear();
    PrefStore s(f);
    EXPECT_EQ(s.getString("COINS"), "12") << sql;
    s.setInt("BEST_WEAPON", 4);
    EXPECT_TRUE(s.flush()) << sql;
    EXPECT_TRUE(asideFiles(d.path()).empty()) << sql;
    EXPECT_TRUE(log().lines().empty()) << sql;
  }
}

TEST_F(Prefs, ADamageMessageStaysOnOneLineWhateverTheFolderIsCalled) {
  TempDir d("two\nlines");
  makeGarbage(d.path() / PrefStore::kFileName);
  PrefStore::open(d.path());
  ASSERT_EQ(log().lines().size(), 1u);
  const std::string& text = log().lines()[0].text;
  EXPECT_EQ(text.find('\n'), std::string::npos) << text;
  // The expected text is a backslash followed by the letter n, two characters in place of the line
  // break.
  EXPECT_NE(text.find("two\\nlines"), std::string::npos) << "the path is escaped, not cut: " << text;
}

TEST_F(Prefs, EntriesOfNeitherKindAreSkippedWithOneWarning) {
  // Opening and closing once creates the table that the raw INSERT below relies on.
  open().reset();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
  // SQLite lets each row hold a value of its own type, so these rows are valid in the file though
  // the store has no kind for them. 5000000000 is an integer but exceeds the 32-bit maximum of
  // 2147483647; with the real, the blob and the null that makes the four ignored entries.
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO prefs VALUES ('too wide', 5000000000), ('real', 1.5), ('blob', x'00'), "
                         "('null', NULL), ('fine', 3)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);
  auto s = open();
  EXPECT_EQ(s->entries().size(), 1u);
  EXPECT_EQ(s->getInt("fine"), 3);
  EXPECT_EQ(s->getInt("too wide", -1), -1);
  ASSERT_EQ(log().lines().size(), 1u);
  EXPECT_NE(log().lines()[0].text.find("ignored 4 entries"), std::string::npos) << log().lines()[0].text;
  EXPECT_NE(log().lines()[0].text.find(file().string()), std::string::npos);
}

TEST_F(Prefs, EmptyFileIsAFreshStoreNotDamage) {
  // SQLite treats a file of zero bytes as a new, empty database.
  writeFile(file(), "");
  auto s = open();
  s->setInt("a", 1);
  s->reopen();
  EXPECT_EQ(s->getInt("a"), 1);
  EXPECT_TRUE(asideFiles(dir.path()).empty());
  EXPECT_FALSE(log().contains("damaged"));
}

// ---- a file that cannot be written ----------------------------------------------------------------

TEST_F(Prefs, UnwritableLocationKeepsPlayingInMemoryWithOneLogLine) {
  // Both refuse writes even to root.
  fs::path blocker = dir.path() / "blocker";
  // A path that runs through a regular file fails for every user, as permission bits would not do
  // for root.
  writeFile(blocker, "a file where a folder should be");
  const fs::path places[] = {blocker / PrefStore::kFileName, "/proc/self/chestfall-prefs.db"};
  for (const auto& place : places) {
    SCOPED_TRACE(place.string());
    log().clear();
    // The constructor takes the file path directly and accepts a place it cannot save to, whereas
    // PrefStore::open refuses a folder that is not there.
    PrefStore s(place);
    Harness h(&s);
    struct Counter : Component {
      // Reads back its own last write, so the total equals the number of frames only if memory
      // stays correct while every save fails.
      void Update() override { scene().prefs().setInt("COINS", scene().prefs().getInt("COINS") + 1); }
    };
    h.scene().create("c")->add<Counter>();
    h.frames(3 * PrefStore::kRetryEveryCommits);
    EXPECT_EQ(s.getInt("COINS"), 3 * PrefStore::kRetryEveryCommits);
    EXPECT_TRUE(s.saveFailing());
    EXPECT_EQ(log().count("cannot save preferences"), 1u);
    EXPECT_TRUE(log().contains(place.string()));
    // An explicit flush reports the failure by its result and adds no second line to the log.
    EXPECT_FALSE(s.flush());
    EXPECT_EQ(log().lines().size(), 1u);
  }
}

TEST_F(Prefs, SavingResumesWhenTheLocationBecomesUsable) {
  fs::path blocker = dir.path() / "later";
  writeFile(blocker, "");
  PrefStore s(blocker / PrefStore::kFileName);
  s.setInt("a", 1);
  s.commit();
  ASSERT_TRUE(s.saveFailing());
  fs::remove(blocker);
  fs::create_directory(blocker);
  s.setInt("b", 2);
  int commits = 0;
  // The bound ends the loop should saving never resume. The retry must come at the second commit
  // or later, and within one retry period.
  while (s.saveFailing() && commits < 2 * PrefStore::kRetryEveryCommits) {
    s.commit();
    ++commits;
  }
  EXPECT_FALSE(s.saveFailing());
  EXPECT_LE(commits, PrefStore::kRetryEveryCommits) << "retried within about two seconds of frames";
  EXPECT_GT(commits, 1) << "not every frame";
  EXPECT_TRUE(log().contains("saved to"));
  PrefStore again(blocker / PrefStore::kFileName);
  // "a" belonged to the commit that failed, so it must have stayed pending until the save that
  // worked.
  EXPECT_EQ(again.getInt("a"), 1);
  EXPECT_EQ(again.getInt("b"), 2);
}

// Child exit codes: 0 when every step behaved; each other code names the step that did not.
int readOnlyCase(const fs::path& dir, bool folder) {
  // The execute bit is needed for the folder case: without it the file inside could not be reached
  // even for reading.
  const auto ro = fs::perms::owner_read | fs::perms::owner_exec;
  fs::path f = dir / PrefStore::kFileName;
  PrefStore(f).setInt("BEST_WEAPON", 9);
  fs::permissions(folder ? dir : f, ro);
  log().clear();
  PrefStore s(f);
  if (s.getInt("BEST_WEAPON") != 9) return 10;
  s.setInt("BEST_WEAPON", 10);
  s.commit();
  if (s.getInt("BEST_WEAPON") != 10) return 11;
  if (log().count("cannot save preferences") != 1) return 12;
  fs::permissions(folder ? dir : f, fs::perms::owner_write, fs::perm_options::add);
  // Succeeds right after a failed commit, so flush does not wait for the retry period to pass.
  if (!s.flush()) return 13;
  return PrefStore(f).getInt("BEST_WEAPON") == 10 ? 0 : 14;
}

// Root writes through permission bits, so the case runs in a child that, as root, becomes nobody.
TEST_F(Prefs, ReadOnlyFolderOrFileStillYieldsItsValuesAndSavesOnceWritable) {
  constexpr uid_t kNobody = 65534;
  for (bool folder : {true, false}) {
    SCOPED_TRACE(folder ? "read-only folder" : "read-only file");
    TempDir d("readonly");
    if (geteuid() == 0) {
      // Gives the folder to the user the child is about to become, who could otherwise not write
      // there.
      ASSERT_EQ(chown(d.path().c_str(), kNobody, kNobody), 0);
    }
    pid_t pid = fork();
    if (pid == 0) {
      // The order matters: groups first and the user last, because a process that has given up
      // root may no longer change its groups. All three user ids are set, so root cannot be
      // regained and access(), which checks the real id, answers for the new user.
      if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
                             setresuid(kNobody, kNobody, kNobody) != 0))
        _exit(20);
      _exit(access(d.path().c_str(), W_OK) == 0 ? readOnlyCase(d.path(), folder) : 21);
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see readOnlyCase for the step that failed (20, 21: no unprivileged user)";
  }
}

TEST_F(Prefs, OpenRefusesAPathThatIsNotAFolder) {
  writeFile(dir.path() / "plain", "x");
  // A missing folder is refused just like a plain file, and the message must name the path in both
  // cases.
  for (const fs::path& p : {dir.path() / "plain", dir.path() / "missing"}) {
    auto opened = PrefStore::open(p);
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.error.find(p.string()), std::string::npos) << opened.error;
  }
}

}  // namespace
