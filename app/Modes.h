#pragma once
// The scenes a player can switch between: the game (the playing field), the arena, and each toy.
// Each is loaded into the one scene, as a reload is: everything goes but the store, so going back to
// the game restores the board from the store.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace app {

struct GameSources;

class Modes {
 public:
  // `touchScreen`: the arena shows its on-screen stick and restart button.
  explicit Modes(const GameSources& data, bool touchScreen = false);

  // The names `mode NAME` takes, in the menu's order: "game", "arena", "stunt", "steering", "runner",
  // "roam", "target".
  static const std::vector<std::string>& names();
  // "game", "arena" (for messages).
  static std::string namesText();
  // Empty when NAME is a scene, else why not.
  static std::string check(const std::string& name);

  // The builder of the scene NAME; `menuOpen` opens the mode menu over the game. Empty when unknown.
  std::function<void(engine::Scene&)> builder(const std::string& name, bool menuOpen = false) const;
  // Loads NAME (at the frame's end during a frame); an error text when NAME is no scene.
  std::string load(engine::Scene& scene, const std::string& name, bool menuOpen = false) const;

 private:
  std::shared_ptr<const GameSources> data_;
  bool touchScreen_ = false;
};

}  // namespace app
