/*
 * Picks the folder for saved data and tests it before returning it. The override or the platform
 * default is made absolute, created if missing and tried out with a temporary file. The first step
 * that fails ends the search with an empty path and a reason; no other folder is tried.
 */
#include "engine/prefs/DataDir.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <system_error>

#if !defined(__linux__)
#include <SDL.h>
#endif

namespace engine {

namespace fs = std::filesystem;

namespace {

// The reason must not be empty, since an empty error is what makes a DataDir count as usable.
DataDir refuse(std::string why) { return {{}, std::move(why)}; }

std::string quoted(const fs::path& p) {
  std::string s = p.string();
  s.insert(s.begin(), '"');
  s.push_back('"');
  return s;
}

// Permission bits say little (root ignores them, read-only mounts ignore them): try a real file.
std::optional<std::string> cannotWriteIn(const fs::path& dir) {
  std::random_device rd;
  fs::path probe = dir / (".write-test-" + std::to_string(rd()));
  // The x flag makes fopen fail on an existing name, so a file already there is never emptied.
  std::FILE* f = std::fopen(probe.c_str(), "wx");
  if (!f) return std::string(std::strerror(errno));
  std::fclose(f);
  std::error_code ec;
  fs::remove(probe, ec);
  return std::nullopt;
}

DataDir defaultDir(const std::string& app) {
  // A separator or dot name could lead elsewhere: ".." under .local/share would give .local.
  if (app.empty() || app == "." || app == ".." || app.find_first_of("/\\") != std::string::npos)
    return refuse("cannot find a folder for saved games: the application name \"" + app +
                  "\" is no plain folder name");
#if defined(__linux__)
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is invalid and is to be ignored.
  if (xdg && xdg[0] == '/') return {fs::path(xdg) / app, {}};
  const char* home = std::getenv("HOME");
  if (!home || !home[0])
    return refuse(
        "cannot find a folder for saved games: neither XDG_DATA_HOME nor HOME is set; "
        "pass --data-dir DIR");
  return {fs::path(home) / ".local" / "share" / app, {}};
#else
  char* pref = SDL_GetPrefPath(app.c_str(), app.c_str());
  if (!pref) return refuse(std::string("cannot find a folder for saved games: ") + SDL_GetError());
  fs::path dir(pref);
  SDL_free(pref);
  return {dir, {}};
#endif
}

}  // namespace

DataDir resolveDataDir(std::string_view appName, std::optional<std::string_view> overrideDir) {
  DataDir chosen;
  if (overrideDir) {
    // An empty override is refused, not treated as absent.
    if (overrideDir->empty()) return refuse("--data-dir needs a folder name");
    chosen.path = fs::path(*overrideDir);
  } else {
    chosen = defaultDir(std::string(appName));
    if (!chosen) return chosen;
  }
  std::error_code ec;
  // Fixed against the current directory now, so a later change of directory cannot shift it:
  // "saves" under /games becomes /games/saves.
  fs::path dir = fs::absolute(chosen.path, ec);
  if (ec) dir = chosen.path;

  // Symbolic links are followed, so a link to a folder passes as a folder.
  fs::file_status st = fs::status(dir, ec);
  if (fs::exists(st) && !fs::is_directory(st))
    return refuse("data folder " + quoted(dir) + " exists but is not a folder");
  if (!fs::exists(st)) {
    fs::create_directories(dir, ec);
    if (ec) return refuse("cannot create data folder " + quoted(dir) + ": " + ec.message());
  }
  if (auto why = cannotWriteIn(dir))
    return refuse("data folder " + quoted(dir) + " is not writable: " + *why);
  return {dir, {}};
}

}  // namespace engine
