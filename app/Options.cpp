/*
 * Parses the command line into an Options value or one error text. parseOptions() walks the
 * arguments once, converting and range-checking values as it meets them, and then tests which
 * options may go together. Options that were not given stay unset, so the caller can tell them
 * from given ones.
 */
#include "app/Options.h"

#include <cstdlib>

#include "engine/core/Numbers.h"

namespace app {

std::string usage() {
  return "usage: chestfall [options]\n"
         "  --data-dir DIR   keep saved progress in DIR (default: the user's data folder)\n"
         "  --seed N         seed the game's randomness (a whole number)\n"
         "  --headless       run without a window\n"
         "  --script FILE    with --headless: drive the game with the commands in FILE\n"
         "  --bot MINUTES    the player bot plays MINUTES of game time, then the state (in a window: its log)\n"
         "  --seconds S      with --headless and no script: run S seconds of game time (default 10)\n"
         "  --journal FILE   with --headless: append each frame's store writes to FILE before saving them\n"
         "  --help           show this text\n";
}

ParseResult parseOptions(const std::vector<std::string>& args) {
  ParseResult r;
  // Returns the word after the flag and moves i onto it, so the loop does not read it as a flag. A
  // word starting with "--" counts as a missing value: "--data-dir --headless" is an error, not a
  // folder named "--headless". A single dash passes, so "--seed -5" gets as far as the range
  // message.
  auto value = [&](size_t& i, const std::string& flag) -> std::optional<std::string> {
    if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
      r.error = flag + " needs a value";
      return std::nullopt;
    }
    return args[++i];
  };
  // Stops at the first error, leaving the options read so far in the result. When a flag is
  // repeated, the later value wins.
  for (size_t i = 0; i < args.size() && r.error.empty(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      r.options.help = true;
    } else if (a == "--headless") {
      r.options.headless = true;
    } else if (a == "--data-dir") {
      if (auto v = value(i, a)) r.options.dataDir = *v;
    } else if (a == "--script") {
      if (auto v = value(i, a)) r.options.script = *v;
    } else if (a == "--journal") {
      if (auto v = value(i, a)) r.options.journal = *v;
    } else if (a == "--seed") {
      if (auto v = value(i, a)) {
        auto n = engine::parseDecimal(*v);
        if (!n || *n < 0)
          r.error = "--seed needs a whole number of 0 or more, not \"" + *v + "\"";
        else
          r.options.seed = static_cast<uint64_t>(*n);
      }
    } else if (a == "--seconds") {
      if (auto v = value(i, a)) {
        char* end = nullptr;
        double s = std::strtod(v->c_str(), &end);
        // The two end tests refuse text without a number and trailing characters, such as "10s".
        // Writing !(s >= 0) also refuses NaN, which s < 0 would let through, and the upper limit
        // refuses infinity.
        if (end == v->c_str() || *end != '\0' || !(s >= 0) || s > 1e6)
          r.error = "--seconds needs a number of seconds, not \"" + *v + "\"";
        else
          r.options.seconds = s;
      }
    } else if (a == "--bot") {
      if (auto v = value(i, a)) {
        char* end = nullptr;
        double m = std::strtod(v->c_str(), &end);
        if (end == v->c_str() || *end != '\0' || !(m >= 0) || m > 1440)
          r.error = "--bot needs a number of minutes from 0 to 1440, not \"" + *v + "\"";
        else
          r.options.botMinutes = m;
      }
    } else {
      r.error = "unknown argument \"" + a + "\"";
    }
  }
  // These checks wait until all arguments are read, so "--script FILE --headless" works in either
  // order. Testing r.error first keeps an earlier message from being overwritten.
  if (r.error.empty() && r.options.script && !r.options.headless)
    r.error = "--script runs only with --headless";
  if (r.error.empty() && r.options.journal && !r.options.headless) r.error = "--journal runs only with --headless";
  if (r.error.empty() && r.options.botMinutes && r.options.script) r.error = "--bot and --script do not go together";
  return r;
}

}  // namespace app
