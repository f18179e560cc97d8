#pragma once
// A player bot for the headless game: it plays like a sensible new player through the screen alone.
// Its hands are the session's taps, drags and presses; its eyes are the labels, which widgets are
// shown, and the fill of the hero's bars. It never calls the game's rules.
//
// Each look it does one thing, in this order: close a reveal or an offline window; go on after a
// win, restart after a death; start the run; open a packed piece; refill the hero (ammunition under
// 30 %, medicine under 50 % health, armour when he has none); merge equal pieces, highest first;
// buy an upgrade or a level of the best weapon's type when it has the price and a reserve. It takes
// no free packs and sells only a lone weapon when the board is full.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
}

namespace app {

// What the bot plays through: the game's objects to look at and a player's hands. The headless
// session is one; the game in a window is another, whose hands are the window's own mouse events.
class BotHost {
 public:
  virtual ~BotHost() = default;
  // An object by its path from the root, shown or not.
  virtual engine::GameObject* findAny(const std::string& path) const = 0;
  // The empty text when it went through, else why not.
  virtual std::string tap(const std::string& path) = 0;
  virtual std::string drag(const std::string& from, const std::string& to) = 0;
  virtual std::string press(const std::string& path) = 0;
  virtual std::string dropOnHero(const std::string& slot) = 0;
  // The game's state as JSON text, with the run's part under "run".
  virtual std::string dump() = 0;
  virtual void frames(int64_t n) = 0;
  virtual void wait(double seconds) = 0;
  // Game seconds played so far.
  virtual double playedSeconds() const = 0;
  // False once there is no game to play (the window was closed): the bot stops.
  virtual bool playing() const { return true; }
};

// What the bot's log says of one displayed level (1 is the tutorial run).
struct BotLevel {
  int level = 0;
  int restarts = 0;
  double minutes = 0;     // game time from its first start to its win (or to now), restarts included
  double runMinutes = 0;  // the last run alone: from its start to its end
  int bestWeapon = 0;  // the highest tier seen on the board, 0 for none
  std::string coins;   // the wallet's label when the level was won
  int kills = 0;
  int chests = 0;   // packed pieces that arrived on the board (from the run and the spawner)
  int dropped = 0;  // pieces dragged onto the hero
  bool won = false;
};

class Bot {
 public:
  // A look every this much game time.
  static constexpr double kLookSeconds = 0.25;

  explicit Bot(BotHost& host) : s_(host) {}

  // Plays for `minutes` of game time.
  void play(double minutes);

  const std::vector<BotLevel>& levels() const { return levels_; }
  nlohmann::ordered_json report() const;

 private:
  struct Piece {
    int slot;
    int id;  // the tier label minus one
  };
  bool act();
  bool closeWindows();
  bool endOfRun();
  bool openChests();
  bool refillHero(const std::vector<Piece>& pieces);
  bool merge(const std::vector<Piece>& pieces);
  bool buy(const std::vector<Piece>& pieces);
  bool sellWhenFull(const std::vector<Piece>& pieces, int freeSlots);
  std::vector<Piece> pieces(int& freeSlots);

  bool shown(const std::string& path) const;
  std::string label(const std::string& path) const;
  double coins() const;
  double barFill(const std::string& path) const;
  BotLevel& current();
  void note(const BotLevel& l, const char* what);

  BotHost& s_;
  std::vector<BotLevel> levels_;
  double now_ = 0;             // game seconds played by the bot
  double levelStart_ = -1;     // when the current level was first started
  double runStart_ = 0;        // when the current run was started
  double nextShop_ = 0;        // the shops are looked at now and then, not every look
  bool running_ = false;    // between a start press and the end of that run
};

}  // namespace app
