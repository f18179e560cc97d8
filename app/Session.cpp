/*
 * Drives a headless game for scripts and for the bot: object paths become scene objects, player
 * actions become pointer or key input, and time advances in fixed frames on the harness. The scene
 * runs on top of a preference store kept either on disk or in memory, optionally with a journal in
 * front of it. Launching builds the SDK, harness and pointer driver over that store; a restart
 * tears them down and launches again with the clock carried over. Operations that can fail answer
 * with an error text, and an empty text means success. Several commands run one frame after their
 * change, so the next command meets a scene that has already reacted.
 */
#include "app/Session.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/Bot.h"
#include "app/Journal.h"
#include "engine/core/DebugConsole.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace app {

Session::Session(GameHooks hooks, const std::filesystem::path& dataDir, uint64_t seed,
                 std::optional<int64_t> clockStart, const std::filesystem::path& journal)
    : hooks_(std::move(hooks)), dataDir_(dataDir), seed_(seed) {
  // The store has to be chosen before start(), which hands the harness a raw pointer to it. Store
  // and journal errors end up in one text, joined by "; " when both fail.
  storeError_ = openStore();
  if (!journal.empty()) {
    journal_ = std::make_unique<JournalPrefs>(journal);
    if (!journal_->error().empty()) storeError_ += (storeError_.empty() ? "" : "; ") + journal_->error();
  }
  start(clockStart);
}

// Leaves the session with one backing store: a successful open drops the memory store, a failed
// one replaces it with an empty one. Call it only while no harness exists, since a running harness
// still points at the previous store.
std::string Session::openStore() {
  engine::PrefStore::Opened opened = engine::PrefStore::open(dataDir_);
  store_ = std::move(opened.store);
  if (store_) {
    memory_.reset();
    return {};
  }
  memory_ = std::make_unique<engine::MemoryPreferences>();
  return opened.error;
}

void Session::start(std::optional<int64_t> clockNow) {
  // A launch starts its own SDK: timers at zero, no reports in memory, the file carries on.
  sdk_.reset();
  sdk_ = std::make_unique<game::Vantiro>(dataDir_ / game::Vantiro::kFileName);
  // The two stores are unrelated pointer types, so one side is cast to their shared base for the
  // conditional to compile.
  engine::Preferences* prefs = store_ ? static_cast<engine::Preferences*>(store_.get()) : memory_.get();
  if (journal_) {
    // Repeated at each launch because restart() may have replaced the store the journal was
    // writing to.
    journal_->setTarget(prefs);
    prefs = journal_.get();
  }
  harness_ = std::make_unique<engine::Harness>(prefs, seed_);
  if (clockNow) harness_->clock().set(*clockNow);
  driver_ = std::make_unique<engine::UiDriver>(*harness_);
  if (hooks_.build) harness_->load(hooks_.build);
  // The first frame runs before any command, so a script starts on a board that has restored itself.
  harness_->frames(1);
}

std::vector<std::pair<std::string, engine::MemoryPreferences::Value>> Session::storeEntries() const {
  if (store_) return store_->entries();
  std::vector<std::pair<std::string, engine::MemoryPreferences::Value>> out(memory_->entries().begin(),
                                                                           memory_->entries().end());
  // Sorted by key so that a dump of memory-only play does not depend on the container's own order.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

Session::~Session() { quit(); }

void Session::quit() {
  // Pending journal writes go first: the journal has to hold a write before the store commits it.
  if (journal_) journal_->writePending();
  if (store_) store_->flush();
}

double Session::playedSeconds() const {
  return static_cast<double>(harness_->scene().frameCount()) * engine::Harness::kFrameTime;
}

engine::GameObject* Session::findAny(const std::string& path) const { return findInScene(harness_->scene(), path); }

// Splits at the first slash: "Canvas/Board/Slot" looks for a root "Canvas", then for "Board/Slot"
// below it. Roots may share a name, so when one lacks the rest of the path the search moves on to
// the next.
engine::GameObject* findInScene(const engine::Scene& scene, const std::string& path) {
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (engine::GameObject* root : scene.roots()) {
    if (root->name() != first || root->isDestroyed()) continue;
    if (slash == std::string::npos) return root;
    if (engine::Transform* t = root->transform().find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

// Tells a missing object from a hidden one. For a hidden object `out` is still set, so callers
// must go by the returned text and not by the pointer.
std::string Session::shownObject(const std::string& path, engine::GameObject*& out) const {
  out = findAny(path);
  if (!out) return "no object at " + path;
  if (!out->activeInHierarchy()) return path + " is not shown";
  return {};
}

void Session::frames(int64_t n) {
  // Harness::frames takes an int; long runs go in chunks.
  while (n > 0) {
    // 2,500,000 frames run as 1,000,000, 1,000,000 and 500,000. Zero or a negative count runs
    // nothing.
    int chunk = n > 1'000'000 ? 1'000'000 : static_cast<int>(n);
    harness_->frames(chunk);
    n -= chunk;
  }
}

void Session::wait(double seconds) {
  // Rounds to the nearest frame: at 1/60 s a frame, 0.5 s gives 30 frames, and 0.005 s (0.3 of a
  // frame) gives none. Truncating could lose a frame when the division lands just under a whole
  // number.
  frames(static_cast<int64_t>(std::llround(seconds / engine::Harness::kFrameTime)));
}

std::string Session::tap(const std::string& path) {
  engine::GameObject* go = nullptr;
  if (std::string why = shownObject(path, go); !why.empty()) return why;
  if (!driver_->tap(*go)) return path + " has no rectangle on a canvas to tap";
  return {};
}

std::string Session::drag(const std::string& from, const std::string& to) {
  engine::GameObject* a = nullptr;
  engine::GameObject* b = nullptr;
  if (std::string why = shownObject(from, a); !why.empty()) return why;
  if (std::string why = shownObject(to, b); !why.empty()) return why;
  if (!driver_->drag(*a, *b)) return "cannot drag from " + from + " to " + to + ": not both on a canvas";
  return {};
}

// Stricter than tap(): the object must be a button that accepts clicks now, and the tap must
// actually reach it. The checks run from general to specific so the error names the first
// obstacle.
std::string Session::press(const std::string& path) {
  engine::GameObject* go = nullptr;
  if (std::string why = shownObject(path, go); !why.empty()) return why;
  engine::Button* button = go->get<engine::Button>();
  if (!button) return path + " is not a button";
  if (!button->canClick()) return "the button " + path + " cannot be pressed now";
  if (!driver_->press(*button)) return "a tap on " + path + " did not reach the button (something covers it)";
  return {};
}

std::string Session::key(const std::string& name, bool down) {
  if (!engine::Input::isKnownKey(name)) return "unknown key \"" + name + "\"";
  engine::Input& in = scene().system<engine::Input>();
  if (down)
    in.keyDown(name);
  else
    in.keyUp(name);
  // The frame after each change puts a key's down and up lines on different frames.
  harness_->frames(1);
  return {};
}

std::string Session::chest(const std::string& kind) {
  if (!hooks_.chest) return "this game has no chests to raise";
  return hooks_.chest(scene(), kind);
}

void Session::setPrefInt(const std::string& key, int32_t value) { prefs().setInt(key, value); }

void Session::setPrefText(const std::string& key, const std::string& value) { prefs().setString(key, value); }

// Scans the raw entries because they carry the value's type, so an integer 5 and a text "5" both
// read as "5". `out` is untouched when the key is absent.
bool Session::readPref(const std::string& key, std::string& out) {
  for (const auto& [k, v] : storeEntries()) {
    if (k != key) continue;
    if (const int32_t* i = std::get_if<int32_t>(&v))
      out = std::to_string(*i);
    else
      out = std::get<std::string>(v);
    return true;
  }
  return false;
}

std::string Session::readText(const std::string& path, std::string& out) {
  engine::GameObject* go = findAny(path);
  if (!go) return "no object at " + path;
  engine::Text* text = go->get<engine::Text>();
  // The object's own text wins; only without one is a text below it used, so a script may name a
  // button and read its label. Hidden objects can be read too.
  if (!text) text = go->getInChildren<engine::Text>(true);
  if (!text) return path + " shows no text";
  out = text->text();
  return {};
}

std::string Session::readShown(const std::string& path, bool& out) {
  engine::GameObject* go = findAny(path);
  if (!go) return "no object at " + path;
  out = go->activeInHierarchy();
  return {};
}

void Session::clockMinutes(int64_t minutes) { harness_->clockMinutes(minutes); }

void Session::reload() {
  // Only the scene is loaded again; harness, store and SDK stay, unlike in restart().
  scene().reload();
  harness_->frames(1);
}

std::string Session::mode(const std::string& name) {
  if (!hooks_.mode) return "this game has no other scenes";
  if (std::string why = hooks_.mode(scene(), name); !why.empty()) return why;
  harness_->frames(1);
  return {};
}

std::string Session::restart() {
  // A relaunch: the old process quits (its store commits), a new one opens the same file.
  // Memory-only play has nothing to relaunch from: it keeps its store, as a new process could not.
  int64_t now = harness_->clock().now();
  // Torn down from the user to the used: the driver refers to the harness, and the harness to the
  // store released below.
  driver_.reset();
  harness_.reset();
  if (store_) {
    if (journal_) journal_->writePending();
    store_->flush();
    // Released before openStore(), whose assignment would otherwise open the folder a second time
    // while the old store still held it.
    store_.reset();
    storeError_ = openStore();
  }
  start(now);
  return {};
}

std::string Session::screenshot(const std::string& file) {
  if (!hooks_.screenshot) return "screenshots are not available in this build";
  return hooks_.screenshot(scene(), file);
}

std::string Session::start() {
  if (hooks_.startButton.empty()) return "this game has no run to start";
  return press(hooks_.startButton);
}

std::string Session::dropOnHero(const std::string& slot) {
  if (hooks_.heroTarget.empty() || !hooks_.pieceOnSlot) return "this game has no hero to drop on";
  engine::GameObject* piece = findAny(hooks_.pieceOnSlot(slot));
  if (!piece || piece->isDestroyed()) return "no piece lies on slot " + slot;
  // The drag looks both ends up again and also demands that they are shown; the lookup above only
  // gives an empty slot a clearer message.
  return drag(hooks_.pieceOnSlot(slot), hooks_.heroTarget);
}

std::string Session::dump() {
  nlohmann::ordered_json store = nlohmann::ordered_json::object();
  for (const auto& [k, v] : storeEntries()) {
    if (const int32_t* i = std::get_if<int32_t>(&v))
      store[k] = *i;
    else
      store[k] = std::get<std::string>(v);
  }
  nlohmann::ordered_json out;
  out["store"] = std::move(store);
  if (hooks_.describe) {
    // Exceptions are off, so text that is not valid JSON comes back discarded and is left out, and
    // the dump still succeeds.
    nlohmann::ordered_json game = nlohmann::ordered_json::parse(hooks_.describe(scene()), nullptr, false);
    if (!game.is_discarded() && game.is_object())
      for (auto& [k, v] : game.items()) out[k] = v;
  }
  if (bot_) out["bot"] = bot_->report();
  return out.dump(2);
}

std::string Session::bot(double minutes) {
  // Created once and kept across restart(), which rebuilds what this session holds but not the
  // session the bot refers to.
  if (!bot_) bot_ = std::make_unique<Bot>(*this);
  bot_->play(minutes);
  return {};
}

std::string Session::console(const std::string& line) {
  engine::DebugConsole::Answer a = scene().system<engine::DebugConsole>().run(line);
  if (!a.ran) return "console: " + a.text;
  if (!a.text.empty()) engine::log().info("console: " + a.text);
  harness_->frames(1);
  return {};
}

// With "Piece" in laterParts, "Canvas/Board/Piece/Icon" passes as soon as "Canvas/Board" exists.
// The root's own name is not looked up in laterParts, so a missing root is an error.
std::string Session::checkPath(const std::string& path) {
  if (findAny(path)) return {};
  // Up to the first part that comes only in play, the path must be there from the start.
  for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    // For the last part the inner find returns npos; the length is then huge and substr cuts it at
    // the end of the path.
    std::string part = path.substr(slash + 1, path.find('/', slash + 1) - slash - 1);
    if (std::find(hooks_.laterParts.begin(), hooks_.laterParts.end(), part) == hooks_.laterParts.end()) continue;
    std::string before = path.substr(0, slash);
    return findAny(before) ? std::string{} : "no object at " + before;
  }
  return "no object at " + path;
}

// Without a hook the kind is accepted here, whereas checkMode() refuses when its hook is absent.
std::string Session::checkChest(const std::string& kind) {
  return hooks_.checkChest ? hooks_.checkChest(kind) : std::string{};
}

std::string Session::checkMode(const std::string& name) {
  if (!hooks_.checkMode) return "this game has no other scenes";
  return hooks_.checkMode(name);
}

// Asks the console for a verdict without running the line, and adds the same prefix console() uses
// for its errors.
std::string Session::checkConsole(const std::string& line) {
  std::string why = scene().system<engine::DebugConsole>().check(line);
  return why.empty() ? why : "console: " + why;
}

}  // namespace app
