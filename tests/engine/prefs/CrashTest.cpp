// Writers that die mid-frame or run out of room: run in a child process, judged from the file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/harness/Harness.h"
#include "engine/prefs/PrefStore.h"
#include "support/TempDir.h"

using namespace engine;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

constexpr int kKeysPerFrame = 50;

// Each frame writes its number under "frame" and under every key of the frame.
struct FrameWriter : Component {
  int n = 0;
  int signalAt = -1;  // this frame tells the parent and hangs before the frame's end
  int fd = -1;
  void Update() override {
    ++n;
    auto& p = scene().prefs();
    p.setInt("frame", n);
    for (int k = 0; k < kKeysPerFrame; ++k) p.setInt("key" + std::to_string(k), n);
    p.setString("seen" + std::to_string(n), "yes");
    if (n == 1 || n == signalAt) {
      if (write(fd, &n, sizeof n) != sizeof n) _exit(3);
    }
    if (n == signalAt) {
      for (;;) pause();
    }
  }
};

// Runs frames in a child until the parent kills it; returns the child's pid. The child writes
// the number of the first frame, and of `signalAt`, into the pipe.
pid_t startWriter(const fs::path& dir, int signalAt, int& readFd) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    auto store = PrefStore::open(dir).store;
    Harness h(store.get());
    auto* w = h.scene().create("writer")->add<FrameWriter>();
    w->signalAt = signalAt;
    w->fd = fds[1];
    for (;;) h.frames(1);
  }
  close(fds[1]);
  readFd = fds[0];
  return pid;
}

int readInt(int fd) {
  int v = -1;
  return read(fd, &v, sizeof v) == sizeof v ? v : -1;
}

void killAndReap(pid_t pid) {
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer died of something else";
}

TEST(PrefsCrash, WriterKilledMidFrameLosesOnlyThatFrame) {
  TempDir dir("killed");
  int fd = -1;
  pid_t pid = startWriter(dir.path(), 5, fd);
  ASSERT_GT(pid, 0);
  ASSERT_EQ(readInt(fd), 1);
  ASSERT_EQ(readInt(fd), 5);
  killAndReap(pid);
  close(fd);

  log().clear();
  auto s = PrefStore::open(dir.path()).store;
  EXPECT_TRUE(log().lines().empty()) << log().lines().front().text;
  EXPECT_EQ(s->getInt("frame"), 4);
  for (int f = 1; f <= 4; ++f) EXPECT_EQ(s->getString("seen" + std::to_string(f)), "yes") << f;
  EXPECT_FALSE(s->hasKey("seen5"));
  EXPECT_EQ(s->getInt("key0"), 4);
}

TEST(PrefsCrash, WriterKilledAtAnyMomentLeavesWholeFrames) {
  for (int delayMs : {0, 2, 5, 11, 23, 47}) {
    SCOPED_TRACE(delayMs);
    TempDir dir("killed-any");
    int fd = -1;
    pid_t pid = startWriter(dir.path(), -1, fd);
    ASSERT_GT(pid, 0);
    ASSERT_EQ(readInt(fd), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    killAndReap(pid);
    close(fd);

    log().clear();
    auto s = PrefStore::open(dir.path()).store;
    EXPECT_TRUE(log().lines().empty()) << log().lines().front().text;
    int frame = s->getInt("frame");
    for (int k = 0; k < kKeysPerFrame; ++k) ASSERT_EQ(s->getInt("key" + std::to_string(k)), frame) << k;
    for (int f = 1; f <= frame; ++f) ASSERT_TRUE(s->hasKey("seen" + std::to_string(f))) << f;
    EXPECT_FALSE(s->hasKey("seen" + std::to_string(frame + 1)));
  }
}

// Child exit codes: 0 when every step behaved.
int fullDiskChild(const fs::path& dir) {
  auto store = PrefStore::open(dir).store;
  store->setString("small", "kept");
  if (!store->flush()) return 10;
  signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead of killing us
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  rlimit tight = limit;
  tight.rlim_cur = 64 * 1024;
  if (setrlimit(RLIMIT_FSIZE, &tight) != 0) return 11;
  log().clear();
  store->setString("big", std::string(256 * 1024, 'b'));
  for (int i = 0; i < 50; ++i) store->commit();
  if (!store->saveFailing()) return 12;
  if (log().count("cannot save preferences") != 1 || log().lines().size() != 1) return 13;
  if (store->getString("big").size() != 256 * 1024) return 14;
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 15;
  if (!store->flush()) return 16;
  return 0;
}

TEST(PrefsCrash, FullDiskKeepsValuesInMemoryAndSavesWhenThereIsRoom) {
  TempDir dir("full");
  pid_t pid = fork();
  if (pid == 0) _exit(fullDiskChild(dir.path()));
  ASSERT_GT(pid, 0);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "the child died";
  ASSERT_EQ(WEXITSTATUS(status), 0) << "see fullDiskChild for the step that failed";
  auto s = PrefStore::open(dir.path()).store;
  EXPECT_EQ(s->getString("small"), "kept");
  EXPECT_EQ(s->getString("big"), std::string(256 * 1024, 'b'));
}

}  // namespace
