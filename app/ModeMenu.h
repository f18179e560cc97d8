#pragma once
// The mode menu: a window over the board screen listing the game, the arena and the toy scenes.
// Reached by the board toolbar's "OpenModes" button; every other scene comes back to it.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace app {

struct ModeMenuEntry {
  std::string name;     // the script's `mode NAME`, and the button's name
  std::string title;    // what the player reads
  std::string picture;  // key of data/pictures.json
  std::function<void()> open;
};

// Builds the window, hidden, in the board screen's window style; returns it.
engine::GameObject* buildModeMenu(engine::GameObject& canvas, const std::vector<ModeMenuEntry>& entries);

}  // namespace app
