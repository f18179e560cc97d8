// A data folder the game cannot write is refused at start; a read-only store file in a writable
// folder still yields its values while the game plays on in memory. Root ignores permission bits,
// so as root the game runs as an unprivileged user.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>

#include "engine/prefs/PrefStore.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
constexpr uid_t kNobody = 65534;

struct Result {
  int status = -1;
  std::string output;
};

Result runUnprivileged(const std::string& args) {
  std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ";
  if (geteuid() == 0) cmd += "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  cmd += std::string("'") + CHESTFALL_BINARY + "' " + args + " 2>&1";
  Result r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// Hands the folder and what it holds to the user the game runs as.
void giveAway(const fs::path& dir) {
  if (geteuid() != 0) return;
  ASSERT_EQ(chown(dir.c_str(), kNobody, kNobody), 0);
  for (const auto& e : fs::directory_iterator(dir)) ASSERT_EQ(chown(e.path().c_str(), kNobody, kNobody), 0);
}

TEST(ReadOnlyData, AFolderIsRefusedAtStartAndAFileIsReadWhileSavesWait) {
  using fs::perms;
  struct Case {
    const char* name;
    bool folderReadOnly;
    int status;
    const char* says;
  } cases[] = {
      {"read-only folder", true, 2, "is not writable"},
      {"read-only file", false, 0, "the file is read-only"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir("readonly-data");
    fs::path store = dir.path() / engine::PrefStore::kFileName;
    engine::PrefStore(store).setInt("BEST_WEAPON", 9);
    std::ofstream(dir.path() / "run.script") << "expect-pref BEST_WEAPON 9\nwait 6\nexpect-pref BEST_WEAPON 9\n";
    giveAway(dir.path());
    fs::permissions(store, perms::owner_read | perms::group_read | perms::others_read);
    fs::permissions(dir.path(), c.folderReadOnly ? perms::owner_read | perms::owner_exec | perms::others_read |
                                                       perms::others_exec
                                                 : perms::owner_all | perms::others_read | perms::others_exec);
    std::string before = std::to_string(fs::file_size(store));
    Result r = runUnprivileged("--headless --data-dir '" + dir.path().string() + "' --script '" +
                               (dir.path() / "run.script").string() + "'");
    EXPECT_EQ(r.status, c.status) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    EXPECT_EQ(std::to_string(fs::file_size(store)), before) << "the store file is left as it was";
  }
}

}  // namespace
