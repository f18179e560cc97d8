#pragma once
// The command line: chestfall [--data-dir DIR] [--seed N] [--headless] [--script FILE | --bot MINUTES] [--journal FILE] [--help]
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  std::optional<std::string> dataDir;
  std::optional<uint64_t> seed;
  bool headless = false;
  std::optional<std::string> script;
  std::optional<double> seconds;  // headless without a script: how long to run
  std::optional<double> botMinutes;  // headless: the player bot plays this long
  std::optional<std::string> journal;  // headless: each frame's store writes go here first (kill tests)
  bool help = false;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the line was understood
};

ParseResult parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace app
