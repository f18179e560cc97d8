/*
 * Writes a picture list and a catalogue into a temporary directory, loads them with
 * loadDesignerData and checks the weapons or the error text. Fixture holds both documents as JSON
 * that starts out valid; a fault case spoils them in memory, and load() then writes both files and
 * reads them back. Other tests write the files by hand to leave one missing or malformed. The last
 * one loads the game's own data and checks that its numbers reward merging.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/Catalogue.h"
#include "game/data/DesignerData.h"
#include "support/TempDir.h"

using namespace game;
using nlohmann::json;

namespace {

// Defines just the two keys the valid catalogue names, so a sprite naming another key, such as
// "nope", has no picture.
json validPictures() {
  return {{"gun", {{"icon", "pistol-gun"}, {"color", "#ffffff"}}},
          {"chest", {{"icon", "chest"}, {"color", "#8d6e63"}}}};
}

json validCatalogue() {
  json list = json::array();
  // The loader wants at least 25 entries, so erasing a single one is already a fault. It also
  // wants each id to equal its position, which is why the loop counter serves as the id.
  for (int id = 0; id < 25; ++id)
    list.push_back({{"id", id},
                    {"name", "Item " + std::to_string(id)},
                    {"sprite", "gun"},
                    {"chestSprite", "chest"},
                    {"bgColor", {0.5, 0.25, 1, 1}},
                    {"basePrice", 60},
                    {"baseDamage", 10},
                    {"baseAmmo", 6},
                    {"baseProduction", 2}});
  return {{"weapons", list}};
}

// The temporary stream is destroyed at the end of the statement, so the text is flushed and the
// file closed before a loader opens it.
void write(const std::string& file, const std::string& text) { std::ofstream(file, std::ios::trunc) << text; }

// Input for one load: change pictures or catalogue, then call load(). Neither JSON file is written
// until load() or write() runs, which lets a test begin with both missing.
struct Fixture {
  testing_support::TempDir dir{"designer-data"};
  json pictures = validPictures();
  json catalogue = validCatalogue();
  std::string catalogueFile() const { return dir.file("catalogue.json"); }
  std::string picturesFile() const { return dir.file("pictures.json"); }
  // Rewrites both files on each call, so the loader sees the latest changes. Only the directory is
  // passed on, so the names catalogue.json and pictures.json must stay the ones the loader looks
  // for.
  Loaded<DesignerData> load() {
    write(picturesFile(), pictures.dump(2));
    write(catalogueFile(), catalogue.dump(2));
    return loadDesignerData(dir.path());
  }
};

// Guards the fault tables below: if the unspoilt fixture did not load, their cases could fail for
// a reason other than the one they plant.
TEST(DesignerData, TheFixtureItselfLoads) {
  Fixture f;
  Loaded<DesignerData> r = f.load();
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.data.weapons.size(), 25u);
  const Weapon& w = r.data.weapons[7];
  EXPECT_EQ(w.name, "Item 7");
  EXPECT_EQ(w.sprite, "gun");
  EXPECT_EQ(w.chestSprite, "chest");
  // These channel values are exact in binary floating point, so plain equality needs no tolerance.
  EXPECT_EQ(w.bgColor, (Color{0.5f, 0.25f, 1, 1}));
  EXPECT_EQ(w.basePrice, 60);
  EXPECT_EQ(w.baseDamage, 10);
  EXPECT_EQ(w.baseAmmo, 6);
  EXPECT_EQ(w.baseProduction, 2);
}

TEST(DesignerData, EachFaultIsNamedWithItsFileEntryAndField) {
  // Messages give an entry by position and by id, since the two can differ: setting the id of
  // entry 9 to 8 must yield "entry 9 (id 8)" and name entry 8 as the earlier holder. Where there
  // is no id to show, as when entry 11 is just the number 11, the text reads "id missing".
  struct Case {
    const char* what;
    std::function<void(Fixture&)> spoil;
    std::vector<std::string> says;  // besides the file's name
  } cases[] = {
      {"missing field", [](Fixture& f) { f.catalogue["weapons"][4].erase("baseAmmo"); },
       {"entry 4 (id 4)", "missing field \"baseAmmo\""}},
      {"wrong type", [](Fixture& f) { f.catalogue["weapons"][2]["basePrice"] = "cheap"; },
       {"entry 2 (id 2)", "field \"basePrice\" must be a number, not a string"}},
      {"text where a number is", [](Fixture& f) { f.catalogue["weapons"][3]["name"] = 5; },
       {"entry 3 (id 3)", "field \"name\" must be a string, not a number"}},
      {"empty name", [](Fixture& f) { f.catalogue["weapons"][3]["name"] = ""; },
       {"entry 3 (id 3)", "field \"name\" must not be empty"}},
      {"negative base", [](Fixture& f) { f.catalogue["weapons"][6]["baseProduction"] = -1; },
       {"entry 6 (id 6)", "field \"baseProduction\" is -1, outside 0 to 1e12"}},
      {"huge base", [](Fixture& f) { f.catalogue["weapons"][6]["basePrice"] = 1e300; },
       {"entry 6 (id 6)", "field \"basePrice\" is 1e+300, outside"}},
      {"colour channel out of range", [](Fixture& f) { f.catalogue["weapons"][1]["bgColor"] = {1, 0, 2, 1}; },
       {"entry 1 (id 1)", "field \"bgColor\" channel 2 is 2, outside 0 to 1"}},
      {"colour of three channels", [](Fixture& f) { f.catalogue["weapons"][1]["bgColor"] = {1, 0, 0}; },
       {"entry 1 (id 1)", "field \"bgColor\" must be four numbers"}},
      {"too few entries", [](Fixture& f) { f.catalogue["weapons"].erase(24); },
       {"field \"weapons\" holds 24 entries", "at least 25"}},
      {"a million entries", [](Fixture& f) { f.catalogue["weapons"] = json(std::vector<int>(1000000, 0)); },
       {"field \"weapons\" holds 1000000 entries, at most 10000"}},
      {"duplicate id", [](Fixture& f) { f.catalogue["weapons"][9]["id"] = 8; },
       {"entry 9 (id 8)", "field \"id\": id 8 is taken already by entry 8"}},
      {"id out of order", [](Fixture& f) { f.catalogue["weapons"][9]["id"] = 30; },
       {"entry 9 (id 30)", "field \"id\" must be 9"}},
      {"fractional id", [](Fixture& f) { f.catalogue["weapons"][9]["id"] = 8.5; },
       {"entry 9 (id 8.5)", "field \"id\" is 8.5, not a whole number"}},
      {"no id", [](Fixture& f) { f.catalogue["weapons"][9].erase("id"); },
       {"entry 9 (id missing)", "missing field \"id\""}},
      {"sprite with no picture", [](Fixture& f) { f.catalogue["weapons"][5]["sprite"] = "nope"; },
       {"entry 5 (id 5)", "field \"sprite\" names picture \"nope\"", "pictures.json does not define"}},
      {"chest sprite with no picture", [](Fixture& f) { f.catalogue["weapons"][20]["chestSprite"] = "crate"; },
       {"entry 20 (id 20)", "field \"chestSprite\" names picture \"crate\""}},
      {"misspelt field", [](Fixture& f) { f.catalogue["weapons"][0]["basePrise"] = 1; },
       {"entry 0 (id 0)", "unknown field \"basePrise\""}},
      {"entry not an object", [](Fixture& f) { f.catalogue["weapons"][11] = 11; },
       {"entry 11 (id missing)", "must be an object, not a number"}},
      {"no list", [](Fixture& f) { f.catalogue = json::object(); }, {"missing field \"weapons\""}},
      {"list not an array", [](Fixture& f) { f.catalogue["weapons"] = "all"; },
       {"field \"weapons\" must be an array, not a string"}},
      {"top level not an object", [](Fixture& f) { f.catalogue = json::array(); },
       {"must be an object holding the list \"weapons\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh fixture for each case keeps one fault from leaking into the next.
    Fixture f;
    c.spoil(f);
    Loaded<DesignerData> r = f.load();
    // A failed ASSERT leaves the whole test, so later cases do not run, while the EXPECT checks
    // after it let the loop go on.
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.data.weapons.empty());
    // The message must begin with the catalogue's full path. That holds for an undefined picture
    // too: the blame goes to the entry that names it, not to pictures.json.
    EXPECT_EQ(r.error.rfind(f.catalogueFile() + ": ", 0), 0u) << r.error;
    for (const std::string& s : c.says) EXPECT_NE(r.error.find(s), std::string::npos) << r.error;
  }
}

TEST(DesignerData, FaultsInThePictureList) {
  // Here the catalogue stays valid and only the picture list is spoilt, so each message must begin
  // with the path of pictures.json.
  struct Case {
    const char* what;
    std::function<void(Fixture&)> spoil;
    std::string says;
  } cases[] = {
      {"no icon", [](Fixture& f) { f.pictures["gun"].erase("icon"); }, "picture \"gun\": missing field \"icon\""},
      {"bad colour", [](Fixture& f) { f.pictures["gun"]["color"] = "red"; },
       "picture \"gun\": field \"color\" must be \"#rrggbb\""},
      {"bad key", [](Fixture& f) { f.pictures["Big Gun"] = f.pictures["gun"]; },
       "picture \"Big Gun\": the key may hold only"},
      {"too many pictures",
       [](Fixture& f) {
         // Adds p0 to p4999 to the existing gun and chest, which gives the 5002 in the expected
         // message. The copies are valid pictures, so only their number is at fault.
         for (int i = 0; i < 5000; ++i) f.pictures["p" + std::to_string(i)] = f.pictures["gun"];
       },
       "holds 5002 pictures, at most 4096"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    c.spoil(f);
    Loaded<DesignerData> r = f.load();
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error.rfind(f.picturesFile() + ": ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
  }
}

TEST(DesignerData, MissingOrUnreadableFiles) {
  Fixture f;
  // Both files are missing at this point and the picture list is the one reported, so it is
  // checked before the catalogue.
  Loaded<DesignerData> r = loadDesignerData(f.dir.path());
  EXPECT_EQ(r.error, f.picturesFile() + ": no such file");

  write(f.picturesFile(), f.pictures.dump());
  r = loadDesignerData(f.dir.path());
  EXPECT_EQ(r.error, f.catalogueFile() + ": no such file");

  // A directory can take the catalogue's name because that file has not been written in this test.
  // The path then exists but is no file, which calls for a different message than a missing one.
  std::filesystem::create_directory(f.catalogueFile());
  r = loadDesignerData(f.dir.path());
  EXPECT_EQ(r.error, f.catalogueFile() + ": not a regular file");
}

TEST(DesignerData, BadJsonNamesLineAndColumn) {
  Fixture f;
  write(f.picturesFile(), f.pictures.dump());
  // The second comma is the fault. On the third line of the text, four spaces and the nine
  // characters of {"id": 0, fill columns 1 to 13, so it stands in column 14.
  write(f.catalogueFile(), "{\n  \"weapons\": [\n    {\"id\": 0,, }\n");
  Loaded<DesignerData> r = loadDesignerData(f.dir.path());
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error.rfind(f.catalogueFile() + ": not valid JSON: ", 0), 0u) << r.error;
  EXPECT_NE(r.error.find("line 3, column 14"), std::string::npos) << r.error;
  // The JSON library puts a tag with "json.exception" in front of its messages; it must be
  // stripped from the text shown.
  EXPECT_EQ(r.error.find("json.exception"), std::string::npos) << r.error;

  // An empty file counts as broken JSON, not as an empty catalogue.
  write(f.catalogueFile(), "");
  r = loadDesignerData(f.dir.path());
  EXPECT_NE(r.error.find("not valid JSON"), std::string::npos) << r.error;
}

TEST(DesignerData, TheGamesOwnDataLoads) {
  Loaded<DesignerData> r = loadDesignerData(CHESTFALL_SOURCE_DATA_DIR);
  ASSERT_TRUE(r.ok()) << r.error;
  const std::vector<Weapon>& w = r.data.weapons;
  // The checks below index up to id 24, so a shorter list must stop the test here.
  ASSERT_GE(w.size(), kMinCatalogueEntries);
  // Merging two pieces into one must pay: each tier is dearer and more productive than the one
  // below, within each band.
  auto rises = [&](int from, int to) {
    // Starts one above from, because each id is compared with the one below it: rises(14, 16)
    // compares 15 with 14 and 16 with 15.
    for (int id = from + 1; id <= to; ++id) {
      SCOPED_TRACE("id " + std::to_string(id));
      EXPECT_GT(w[id].basePrice, w[id - 1].basePrice);
      // A merge gives up two pieces for one, so the higher tier must make strictly more than
      // double: against two pieces making 10 each, 20 would only break even.
      EXPECT_GT(w[id].baseProduction, 2 * w[id - 1].baseProduction);
    }
  };
  // Each band is checked on its own, so nothing is asked of the step from one band to the next,
  // such as 12 to 14.
  rises(0, 12);
  rises(14, 16);
  rises(18, 20);
  rises(22, 24);
  // These ids lie between the bands. Ids must equal positions, so the entries cannot be left out
  // and produce nothing instead.
  for (int gap : {13, 17, 21}) EXPECT_EQ(w[gap].baseProduction, 0) << "id " << gap;
}

}  // namespace
