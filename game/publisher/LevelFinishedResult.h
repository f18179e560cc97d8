#pragma once
// How a level ended, as the publisher's SDK takes it.
#include <cstdint>
#include <string_view>

namespace game {

enum class LevelFinishedResult : int32_t { win = 0, lose = 1, manual_restart = 2 };

// The name the SDK sends as the "result" parameter.
constexpr std::string_view resultName(LevelFinishedResult r) {
  switch (r) {
    case LevelFinishedResult::win:
      return "win";
    case LevelFinishedResult::lose:
      return "lose";
    case LevelFinishedResult::manual_restart:
      return "manual_restart";
  }
  return "unknown";
}

}  // namespace game
