/*
 * Turns a mode name into a function that fills a scene, and lets the built scenes switch to one
 * another. The kModes table feeds the list of names, the name check and the menu, while builder()
 * picks the matching layout code by name. load() checks the name, takes the builder and hands it
 * to the scene. The menu's entries and the menu callbacks of the other scenes call load() again,
 * so control circles through this class.
 */
#include "app/Modes.h"

#include "app/Game.h"
#include "app/ModeMenu.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/layout/ArenaLayout.h"
#include "game/layout/PlayingField.h"
#include "game/layout/ToysLayout.h"

namespace app {

namespace {

struct Entry {
  const char* name;
  const char* title;
  const char* picture;
};
// The order here is the order of names() and of the menu rows. A name needs its own branch in
// builder() too: without one it would pass check(), and load() would hand the scene an empty
// function.
constexpr Entry kModes[] = {
    {"game", "Merge board", "board"},
    {"arena", "Arena", "arena"},
    {"stunt", "Stunt course", "stunt"},
    {"steering", "Steering course", "steering"},
    {"runner", "Lane runner", "runner"},
    {"roam", "Free roam", "roam"},
    {"target", "Target", "target"},
};

}  // namespace

// The data is copied once into shared storage, so builders and callbacks that outlive the caller's
// GameSources still have it, and copying a Modes copies just a pointer and a flag.
Modes::Modes(const GameSources& data, bool touchScreen)
    : data_(std::make_shared<const GameSources>(data)), touchScreen_(touchScreen) {}

const std::vector<std::string>& Modes::names() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> v;
    for (const Entry& e : kModes) v.emplace_back(e.name);
    return v;
  }();
  return list;
}

std::string Modes::namesText() {
  std::string out;
  for (const std::string& n : names()) out += (out.empty() ? "" : ", ") + n;
  return out;
}

std::string Modes::check(const std::string& name) {
  for (const std::string& n : names())
    if (n == name) return {};
  return "unknown mode \"" + name + "\" (known: " + namesText() + ")";
}

std::function<void(engine::Scene&)> Modes::builder(const std::string& name, bool menuOpen) const {
  // The builders hold the data and a copy of this set, so a scene can switch on its own.
  Modes self = *this;
  if (name == "game")
    return [self, menuOpen](engine::Scene& s) {
      // The field wants its callback before the menu can exist, because the menu is built on the
      // field's own canvas. This shared cell bridges the two: it is null until buildModeMenu's
      // result is stored, and the callback does nothing until then.
      auto menu = std::make_shared<engine::GameObject*>(nullptr);
      game::PlayingFieldOptions options;
      options.onOpenModes = [menu] {
        if (*menu) (*menu)->setActive(true);
      };
      game::PlayingField field = game::buildPlayingField(s, self.data_->field, options);
      std::vector<ModeMenuEntry> entries;
      for (const Entry& e : kModes) {
        std::string n = e.name;
        // n is captured by value because it ends with this loop pass; s is captured by reference,
        // so the scene object must outlive its buttons.
        entries.push_back({n, e.title, e.picture, [self, &s, n] { self.load(s, n); }});
      }
      *menu = buildModeMenu(*field.canvas, entries);
      if (menuOpen) (*menu)->setActive(true);
    };
  if (name == "arena")
    return [self](engine::Scene& s) {
      game::layout::ArenaOptions options;
      options.onMenu = [self, &s] { self.load(s, "game", true); };
      options.touchScreen = self.touchScreen_;
      game::layout::buildArena(s, self.data_->arena, self.data_->models, options);
    };
  // The toys: each comes back to the menu over the board.
  game::layout::ToyOptions toy;
  toy.touchScreen = touchScreen_;
  // Adapts a toy's three-argument build function to the one-argument form that builder() returns.
  // The menu callback is added on a copy of the options, since it needs the scene, which is known
  // only when the builder runs.
  auto toyScene = [self, toy](auto build) {
    return [self, toy, build](engine::Scene& s) {
      game::layout::ToyOptions o = toy;
      o.onMenu = [self, &s] { self.load(s, "game", true); };
      build(s, *self.data_, o);
    };
  };
  using game::layout::ToyOptions;
  if (name == "stunt")
    return toyScene([](engine::Scene& s, const GameSources& d, const ToyOptions& o) {
      game::layout::buildStunt(s, d.toys.stunt, d.models, o);
    });
  if (name == "steering")
    return toyScene([](engine::Scene& s, const GameSources& d, const ToyOptions& o) {
      game::layout::buildSteering(s, d.toys.steering, d.models, o);
    });
  if (name == "runner")
    return toyScene([](engine::Scene& s, const GameSources& d, const ToyOptions& o) {
      game::layout::buildRunner(s, d.toys.runner, d.models, o);
    });
  if (name == "roam")
    return toyScene([](engine::Scene& s, const GameSources& d, const ToyOptions& o) {
      game::layout::buildFreeRoam(s, d.toys.freeRoam, d.models, o);
    });
  if (name == "target")
    return toyScene([](engine::Scene& s, const GameSources& d, const ToyOptions& o) {
      game::layout::buildTarget(s, d.toys.target, d.models, o);
    });
  return {};
}

std::string Modes::load(engine::Scene& scene, const std::string& name, bool menuOpen) const {
  // The check comes first because builder() answers an unknown name with an empty function, which
  // must not reach the scene.
  if (std::string why = check(name); !why.empty()) return why;
  auto build = builder(name, menuOpen);
  scene.load(std::move(build));
  return {};
}

}  // namespace app
