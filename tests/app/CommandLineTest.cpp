// The executable itself: exit statuses and messages, as a player or a CI job sees them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <vector>

#include "RefusedArguments.h"
#include "support/TempDir.h"

namespace {

// Runs the built game through a shell and checks the exit status together with stdout and stderr
// merged into one string. In these tests status 0 is a run that went well, 1 a script expectation
// that failed, and 2 a script, argument, folder or display that the game refused. The tests hand
// over temporary folders with --data-dir, and some look there afterwards for prefs.db to tell
// whether the run got as far as storing anything.
struct Result {
  int status;
  std::string output;  // stdout and stderr together
};

// `env` comes before the command, as `env` takes it.
Result runGame(const std::string& args, const std::string& env = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy") {
  // Both strings reach the shell as they stand, so callers put single quotes round paths, and a
  // path must not hold a single quote itself. popen reads stdout only, hence the 2>&1.
  std::string cmd = "env " + env + " '" + CHESTFALL_BINARY + "' " + args + " 2>&1";
  // A failed popen returns this -1, which equals no real exit status, since those run from 0 to
  // 255.
  Result r{-1, {}};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
  int st = pclose(p);
  // pclose gives a wait status, not the exit code: on Linux an exit with 2 arrives as 512, and
  // WEXITSTATUS turns it back into 2.
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

std::string writeScript(const testing_support::TempDir& dir, const std::string& text) {
  std::string path = dir.file("run.script");
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the game opens it.
  std::ofstream(path) << text;
  return path;
}

TEST(CommandLine, ScriptOutcomesGiveTheirStatusAndSayWhy) {
  struct Case {
    const char* name;
    const char* script;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {"passes", "chest Weapon\nframes 3\nexpect-pref Slot0 0\n", 0, "\"Slot0\": 0"},
      {"a wrong line", "frames 1\nfly away\n", 2, "run.script:2: unknown command \"fly\""},
      {"a line the game cannot carry out", "tap Canvas/Nowhere\n", 2, "run.script:1: no object at Canvas/Nowhere"},
      {"a failed expectation", "expect-pref Slot0 3\ndump\n", 1,
       "run.script:1: store key Slot0: expected \"3\", found \"(no such key)\""},
  };
  for (const Case& c : cases) {
    // A new folder for each case: the Slot0 stored by the first case must not be there when the
    // last one expects "(no such key)".
    testing_support::TempDir dir("cli");
    std::string script = writeScript(dir, std::string(c.script) + (c.status == 0 ? "dump\n" : ""));
    Result r = runGame("--headless --data-dir '" + dir.path().string() + "' --script '" + script + "'");
    EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.name << "\n" << r.output;
  }
}

TEST(CommandLine, BadArgumentsAndBadFoldersStopBeforeAnythingIsWritten) {
  testing_support::TempDir dir("cli");
  std::string file = dir.file("not-a-folder");
  std::ofstream(file) << "x";
  struct Case {
    std::string args;
    const char* says;
  };
  // Every command line the parser refuses, then what only the running game can find wrong.
  std::vector<Case> cases;
  for (const auto& refused : testing_support::refusedArguments()) {
    std::string args = "--data-dir '" + dir.path().string() + "'";
    for (const std::string& a : refused.args) args += " '" + a + "'";
    // A refused --data-dir value must not be taken for the folder under test.
    if (refused.args.front() == "--data-dir") args = "'" + refused.args[0] + "' '" + refused.args[1] + "'";
    cases.push_back({args, refused.fragment});
  }
  cases.push_back({"--headless --script '" + dir.file("missing.script") + "'", "cannot read the script file"});
  cases.push_back({"--headless --seconds 1 --data-dir '" + file + "'", "not-a-folder"});
  for (const Case& c : cases) {
    Result r = runGame(c.args);
    EXPECT_EQ(r.status, 2) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
  }
  // One check serves all the cases that were given this folder, since a single run that opened its
  // store there would leave the file behind.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.db"));
}

TEST(CommandLine, HeadlessRunPrintsTheStoreAndTheBoard) {
  testing_support::TempDir dir("cli");
  Result r = runGame("--headless --seconds 1 --seed 5 --data-dir '" + dir.path().string() + "'");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("\"store\""), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\"slot\": \"Slot19\""), std::string::npos) << r.output;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.db"));
}

}  // namespace

// With no display SDL would open its window on the off-screen driver, where nobody sees it.
TEST(CommandLine, NoDisplayRefusesToPlayUnseenAndPointsToHeadless) {
  testing_support::TempDir dir("nodisplay");
  // -u takes the variables out of the inherited environment, so a desktop session or a CI setting
  // cannot supply a display or choose the video driver.
  Result r = runGame("--data-dir '" + dir.path().string() + "'",
                     "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy");
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_NE(r.output.find("no display to show a window on"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.db")) << "nothing is written";
}
