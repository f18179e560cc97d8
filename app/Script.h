#pragma once
// Script files for the headless runner: one command a line, '#' starts a comment.
// Parsing and a check against the starting game come before anything runs, so a typo on line 40
// never leaves a half-played store.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <variant>
#include <vector>

namespace app {

namespace cmd {
struct Wait { double seconds; };
struct Frames { int64_t count; };
struct Tap { std::string path; };
struct Drag { std::string from, to; };
struct Press { std::string path; };
struct Key { std::string name; bool down; };
struct Chest { std::string kind; };
struct SetPref { std::string key; bool isInt; int32_t intValue; std::string textValue; };
struct ExpectPref { std::string key, value; };
struct ExpectText { std::string path, text; };
struct ExpectShown { std::string path; bool shown; };
struct ClockMinutes { int64_t minutes; };
struct Reload {};
struct Mode { std::string name; };
struct Restart {};
struct Screenshot { std::string file; };
struct Dump {};
struct Start {};
struct DropOnHero { std::string slot; };
struct Console { std::string line; };
struct Bot { double minutes; };
}  // namespace cmd

using Command = std::variant<cmd::Wait, cmd::Frames, cmd::Tap, cmd::Drag, cmd::Press, cmd::Key, cmd::Chest,
                             cmd::SetPref, cmd::ExpectPref, cmd::ExpectText, cmd::ExpectShown,
                             cmd::ClockMinutes, cmd::Reload, cmd::Mode, cmd::Restart, cmd::Screenshot, cmd::Dump,
                             cmd::Start, cmd::DropOnHero, cmd::Console, cmd::Bot>;

struct ScriptLine {
  int number;  // 1-based line in the file
  Command command;
};

struct ParsedScript {
  std::vector<ScriptLine> lines;
  std::string error;  // "FILE:LINE: why", empty when every line is understood
};

ParsedScript parseScript(const std::string& text, const std::string& fileName);
ParsedScript loadScript(const std::string& path);

// What a script drives. Each operation returns an empty string when it worked, else why it could not.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  virtual void frames(int64_t n) = 0;
  virtual void wait(double seconds) = 0;
  virtual std::string tap(const std::string& path) = 0;
  virtual std::string drag(const std::string& from, const std::string& to) = 0;
  virtual std::string press(const std::string& path) = 0;
  virtual std::string key(const std::string& name, bool down) = 0;
  virtual std::string chest(const std::string& kind) = 0;
  virtual void setPrefInt(const std::string& key, int32_t value) = 0;
  virtual void setPrefText(const std::string& key, const std::string& value) = 0;
  // The stored value as text, or nothing when the key is absent.
  virtual bool readPref(const std::string& key, std::string& out) = 0;
  // The label's text at PATH; fails when PATH is missing or shows no text.
  virtual std::string readText(const std::string& path, std::string& out) = 0;
  virtual std::string readShown(const std::string& path, bool& out) = 0;
  virtual void clockMinutes(int64_t minutes) = 0;
  virtual void reload() = 0;
  // Switches to the scene NAME, loaded afresh.
  virtual std::string mode(const std::string& name) = 0;
  virtual std::string restart() = 0;
  virtual std::string screenshot(const std::string& file) = 0;
  virtual std::string dump() = 0;
  // Presses the run's start button as a player does.
  virtual std::string start() = 0;
  // A real drag of the piece on board slot SLOT onto the hero's drop target.
  virtual std::string dropOnHero(const std::string& slot) = 0;
  // A line typed into the in-game debug console; fails when it names no command.
  virtual std::string console(const std::string& line) = 0;
  // The player bot plays on for MINUTES of game time.
  virtual std::string bot(double minutes) = 0;

  // Checks made before the first line runs, on the game as it starts; a host that cannot tell accepts.
  virtual std::string checkPath(const std::string& /*path*/) { return {}; }
  virtual std::string checkChest(const std::string& /*kind*/) { return {}; }
  virtual std::string checkConsole(const std::string& /*line*/) { return {}; }
  // After a `mode` line the paths belong to another scene: they are checked when their lines run.
  virtual std::string checkMode(const std::string& /*name*/) { return {}; }
};

// Exit statuses of a run: every expectation met, an expectation failed, the script itself is wrong.
enum class ScriptStatus { Passed = 0, ExpectationFailed = 1, Broken = 2 };

// Checks every line against the host first (paths, chest kinds, console commands, screenshot
// folders): one wrong line and nothing runs (Broken). Then runs the lines in order. A line that
// cannot be carried out stops the run (Broken); a failed expectation is reported and the run goes
// on, ending ExpectationFailed.
ScriptStatus runScript(const ParsedScript& script, const std::string& fileName, ScriptHost& host,
                       std::ostream& out, std::ostream& err);

}  // namespace app
