#pragma once
// Everything the designer supplies in data/, read and checked before the game builds a scene.
#include <filesystem>
#include <vector>

#include "game/board/Weapon.h"
#include "game/data/Loaded.h"
#include "game/data/PictureSet.h"

namespace game {

struct DesignerData {
  PictureSet pictures;          // pictures.json
  std::vector<Weapon> weapons;  // catalogue.json, indexed by weapon id
};

// Never throws. On error (the first fault, naming the file, the entry and the field) the caller
// prints the message and stops (exit status 2) before anything is written.
Loaded<DesignerData> loadDesignerData(const std::filesystem::path& dataDir);

}  // namespace game
