/*
 * Keeps named commands and runs the lines typed for them. Both check and run go through resolve,
 * so they agree on what is valid; run also echoes the line and stores the answer in a bounded
 * output. Typed text collects in the input until submit hands it over.
 */
#include "engine/core/DebugConsole.h"

#include <algorithm>
#include <sstream>

namespace engine {

void DebugConsole::add(std::string name, std::string description, std::function<void()> action) {
  auto it = std::find_if(commands_.begin(), commands_.end(), [&](const Command& c) { return c.name == name; });
  if (it != commands_.end()) {
    it->description = std::move(description);
    it->action = std::move(action);
    return;
  }
  commands_.push_back({std::move(name), std::move(description), std::move(action)});
}

// The caller passes an empty `why`, since the result is decided by whether it stayed empty. A
// blank line and "help" return null without a reason, so callers tell them apart by `name`.
const DebugConsole::Command* DebugConsole::resolve(std::string_view line, std::string& name, std::string& why) const {
  std::istringstream words{std::string(line)};
  std::string extra;
  words >> name;
  if (name.empty() || name == "help") return nullptr;
  auto it = std::find_if(commands_.begin(), commands_.end(), [&](const Command& c) { return c.name == name; });
  if (it == commands_.end())
    why = "unknown command \"" + name + "\" (help lists the commands)";
  else if (words >> extra)
    why = "\"" + name + "\" takes no arguments";
  return why.empty() ? &*it : nullptr;
}

std::string DebugConsole::check(std::string_view line) const {
  std::string name, why;
  resolve(line, name, why);
  return why;
}

DebugConsole::Answer DebugConsole::run(std::string_view line) {
  std::string name;
  Answer a;
  const Command* command = resolve(line, name, a.text);
  // A blank line leaves no trace in the output, not even the echo.
  if (name.empty()) return a;
  print("> " + std::string(line));
  if (command) {
    a.ran = true;
    if (command->action) command->action();
  } else if (name == "help" && a.text.empty()) {
    a.ran = true;
    for (const Command& c : commands_) a.text += (a.text.empty() ? "" : "\n") + c.name + " - " + c.description;
    if (a.text.empty()) a.text = "no commands";
  }
  // The answer is stored line by line, so a long help list counts as many lines against
  // kKeptLines.
  std::istringstream lines(a.text);
  for (std::string l; std::getline(lines, l);) print(l);
  return a;
}

void DebugConsole::erase() {
  // Continuation bytes have the top bits 10. For the bytes C3 A9, A9 is removed and the loop goes
  // on, then C3 is removed and ends it.
  while (!input_.empty()) {
    unsigned char c = static_cast<unsigned char>(input_.back());
    input_.pop_back();
    if ((c & 0xC0) != 0x80) break;  // stop after the lead byte of a UTF-8 sequence
  }
}

DebugConsole::Answer DebugConsole::submit() {
  std::string line = std::move(input_);
  // A moved-from string has an unspecified value, so it is cleared explicitly, before the command
  // runs.
  input_.clear();
  return run(line);
}

void DebugConsole::print(std::string line) {
  output_.push_back(std::move(line));
  if (output_.size() > kKeptLines) output_.pop_front();
}

}  // namespace engine
