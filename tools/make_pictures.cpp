// Build step: turns data/pictures.json and the game-icons set into one coloured SVG per key.
//   make_pictures PICTURES_JSON ICONS_JSON OUT_DIR STAMP_FILE
// Exits non-zero, naming the key and the icon, when a picture names an icon the set lacks.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "game/data/JsonFile.h"
#include "game/data/PictureSet.h"

namespace fs = std::filesystem;

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "make_pictures: %s\n", message.c_str());
  return 1;
}

// The search goes on behind the inserted text, so a `to` that contains `from` does not loop: "a"
// to "aa" turns "aba" into "aabaa". `from` must not be empty, since an empty string matches
// everywhere.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The icon's entry, following an alias to its parent; null when the set has no such name.
const nlohmann::json* findIcon(const nlohmann::json& set, const std::string& name) {
  // The caller must have checked that "icons" exists, because a const lookup cannot add it. The
  // result points into `set` and lives no longer than it. Only one alias step is followed: an
  // alias whose parent is itself an alias gives null.
  const nlohmann::json& icons = set["icons"];
  if (auto it = icons.find(name); it != icons.end()) return &*it;
  if (auto aliases = set.find("aliases"); aliases != set.end() && aliases->is_object())
    if (auto a = aliases->find(name); a != aliases->end() && a->is_object() && a->contains("parent"))
      if (auto it = icons.find((*a)["parent"].get<std::string>()); it != icons.end()) return &*it;
  return nullptr;
}

// True means that the file holds `text`, whether or not it was written. An unchanged file keeps
// its modification time, so build steps that depend on it need not run again.
bool writeIfChanged(const fs::path& file, const std::string& text) {
  {
    std::ifstream in(file, std::ios::binary);
    if (in) {
      std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (old == text) return true;
    }
  }
  // Written beside the target and then renamed over it, so a reader does not meet a half-written
  // picture and the rename stays within one file system.
  fs::path tmp = file;
  tmp += ".tmp";
  {
    // The enclosing block closes the stream, and so flushes it, before the rename.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!(out << text)) return false;
  }
  std::error_code ec;
  fs::rename(tmp, file, ec);
  return !ec;
}

int run(int argc, char** argv) {
  // Four arguments plus the program's name.
  if (argc != 5) return fail("usage: make_pictures PICTURES_JSON ICONS_JSON OUT_DIR STAMP_FILE");
  const fs::path picturesFile = argv[1], iconsFile = argv[2], outDir = argv[3], stamp = argv[4];

  game::Loaded<game::PictureSet> pictures = game::PictureSet::load(picturesFile);
  if (!pictures.ok()) return fail(pictures.error);

  game::Loaded<nlohmann::json> icons = game::readJsonFile(iconsFile);
  if (!icons.ok()) return fail(icons.error + " (run scripts/setup to fetch the icon set)");
  // findIcon relies on this check.
  if (!icons.data.is_object() || !icons.data.contains("icons") || !icons.data["icons"].is_object())
    return fail(iconsFile.string() + ": has no \"icons\" object");
  // Sizes for the whole set, or 16 without them; an icon's own width and height take precedence
  // below.
  const int width = icons.data.value("width", 16), height = icons.data.value("height", 16);

  std::error_code ec;
  fs::create_directories(outDir, ec);
  if (ec) return fail(outDir.string() + ": cannot create the folder: " + ec.message());

  // Missing icons are counted and the loop goes on, so one run names them all.
  int missing = 0;
  std::set<std::string> written;
  for (const auto& [key, picture] : pictures.data.pictures()) {
    const nlohmann::json* icon = findIcon(icons.data, picture.icon);
    if (!icon || !icon->contains("body") || !(*icon)["body"].is_string()) {
      std::fprintf(stderr, "make_pictures: %s: picture \"%s\": icon \"%s\" is not in %s\n",
                   picturesFile.string().c_str(), key.c_str(), picture.icon.c_str(), iconsFile.string().c_str());
      ++missing;
      continue;
    }
    const std::string w = std::to_string(icon->value("width", width));
    const std::string h = std::to_string(icon->value("height", height));
    // The picture's colour is written in directly, since an SVG file on its own has no surrounding
    // page from which currentColor could take one.
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
                            "\" viewBox=\"0 0 " + w + " " + h + "\">" +
                            replaceAll((*icon)["body"].get<std::string>(), "currentColor", picture.color) +
                            "</svg>\n";
    const fs::path file = outDir / (key + ".svg");
    if (!writeIfChanged(file, svg)) return fail(file.string() + ": cannot write");
    written.insert(file.filename().string());
  }
  // Leaves before the clean-up and the stamp: old pictures stay, and the stamp does not claim a
  // finished run.
  if (missing) return fail(std::to_string(missing) + " picture(s) name icons the set does not have");

  // A key removed from pictures.json must not leave its old picture behind.
  std::vector<fs::path> stale;
  // Paths are gathered first and removed afterwards, so the folder does not change while it is
  // being listed. Files with other extensions are left alone.
  for (const auto& entry : fs::directory_iterator(outDir, ec))
    if (entry.path().extension() == ".svg" && !written.count(entry.path().filename().string()))
      stale.push_back(entry.path());
  for (const fs::path& file : stale) fs::remove(file, ec);

  // Comes last and is rewritten on each successful run, even when no picture changed, so its time
  // marks the step as done.
  std::ofstream(stamp, std::ios::trunc) << written.size() << " pictures\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    // A set of the wrong shape (a width that is text, an alias without a name).
    return fail(std::string("unexpected data: ") + e.what());
  }
}
