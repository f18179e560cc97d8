#pragma once
// Where the game keeps what it saves: one folder per user, chosen once at start-up.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A usable folder, or why there is none (the app prints `error` and exits with status 2).
struct DataDir {
  std::filesystem::path path;
  std::string error;
  explicit operator bool() const { return error.empty(); }
};

// `--data-dir DIR` when given, else $XDG_DATA_HOME/<appName>, else ~/.local/share/<appName> (the
// platform's preference folder outside Linux). A missing folder is created; one that is a file,
// cannot be created or cannot be written to is refused. `appName` is one plain folder name.
DataDir resolveDataDir(std::string_view appName, std::optional<std::string_view> overrideDir = std::nullopt);

}  // namespace engine
