#pragma once
// The in-game debug console: named commands that run a static operation, typed in by a developer.
// It lives beside the scene, so commands registered by one load stay until a load registers again.
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class DebugConsole : public SceneSystem {
 public:
  struct Command {
    std::string name;
    std::string description;
    std::function<void()> action;
  };
  struct Answer {
    bool ran = false;  // a command was found and run
    std::string text;  // what the console prints
  };
  static constexpr size_t kKeptLines = 40;

  explicit DebugConsole(Scene&) {}

  // A name registered again takes the new operation.
  void add(std::string name, std::string description, std::function<void()> action);
  const std::vector<Command>& commands() const { return commands_; }

  // Runs one line: its first word names the command ("help" lists them). The line and the answer
  // join the output.
  Answer run(std::string_view line);
  // Why `line` would run nothing ("help" and an empty line run fine); empty when it would run.
  std::string check(std::string_view line) const;

  // Typing, for the window.
  bool isOpen() const { return open_; }
  void setOpen(bool open) { open_ = open; }
  const std::string& input() const { return input_; }
  void type(std::string_view text) { input_ += text; }
  // Removes the last character (a whole UTF-8 sequence).
  void erase();
  Answer submit();
  const std::deque<std::string>& output() const { return output_; }

 private:
  void print(std::string line);
  // The command the line names; null with `why` set when there is none to run.
  const Command* resolve(std::string_view line, std::string& name, std::string& why) const;

  std::vector<Command> commands_;
  bool open_ = false;
  std::string input_;
  std::deque<std::string> output_;
};

}  // namespace engine
