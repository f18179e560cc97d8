#pragma once
// The picture keys of the game (data/pictures.json): each names a game-icons icon and its colour.
// Shared with the build-time picture generator, so it depends on nothing but the standard
// library and nlohmann-json.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/data/Loaded.h"

namespace game {

struct Picture {
  std::string icon;   // name in the game-icons set
  std::string color;  // "#rrggbb"
};

class PictureSet {
 public:
  // Far more than the game draws; a longer file is a mistake, refused before any entry is read.
  static constexpr size_t kMaxPictures = 4096;

  // Never throws: a missing file, bad JSON or a bad entry gives an error naming the file,
  // the key and the field.
  static Loaded<PictureSet> load(const std::filesystem::path& file);
  // Text already in memory; `source` names it in the messages.
  static Loaded<PictureSet> parse(std::string_view text, const std::string& source);

  const Picture* find(std::string_view key) const;
  bool has(std::string_view key) const { return find(key) != nullptr; }
  const std::map<std::string, Picture, std::less<>>& pictures() const { return pictures_; }
  // The file it was read from, as given, for messages that point at it.
  const std::string& source() const { return source_; }

 private:
  static Loaded<PictureSet> read(const Loaded<nlohmann::json>& json, const std::string& name);

  std::map<std::string, Picture, std::less<>> pictures_;
  std::string source_;
};

}  // namespace game
