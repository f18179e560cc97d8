#include <cstdio>
#include <iostream>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/Options.h"
#include "app/Script.h"
#include "app/Session.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataDir.h"

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Blocks this big (the GL driver's vertex uploads, label and picture pixels, the warm-up's
  // target) get mappings of their own, given back when freed. glibc would raise this bound to the
  // largest block freed so far and put them in the heap, which then stays at the size of the
  // busiest moment's blocks and the long-lived ones placed above them.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::parseOptions(args);
  if (!parsed.error.empty()) {
    std::cerr << "chestfall: " << parsed.error << "\n" << app::usage();
    return 2;
  }
  const app::Options& opt = parsed.options;
  if (opt.help) {
    std::cout << app::usage();
    return 0;
  }

  // The script is checked first, then the designer data, and only then is the store touched:
  // nothing is written when the game cannot start.
  app::ParsedScript script;
  if (opt.script) {
    script = app::loadScript(*opt.script);
    if (!script.error.empty()) {
      std::cerr << "chestfall: " << script.error << "\n";
      return 2;
    }
  }
  app::GameData data = app::loadGameData();
  if (!data.error.empty()) {
    std::cerr << "chestfall: " << data.error << "\n";
    return 2;
  }
  engine::DataDir dir = engine::resolveDataDir("chestfall", opt.dataDir);
  if (!dir) {
    std::cerr << "chestfall: " << dir.error << "\n";
    return 2;
  }
  uint64_t seed = opt.seed.value_or(app::defaultSeed());

  if (!opt.headless) return app::playInWindow(data, dir.path, seed, opt.botMinutes);

  // The log goes to stderr headless, so stdout holds only the final state.
  engine::log().setEcho(true);
  // The clock starts at the real time, so time away is measured against the player's own saves.
  app::Session session(app::gameHooks(data), dir.path, seed, engine::SystemClock().now(),
                       opt.journal.value_or(std::string{}));
  if (!session.storeError().empty()) std::cerr << "chestfall: " << session.storeError() << "\n";
  int status = 0;
  if (opt.script) {
    status = static_cast<int>(app::runScript(script, *opt.script, session, std::cout, std::cerr));
  } else if (opt.botMinutes) {
    session.bot(*opt.botMinutes);
    std::cout << session.dump() << "\n";
  } else {
    session.wait(opt.seconds.value_or(10.0));
    std::cout << session.dump() << "\n";
  }
  session.quit();
  return status;
}
