#pragma once
// The game's commands in the in-game debug console.
#include <string_view>

namespace engine {
class DebugConsole;
}

namespace game {

class CustomConsoleCommands {
 public:
  static constexpr std::string_view kMediationDebugger = "m_debugger";
  static constexpr std::string_view kMediationDebuggerDescription = "Opens the mediation debugger";

  // Opens the ad-mediation debugger screen, when the playing field has one.
  static void OpenMediationDebugger();
  static void Register(engine::DebugConsole& console);
};

}  // namespace game
