/*
 * Checks how resolveDataDir turns a program name, an optional explicit path and the environment
 * into a folder that exists and can be written. A result tests true when the folder is usable;
 * otherwise its error text says why, and the tests look for fragments of that text. Both the
 * environment and the working directory belong to the whole process, so every change here is
 * undone before the next case depends on it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/prefs/DataDir.h"
#include "support/TempDir.h"

using namespace engine;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

// Sets (or, with nullopt, clears) an environment variable for the length of a scope.
class EnvVar {
 public:
  // The old value is copied into a string before setenv runs, because the pointer from getenv may
  // no longer hold after the environment changes. The name is kept as a bare pointer and must
  // outlive the object; the callers pass literals.
  EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~EnvVar() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  // Empty means the variable was not set at all, which the destructor restores with unsetenv; a
  // variable set to "" comes back as "".
  std::optional<std::string> old_;
};

TEST(DataDir, RefusesPathsThatAreNotUsableFolders) {
  TempDir tmp("datadir");
  // One regular file serves two cases: named itself it is no folder, and used as a parent it makes
  // creating "below" fail.
  fs::path plain = tmp.path() / "plain";
  std::ofstream(plain) << "x";
  struct Case {
    std::string path;
    std::string why;  // a fragment of the message
  } cases[] = {
      {plain.string(), "is not a folder"},
      {(plain / "below").string(), "Not a directory"},
      {"/proc/self/chestfall-data", "cannot create"},
      {"/proc", "is not writable"},
      {"", "needs a folder name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    DataDir d = resolveDataDir("app", c.path);
    EXPECT_FALSE(d);
    EXPECT_NE(d.error.find(c.why), std::string::npos) << d.error;
    // An empty override is refused rather than taken as no override, and it leaves no path to
    // quote in the message.
    if (!c.path.empty()) {
      EXPECT_NE(d.error.find("\"" + c.path + "\""), std::string::npos) << d.error;
    }
  }
}

TEST(DataDir, OverrideIsCreatedAndMadeAbsolute) {
  TempDir tmp("datadir");
  fs::path nested = tmp.path() / "a" / "b";
  DataDir d = resolveDataDir("app", nested.string());
  ASSERT_TRUE(d) << d.error;
  EXPECT_EQ(d.path, nested);
  EXPECT_TRUE(fs::is_directory(nested));
  EXPECT_TRUE(fs::is_empty(nested)) << "the write probe is cleaned up";

  fs::path cwd = fs::current_path();
  fs::current_path(tmp.path());
  DataDir rel = resolveDataDir("app", "relative");
  // Restored before the assertion, since a failing ASSERT returns at once and would leave later
  // tests running inside the temporary folder.
  fs::current_path(cwd);
  ASSERT_TRUE(rel) << rel.error;
  EXPECT_EQ(rel.path, tmp.path() / "relative");
}

TEST(DataDir, DefaultFollowsXdgThenHome) {
  TempDir tmp("datadir");
  std::string home = (tmp.path() / "home").string();
  std::string xdg = (tmp.path() / "xdg").string();
  struct Case {
    std::optional<std::string> xdg, home;
    std::string expect;  // empty: refused
  } cases[] = {
      {xdg, home, xdg + "/tile-game"},
      {"relative/xdg", home, home + "/.local/share/tile-game"},  // a relative XDG path is to be ignored
      {std::nullopt, home, home + "/.local/share/tile-game"},
      {std::nullopt, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expect);
    // Both variables are set anew in each round and put back at its end, so the case with neither
    // set does not see the values of the one before.
    EnvVar x("XDG_DATA_HOME", c.xdg);
    EnvVar h("HOME", c.home);
    DataDir d = resolveDataDir("tile-game");
    if (c.expect.empty()) {
      EXPECT_FALSE(d);
      EXPECT_NE(d.error.find("--data-dir"), std::string::npos) << d.error;
    } else {
      ASSERT_TRUE(d) << d.error;
      EXPECT_EQ(d.path, fs::path(c.expect));
      EXPECT_TRUE(fs::is_directory(d.path));
    }
  }
  // The name becomes one folder, never a path out of the user's folder.
  EnvVar h("HOME", home);
  // HOME is valid here, so a refusal comes from the name and not from the lack of a place to put
  // it.
  for (const char* bad : {"", ".", "..", "../escape", "a/b"}) {
    SCOPED_TRACE(bad);
    DataDir d = resolveDataDir(bad);
    EXPECT_FALSE(d);
    EXPECT_NE(d.error.find("no plain folder name"), std::string::npos) << d.error;
  }
}

}  // namespace
