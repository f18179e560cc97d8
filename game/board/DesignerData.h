#pragma once
// Everything the designer supplies in data/, read and checked before the game builds a scene.
#include <filesystem>
#include <string>
#include <vector>

#include "game/board/PictureSet.h"
#include "game/board/Weapon.h"

namespace game {

struct DesignerData {
  PictureSet pictures;          // pictures.json
  std::vector<Weapon> weapons;  // catalogue.json, indexed by weapon id
};

struct DesignerDataResult {
  DesignerData data;
  std::string error;  // the first fault, naming the file, the entry and the field; empty when fine
  bool ok() const { return error.empty(); }
};

// Never throws. On error the caller prints the message and stops (exit status 2) before
// anything is written.
DesignerDataResult loadDesignerData(const std::filesystem::path& dataDir);

}  // namespace game
