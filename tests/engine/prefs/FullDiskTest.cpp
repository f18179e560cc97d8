// The store's folder fills up in the middle of play and later has room again. The folder is a small
// tmpfs of its own where mounting is allowed; elsewhere a file-size limit makes every write fail the
// same way, so the path always runs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

// Each frame a player's worth of writes: a counter moving on, a value rewritten, a new entry.
struct Player : Component {
  int n = 0;
  void Update() override {
    ++n;
    auto& p = scene().prefs();
    p.setInt("frame", n);
    p.setInt64Text("coins", 1000 + 7 * int64_t{n});
    p.setString("last", "frame " + std::to_string(n));
    p.setString("seen" + std::to_string(n), std::string(512, 'a' + n % 26));
  }
};

// Takes the room away and gives it back.
class Filler {
 public:
  virtual ~Filler() = default;
  virtual bool fill() = 0;
  virtual bool release() = 0;
};

// Ballast in the tmpfs until a write fails for want of space.
class BallastFiller : public Filler {
 public:
  explicit BallastFiller(fs::path file) : file_(std::move(file)) {}
  bool fill() override {
    FILE* f = std::fopen(file_.c_str(), "wb");
    if (!f) return false;
    const std::vector<char> block(4096, 'x');
    for (int i = 0; i < 100000; ++i)
      if (std::fwrite(block.data(), 1, block.size(), f) != block.size() || std::fflush(f) != 0) break;
    const bool full = errno == ENOSPC;
    std::fclose(f);
    return full;
  }
  bool release() override { return fs::remove(file_); }

 private:
  fs::path file_;
};

// No file may grow past its first byte: each write fails as on a full disk.
class LimitFiller : public Filler {
 public:
  bool fill() override {
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead of killing us
    if (getrlimit(RLIMIT_FSIZE, &saved_) != 0) return false;
    rlimit tight = saved_;
    tight.rlim_cur = 0;
    return setrlimit(RLIMIT_FSIZE, &tight) == 0;
  }
  bool release() override { return setrlimit(RLIMIT_FSIZE, &saved_) == 0; }

 private:
  rlimit saved_{};
};

// Child exit codes: 0 when every step behaved; each other code names the step that did not.
// The last frame played goes into `fd`.
int playThroughAFullDisk(const fs::path& dir, Filler& filler, int fd) {
  auto store = PrefStore::open(dir).store;
  Harness h(store.get());
  auto* player = h.scene().create("player")->add<Player>();
  h.frames(20);
  if (store->saveFailing() || store->pendingCount() != 0) return 10;

  if (!filler.fill()) return 11;
  log().clear();
  // Longer than two retry periods, so the store tries the full disk again and again.
  h.frames(3 * PrefStore::kRetryEveryCommits);
  if (!store->saveFailing()) return 12;
  if (log().count("cannot save preferences") != 1 || log().lines().size() != 1) return 13;
  const int frame = player->n;
  if (store->getInt("frame") != frame || store->getInt64Text("coins") != 1000 + 7 * int64_t{frame}) return 14;

  if (!filler.release()) return 15;
  for (int i = 0; i <= PrefStore::kRetryEveryCommits && store->saveFailing(); ++i) h.frames(1);
  if (store->saveFailing()) return 16;
  if (!log().contains("saved to")) return 17;
  h.frames(5);
  if (!store->flush()) return 18;
  return write(fd, &player->n, sizeof player->n) == sizeof player->n ? 0 : 19;
}

// Mounts a small tmpfs on the folder for the test's length; false where mounting is not allowed.
class SmallTmpfs {
 public:
  explicit SmallTmpfs(const fs::path& dir) : dir_(dir) {
    mounted_ = mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=2m") == 0;
  }
  ~SmallTmpfs() {
    if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }

 private:
  fs::path dir_;
  bool mounted_ = false;
};

TEST(PrefsFullDisk, PlayGoesOnInMemoryWithOneMessageAndEverythingIsSavedOnceThereIsRoom) {
  TempDir dir("full-disk");
  const fs::path storeDir = dir.path() / "store";
  fs::create_directories(storeDir);
  SmallTmpfs tmpfs(storeDir);
  RecordProperty("filler", tmpfs.mounted() ? "tmpfs" : "file-size limit");

  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    BallastFiller ballast(storeDir / "ballast");
    LimitFiller limit;
    _exit(playThroughAFullDisk(storeDir, tmpfs.mounted() ? static_cast<Filler&>(ballast) : limit, fds[1]));
  }
  ASSERT_GT(pid, 0);
  close(fds[1]);
  int played = -1;
  const bool told = read(fds[0], &played, sizeof played) == sizeof played;
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "the player died of signal " << WTERMSIG(status);
  ASSERT_EQ(WEXITSTATUS(status), 0) << "see playThroughAFullDisk for the step that failed";
  ASSERT_TRUE(told);

  // A relaunch finds the last frame whole, and every frame's entry, including those played while full.
  log().clear();
  auto s = PrefStore::open(storeDir).store;
  EXPECT_TRUE(log().lines().empty()) << log().lines().front().text;
  const int frame = s->getInt("frame");
  EXPECT_EQ(frame, played) << "the last frame played is the one saved";
  EXPECT_GT(frame, 20 + 3 * PrefStore::kRetryEveryCommits);
  EXPECT_EQ(s->getInt64Text("coins"), 1000 + 7 * int64_t{frame});
  EXPECT_EQ(s->getString("last"), "frame " + std::to_string(frame));
  for (int f = 1; f <= frame; ++f)
    ASSERT_EQ(s->getString("seen" + std::to_string(f)), std::string(512, 'a' + f % 26)) << f;
  EXPECT_FALSE(s->hasKey("seen" + std::to_string(frame + 1)));
}

}  // namespace
