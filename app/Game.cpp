/*
 * Loads the game's data, describes its state as JSON, and runs it in a window for a player or the
 * bot. loadGameData supplies what the rest needs; gameHooks wraps the scene's actions and queries
 * as functions, so a host can drive the game by name and path. playInWindow sets up saving, the
 * scene and the window settings, then either hands over to the ordinary window loop or plays the
 * bot through a loop of its own and prints figures on the way. The counting helpers in the middle
 * serve those figures.
 */
#include "app/Game.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/resource.h>
#include <nlohmann/json.hpp>

#include "app/Modes.h"
#include "app/Bot.h"
#include "app/BusyRun.h"
#include "app/Window.h"
#include "app/WindowBot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/arena/FT_Manager.h"
#include "game/arena/FT_Player.h"
#include "game/board/ItemSlot.h"
#include "game/board/BoardSounds.h"
#include "game/run/RunSounds.h"
#include "game/board/MergeManager.h"
#include "game/board/MergeWeapon.h"
#include "game/board/WeaponSpawner.h"
#include "game/economy/SaveKeys.h"
#include "game/layout/Palette.h"
#include "game/publisher/Vantiro.h"
#include "game/run/ChestSpawn.h"
#include "game/run/GameManagerShooter.h"
#include "game/run/PlayerController.h"
#include "game/zombies/ZombiCommon.h"
#include "game/settings/SettingsPanel.h"

namespace app {

// An empty dir selects the data folder fixed at build time. The parts load in turn, and the first
// that fails ends the load with its own error, so a GameData that is not failed has all of them.
GameData loadGameData(const std::filesystem::path& dir) {
  const std::filesystem::path folder = dir.empty() ? std::filesystem::path(CHESTFALL_SOURCE_DATA_DIR) : dir;
  game::Loaded<game::PlayingFieldData> field = game::loadPlayingFieldData(folder);
  if (!field.ok()) return GameData::failed(field.error);
  game::Loaded<game::ArenaData> arena = game::loadArenaData(folder / "arena.json");
  if (!arena.ok()) return GameData::failed(arena.error);
  game::Loaded<game::ToysData> toys = game::loadToysData(folder / "toys.json");
  if (!toys.ok()) return GameData::failed(toys.error);
  // The playing field read and checked the model library already (the run draws with it); the arena
  // and the toys share it rather than reading the folder twice.
  engine::ModelLibrary models = *field.data.models;
  // The models are taken from field.data above because it is moved from here.
  return GameData::of({std::move(field.data), std::move(arena.data), std::move(models), std::move(toys.data)});
}

// Clock ticks since the epoch, so separate starts normally get different seeds.
uint64_t defaultSeed() {
  return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// Without a board the array is empty, and null slots are left out. A slot without a piece has a
// null id and no "unpacked" key. Bot::endOfRun looks for "run" and its "kills" in its host's dump,
// so those names are relied on elsewhere.
std::string describeBoard(engine::Scene& scene) {
  nlohmann::ordered_json slots = nlohmann::ordered_json::array();
  if (game::MergeManager* board = game::MergeManager::_instance) {
    for (const auto& ref : board->itemSlots) {
      game::ItemSlot* slot = ref.get();
      if (!slot) continue;
      nlohmann::ordered_json s;
      s["slot"] = slot->gameObject().name();
      s["open"] = slot->gameObject().activeSelf();
      engine::GameObject* item = slot->item();
      game::MergeWeapon* piece = item ? item->get<game::MergeWeapon>() : nullptr;
      if (piece) {
        s["id"] = piece->id;
        s["unpacked"] = piece->isUnpacked;
      } else {
        s["id"] = nullptr;
      }
      slots.push_back(std::move(s));
    }
  }
  nlohmann::ordered_json out;
  out["board"] = std::move(slots);
  out["run"] = describeRun(scene);
  if (game::FT_Manager* arena = game::FT_Manager::myslf) {
    nlohmann::ordered_json a;
    a["score"] = arena->currentScore;
    a["enemies"] = arena->enemyCount;
    a["gameOver"] = arena->gameOver;
    if (auto* hero = scene.findObjectOfType<game::FT_Player>(true)) a["heroLife"] = hero->playerLife;
    out["arena"] = std::move(a);
  }
  out["frame"] = scene.frameCount();
  // What lives now, so a soak can tell a leak in the scene from a steady state.
  out["live"] = {{"objects", scene.objectCount()}, {"tweens", scene.system<engine::Tweens>().count()}};
  return out.dump();
}

// The saved values default to 0 when missing, but the hero's keys are absent altogether when the
// scene has no hero, so a reader must allow for that, as the bot does with its default for
// "kills".
nlohmann::ordered_json describeRun(engine::Scene& scene) {
  nlohmann::ordered_json run;
  engine::Preferences& prefs = scene.prefs();
  run["runLevel"] = prefs.getInt(game::keys::kLevelShooterGame, 0);
  run["displayedLevel"] = prefs.getInt(game::keys::kLevelAnalyst, 0);
  run["checkpoint"] = prefs.getInt(game::keys::kCheckpointsCaunt, 0);
  run["ammunition"] = prefs.getInt(game::keys::kPatronCaunt, 0);
  if (game::PlayerController* hero = scene.findObjectOfType<game::PlayerController>()) {
    run["health"] = hero->_currentHealth;
    run["armour"] = hero->_currentArmor;
    run["state"] = hero->stateName();
    engine::Vec3 at = hero->transform().position();
    run["position"] = {at.x, at.y, at.z};
    run["kills"] = hero->killsThisRun();
  }
  int alive = 0;
  for (game::ZombiCommon* z : scene.findObjectsOfType<game::ZombiCommon>())
    if (!z->dying() && !z->gameObject().isDestroyed()) ++alive;
  run["zombiesAlive"] = alive;
  nlohmann::ordered_json panels = nlohmann::ordered_json::array();
  // Lists the panels active in the hierarchy; a panel that does not exist is passed over like a
  // hidden one. The search starts from the scene's roots and needs one named Canvas.
  for (const char* name : {"StartPanel", "LevelComplete", "LevelRestart", "txtZombiLevel"}) {
    engine::GameObject* run_ = nullptr;
    for (engine::GameObject* root : scene.roots())
      if (root->name() == "Canvas")
        if (engine::Transform* t = root->transform().find(std::string("Run/") + name)) run_ = &t->gameObject();
    if (run_ && run_->activeInHierarchy()) panels.push_back(name);
  }
  run["panels"] = std::move(panels);
  return run;
}

GameHooks gameHooks(const GameData& data) {
  GameHooks h;
  Modes modes(data.data);
  h.build = modes.builder("game");
  // modes is a local, so the function keeps its own copy; a reference would dangle once the hooks
  // are returned.
  h.mode = [modes](engine::Scene& s, const std::string& name) { return modes.load(s, name); };
  h.checkMode = Modes::check;
  // An empty text means the kind is known; otherwise the answer names the known kinds, separated
  // by commas.
  h.checkChest = [](const std::string& kind) -> std::string {
    const std::vector<std::string_view> kinds = game::WeaponSpawner::chestKinds();
    if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) return {};
    std::string known;
    for (std::string_view k : kinds) known.append(known.empty() ? "" : ", ").append(k);
    return "unknown chest kind \"" + kind + "\" (known: " + known + ")";
  };
  // Holds its own copy of the check because h is returned from here. The check runs before the
  // event is raised, so an unknown kind reaches no listener.
  h.chest = [check = h.checkChest](engine::Scene&, const std::string& kind) -> std::string {
    if (std::string why = check(kind); !why.empty()) return why;
    game::ChestSpawn::OnChestSpawn.raise(kind);
    return {};
  };
  h.laterParts = {"Piece"};
  h.describe = describeBoard;
  h.startButton = "Canvas/Run/StartPanel/StratLevel";
  h.heroTarget = "Canvas/Run/HeroTarget/ItemSlotPlayer";
  // "Slot4" gives Canvas/Board/itemSlots/Slot4/Piece, the path the bot builds for slot 4, so the
  // two must change together.
  h.pieceOnSlot = [](const std::string& slot) { return "Canvas/Board/itemSlots/" + slot + "/Piece"; };
  h.screenshot = [](engine::Scene& s, const std::string& file) -> std::string {
    // A bare file name has no parent path and skips the folder test. The error_code form of
    // is_directory reports trouble as false instead of throwing, and a missing folder is reported,
    // not created.
    std::filesystem::path p(file);
    std::error_code ec;
    if (p.has_parent_path() && !std::filesystem::is_directory(p.parent_path(), ec))
      return "cannot write the screenshot " + file + ": the folder " + p.parent_path().string() + " does not exist";
    if (!engine::screenshot(s, 1080, 1920, file, game::palette::kBackdrop)) return "cannot write the screenshot " + file;
    return {};
  };
  return h;
}

}  // namespace app

namespace app {

namespace {

// A line of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 where there is none.
long statusKb(const char* field) {
  // The colon must follow the name directly, so a longer field that merely starts with it does not
  // match. strtol skips the blanks after the colon and stops before the unit.
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  long kb = -1;
  const size_t n = std::strlen(field);
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, field, n) == 0 && line[n] == ':') {
      kb = std::strtol(line + n + 1, nullptr, 10);
      break;
    }
  std::fclose(f);
  return kb;
}

// Counts the object itself and everything below it, so a childless object gives 1.
size_t subtreeSize(engine::Transform& t) {
  size_t n = 1;
  for (engine::Transform* c : t.children()) n += subtreeSize(*c);
  return n;
}

// Objects in the pieces on the board's slots: what a player gathers, up to a full board.
size_t objectsInPieces(engine::Scene& scene) {
  // Counts direct children of a slot named "Piece", each with its whole subtree; the slots
  // themselves are left out, and without a board the result is 0.
  engine::GameObject* slots = findInScene(scene, "Canvas/Board/itemSlots");
  size_t n = 0;
  if (slots)
    for (engine::Transform* slot : slots->transform().children())
      for (engine::Transform* c : slot->children())
        if (c->gameObject().name() == "Piece") n += subtreeSize(*c);
  return n;
}

// Objects in the tiles the run laid out for the level: as many as the level's data asks for.
size_t objectsInRoad(engine::Scene& scene) {
  // A tile whose reference has become null adds nothing.
  size_t n = 0;
  if (auto* run = scene.findObjectOfType<game::GameManagerShooter>(true))
    for (const auto& tile : run->road())
      if (engine::GameObject* t = tile.get()) n += subtreeSize(t->transform());
  return n;
}

// The wall clock as seconds since the epoch, for a script to set against the moment it started us.
double wallSeconds() {
  // The nanoseconds become the fraction: 12 s and 250000000 ns give 12.25.
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

}  // namespace

// The SDK, the store and the memory fallback are declared before the scene, so they are destroyed
// after it and the scene can use them to its end. The return value is the process status: 0 after
// a full bot session, otherwise what the display check or the loop reported.
int playInWindow(const GameData& data, const std::filesystem::path& saveDir, uint64_t seed,
                 std::optional<double> botMinutes) {
  // Nothing is written when there is no window to play in.
  if (int status = checkDisplay(); status != 0) return status;
  game::Vantiro sdk(saveDir / game::Vantiro::kFileName);  // outlives the scene, whose launcher feeds it
  engine::PrefStore::Opened opened = engine::PrefStore::open(saveDir);
  engine::MemoryPreferences memory;
  if (!opened) std::fprintf(stderr, "chestfall: %s; playing without saving\n", opened.error.c_str());
  engine::Preferences& prefs = opened ? static_cast<engine::Preferences&>(*opened.store) : memory;

  engine::Scene scene;
  // Preferences and seed are set before the scene is loaded, so whatever the builder reads or
  // draws at random already uses them.
  scene.setPrefs(&prefs);
  scene.random().seed(seed);
  engine::log().setEcho(true);
  Modes modes(data.data, SDL_GetNumTouchDevices() > 0);
  scene.load(modes.builder("game"));

  WindowConfig config;
  config.hooks.paused = [](const engine::Scene& s) { return game::SettingsPanel::paused(s); };
  config.hooks.pause = [](engine::Scene& s) { game::SettingsPanel::setPaused(s, true); };
  config.hooks.framesPerSecond = [](engine::Scene& s) { return game::SettingsPanel::framesPerSecond(s); };
  engine::PrefStore* store = opened.store.get();
  // Without a store there is nothing to flush and the answer is false.
  config.hooks.flush = [store] { return store && store->flush(); };
  config.hooks.sounds = [](engine::SoundMixer& mixer) {
    game::registerBoardSounds(mixer);
    game::registerRunSounds(mixer);
  };
  config.warmUp = [&data](engine::Renderer& r, engine::Scene& shown, int w, int h) {
    warmUpDrawing(r, shown, data.data.models, w, h);
  };
  if (!botMinutes) return app::runWindowed(scene, prefs, config);

  // The bot's figures, for the soak and start-up scripts.
  bool firstShown = false;
  double nextFigures = 10;
  uint64_t loadsSeen = 0;
  // The counters are captured by reference and changed from inside the loop's frames. They are
  // declared outside the block that holds the loop, so they outlive it.
  config.afterFrame = [&](SDL_Renderer*, int, int, bool drawn) {
    if (drawn && !firstShown) {
      firstShown = true;
      std::printf("window: first frame at %.6f\n", wallSeconds());
    }
    // Every level (and every restart) loads the scene afresh: its first frame, before the run has
    // spawned anything, is the one moment of one level that matches the same moment of the next.
    if (scene.loadCount() != loadsSeen) {
      loadsSeen = scene.loadCount();
      std::printf("window: level loaded at %.0f s, objects %zu (%zu in the board's pieces, %zu in the level's road)\n",
                  scene.time(), scene.objectCount(), objectsInPieces(scene), objectsInRoad(scene));
    }
    // The mark moves by 10 from its last value, not from the current time, so the reports do not
    // drift: one at 10.02 s is followed by the next at 20 s, not 20.02 s.
    if (scene.time() >= nextFigures) {
      std::printf("window: played %.0f s, objects %zu (%zu in the board's pieces), resident %ld kB\n", scene.time(),
                  scene.objectCount(), objectsInPieces(scene), statusKb("VmRSS"));
      // When stdout is a pipe the lines wait in a buffer; this pushes them out, along with the
      // first-frame and level lines printed since the last flush.
      std::fflush(stdout);
      nextFigures += 10;
    }
  };
  const GameHooks hooks = gameHooks(data);
  nlohmann::ordered_json report;
  {
    // The block ends the bot, its host and the loop before the closing figures are printed; the
    // report is taken out first because it is built from the bot's rows.
    WindowLoop loop(scene, prefs, config);
    if (loop.status() != 0) return loop.status();
    loop.frame();  // the board restores itself and is shown before the bot's first look
    WindowBotHost host(loop, scene, hooks);
    Bot bot(host);
    bot.play(*botMinutes);
    report = bot.report();
  }
  nlohmann::ordered_json out;
  out["bot"] = std::move(report);
  // The kernel's high-water mark lags behind its resident count now and then: the larger of the two.
  rusage usage{};
  // On Linux ru_maxrss is in kB, the unit of VmHWM, so the two compare directly. If the status
  // field cannot be read, its -1 loses to the other figure.
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%s\nwindow: peak resident %ld kB\n", out.dump(2).c_str(), std::max<long>(usage.ru_maxrss, statusKb("VmHWM")));
  return 0;
}

}  // namespace app
