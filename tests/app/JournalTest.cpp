#include "app/Journal.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Session.h"
#include "support/TempDir.h"

namespace app {
namespace {

std::vector<nlohmann::json> lines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

// A store that reads the journal when it is asked to commit: what a kill at that moment would leave.
struct Peeking : engine::MemoryPreferences {
  std::filesystem::path journal;
  std::vector<size_t> linesAtCommit;
  void commit() override { linesAtCommit.push_back(lines(journal).size()); }
};

TEST(FrameJournal, EachFramesWritesReachTheFileBeforeTheirCommit) {
  testing_support::TempDir dir("journal");
  const auto file = dir.path() / "j.jsonl";
  Peeking store;
  store.journal = file;
  JournalPrefs j(file);
  ASSERT_EQ(j.error(), "");
  j.setTarget(&store);

  j.setInt("A", 1);
  j.setString("B", "x");
  j.setInt("A", 2);  // the last write of a frame is what the frame leaves
  j.commit();
  j.commit();  // a frame without writes adds no line
  j.setString("B", "y \"quoted\"\n");
  j.commit();

  EXPECT_EQ(store.linesAtCommit, (std::vector<size_t>{1, 1, 2}));
  auto got = lines(file);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], nlohmann::json::parse(R"({"frame":1,"w":{"A":2,"B":"x"}})"));
  EXPECT_EQ(got[1], nlohmann::json::parse(R"({"frame":3,"w":{"B":"y \"quoted\"\n"}})"));
  // Reads and writes pass through to the store.
  EXPECT_EQ(j.getInt("A"), 2);
  EXPECT_EQ(store.getString("B"), "y \"quoted\"\n");
}

TEST(FrameJournal, ASessionJournalsItsFramesAndWhatAQuitOrARelaunchSaves) {
  testing_support::TempDir dir("journal-session");
  const auto file = dir.path() / "j.jsonl";
  GameHooks hooks;
  hooks.build = [](engine::Scene& s) { s.create("Root"); };
  {
    Session session(hooks, dir.path(), 1, std::nullopt, file);
    ASSERT_EQ(session.storeError(), "");
    session.setPrefInt("N", 1);
    session.frames(1);
    session.setPrefInt("N", 2);
    EXPECT_EQ(session.restart(), "");  // saved by the relaunch, outside any frame
    session.setPrefText("T", "last");
  }  // and this by the quit
  auto got = lines(file);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0]["w"], nlohmann::json::parse(R"({"N":1})"));
  EXPECT_EQ(got[1]["w"], nlohmann::json::parse(R"({"N":2})"));
  EXPECT_EQ(got[2]["w"], nlohmann::json::parse(R"({"T":"last"})"));

  Session again(hooks, dir.path(), 1);
  std::string n, t;
  ASSERT_TRUE(again.readPref("N", n));
  ASSERT_TRUE(again.readPref("T", t));
  EXPECT_EQ(n + t, "2last");
}

TEST(FrameJournal, AJournalThatCannotBeOpenedIsNamedAndPlayGoesOn) {
  testing_support::TempDir dir("journal-bad");
  GameHooks hooks;
  hooks.build = [](engine::Scene& s) { s.create("Root"); };
  Session session(hooks, dir.path(), 1, std::nullopt, dir.path() / "no" / "such" / "j.jsonl");
  EXPECT_NE(session.storeError().find("cannot open the journal"), std::string::npos) << session.storeError();
  EXPECT_NE(session.storeError().find("no/such/j.jsonl"), std::string::npos);
  session.setPrefInt("N", 5);
  session.frames(1);
  std::string n;
  ASSERT_TRUE(session.readPref("N", n));
  EXPECT_EQ(n, "5");
}

}  // namespace
}  // namespace app
