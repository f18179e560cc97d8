/*
 * Loads the shipped toys.json and checks its trap kinds, course and pictures, then spoils the same
 * text one fragment at a time and checks how each error begins. The rows work on the shipped text
 * itself, so their fragments must match its spacing and numbers exactly; an edit to the data file
 * can call for an edit here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/data/ToysData.h"

namespace game {
namespace {

// An unopened file gives an empty string, which is not valid JSON, so the check of the unspoilt
// text stops the fault test.
std::string shippedText() {
  std::ifstream in(std::string(CHESTFALL_SOURCE_DATA_DIR) + "/toys.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ToysData, TheShippedFileLoadsWithEveryTrapKindAndPicture) {
  Loaded<ToysData> r = loadToysData(std::string(CHESTFALL_SOURCE_DATA_DIR) + "/toys.json");
  ASSERT_TRUE(r.ok()) << r.error;
  // A set drops repeats, so its size counts distinct kinds; None is one of the eight.
  std::set<StuntTrap::TrapType> kinds;
  for (const ToysData::Trap& t : r.data.stunt.traps) kinds.insert(t.kind);
  EXPECT_EQ(kinds.size(), 8u) << "the course shows all eight kinds";
  EXPECT_GT(r.data.stunt.endLine, r.data.stunt.start.x);
  std::ifstream in(std::string(CHESTFALL_SOURCE_DATA_DIR) + "/pictures.json");
  // A broken file gives a discarded value, for which contains() returns false, so the lookups
  // below fail instead of throwing.
  nlohmann::json pictures = nlohmann::json::parse(in, nullptr, false);
  for (const ToysData::TargetLevel& l : r.data.target.levels) EXPECT_TRUE(pictures.contains(l.bg)) << l.bg;
}

TEST(ToysData, BadInputNamesTheFileThePathAndTheFault) {
  const std::string good = shippedText();
  ASSERT_TRUE(parseToysData(good, "t.json").ok());
  // The last row gives "ground" an empty list and moves its old entries under the key "old", which
  // keeps the JSON valid and leaves the empty list as the fault.
  struct Row {
    std::string from, to, error;
  } rows[] = {
      {"\"kind\": \"Fan\"", "\"kind\": \"Fun\"",
       "t.json: /stunt/traps/1/kind: expected one of None, Switch, Fall, Fan, Revolving, Domino, Swing, Slide"},
      {"\"deadHeight\": -8", "\"deadHeight\": 5", "t.json: /stunt/start/1: the car must start above deadHeight"},
      {"[[0, 0.01], [0.5, 0.05]", "[[0, 0.01], [0, 0.05]", "t.json: /stunt/fallCurve/1/0: times must rise"},
      {"\"goal\": 210", "\"goal\": 300", "t.json: /steering/goal: the goal lies beyond the course's end"},
      {"\"trackPiece\": 6", "\"trackPiece\": 0", "t.json: /runner/trackPiece: 0 is outside 1 to 32"},
      {"\"offset\": [0, 7, -10]", "\"offset\": [0, 7]", "t.json: /freeRoam/offset: expected an array of 3 numbers"},
      {"\"isBoss\": true", "\"isBoss\": 1", "t.json: /target/levels/2/isBoss: expected true or false"},
      {"\"bg\": \"win\", ", "", "t.json: /target/levels/2: missing \"bg\""},
      {"\"doNotTouch\": true", "\"doNotTouch\": \"yes\"", "t.json: /stunt/traps/6/doNotTouch: expected true or false"},
      {"\"ground\": [", "\"ground\": [] , \"old\": [", "t.json: /stunt/ground: expected at least 1 entries"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.to);
    std::string text = good;
    // Takes the first match, so a path such as /stunt/traps/6 holds the index of the first trap
    // with that fragment.
    const size_t at = text.find(r.from);
    ASSERT_NE(at, std::string::npos) << r.from;
    text.replace(at, r.from.size(), r.to);
    Loaded<ToysData> out = parseToysData(text, "t.json");
    EXPECT_FALSE(out.ok());
    EXPECT_EQ(out.error.substr(0, r.error.size()), r.error) << out.error;
  }
}

}  // namespace
}  // namespace game
