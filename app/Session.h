#pragma once
// A headless game: the playing field on a harness (1/60 s frames, an injected clock), the store on
// disk, and a player's pointer. The script runner drives it; tests drive it the same way.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Bot.h"
#include "app/Script.h"
#include "engine/core/Scene.h"
#include "engine/harness/Harness.h"
#include "engine/harness/UiDriver.h"
#include "engine/prefs/PrefStore.h"
#include "game/publisher/Vantiro.h"

namespace app {

class Bot;
class JournalPrefs;

// What the session needs of the game; app/Game.h fills it in for the real playing field.
struct GameHooks {
  std::function<void(engine::Scene&)> build;
  // Loads the scene NAME (`mode game`, `mode arena`); an error text when NAME is no scene.
  std::function<std::string(engine::Scene&, const std::string& name)> mode;
  // Whether NAME is a scene, without loading it; an error text when not.
  std::function<std::string(const std::string& name)> checkMode;
  // Raises the chest of that kind text as the run would; an error text when the kind is not known.
  std::function<std::string(engine::Scene&, const std::string& kind)> chest;
  // The same verdict on the kind, raising nothing.
  std::function<std::string(const std::string& kind)> checkChest;
  // Names of objects that appear only in play (a piece on its slot): a path through one is
  // checked up to it before a script runs.
  std::vector<std::string> laterParts;
  // The game's own part of a dump (board, later the run), as a JSON object's text.
  std::function<std::string(engine::Scene&)> describe;
  // Writes a PNG of the screen; an error text when it cannot.
  std::function<std::string(engine::Scene&, const std::string& file)> screenshot;
  // Paths of the run's start button and of the hero's drop target, and of the piece on a board slot.
  std::string startButton;
  std::string heroTarget;
  std::function<std::string(const std::string& slot)> pieceOnSlot;
};

// An object by its path from the root ("Canvas/Board/..."), shown or not; null when there is none.
engine::GameObject* findInScene(const engine::Scene& scene, const std::string& path);

class Session final : public ScriptHost, public BotHost {
 public:
  // `dataDir` holds the store (a folder the caller has checked); when the store cannot be opened
  // there, the session plays in memory and `storeError()` says why.
  // The injected wall clock starts at `clockStart` (epoch seconds), else at a fixed date, so a test
  // replays exactly.
  // With a `journal` file, each frame's writes are appended to it before they are committed
  // (app/Journal.h); `storeError()` says when it cannot be opened.
  Session(GameHooks hooks, const std::filesystem::path& dataDir, uint64_t seed,
          std::optional<int64_t> clockStart = std::nullopt, const std::filesystem::path& journal = {});
  const std::string& storeError() const { return storeError_; }
  ~Session() override;

  engine::Harness& harness() { return *harness_; }
  engine::Scene& scene() { return harness_->scene(); }
  engine::Preferences& prefs() { return harness_->prefs(); }
  // The publisher's SDK of this launch; its reports go to analytics.jsonl in the data folder.
  game::Vantiro& sdk() { return *sdk_; }
  // Commits what the store holds, as quitting does.
  void quit();

  // An object by its path from the root, shown or not.
  engine::GameObject* findAny(const std::string& path) const override;
  // Frames played, at the harness's fixed frame time.
  double playedSeconds() const override;

  void frames(int64_t n) override;
  void wait(double seconds) override;
  std::string tap(const std::string& path) override;
  std::string drag(const std::string& from, const std::string& to) override;
  std::string press(const std::string& path) override;
  std::string key(const std::string& name, bool down) override;
  std::string chest(const std::string& kind) override;
  void setPrefInt(const std::string& key, int32_t value) override;
  void setPrefText(const std::string& key, const std::string& value) override;
  bool readPref(const std::string& key, std::string& out) override;
  std::string readText(const std::string& path, std::string& out) override;
  std::string readShown(const std::string& path, bool& out) override;
  void clockMinutes(int64_t minutes) override;
  void reload() override;
  std::string mode(const std::string& name) override;
  std::string restart() override;
  std::string screenshot(const std::string& file) override;
  std::string dump() override;
  std::string start() override;
  std::string dropOnHero(const std::string& slot) override;
  std::string console(const std::string& line) override;
  std::string bot(double minutes) override;
  std::string checkPath(const std::string& path) override;
  std::string checkChest(const std::string& kind) override;
  std::string checkConsole(const std::string& line) override;
  std::string checkMode(const std::string& name) override;

 private:
  std::string shownObject(const std::string& path, engine::GameObject*& out) const;
  std::string openStore();
  void start(std::optional<int64_t> clockNow = std::nullopt);
  std::vector<std::pair<std::string, engine::MemoryPreferences::Value>> storeEntries() const;

  GameHooks hooks_;
  std::filesystem::path dataDir_;
  uint64_t seed_;
  std::string storeError_;
  std::unique_ptr<engine::PrefStore> store_;
  std::unique_ptr<engine::MemoryPreferences> memory_;
  std::unique_ptr<JournalPrefs> journal_;  // in front of the store when the kill test asks for it
  std::unique_ptr<game::Vantiro> sdk_;
  std::unique_ptr<engine::Harness> harness_;
  std::unique_ptr<engine::UiDriver> driver_;
  std::unique_ptr<Bot> bot_;  // from the first bot command on; its log joins the dump
};

}  // namespace app
