/*
 * Registers a console command that looks up the debugger screen each time it runs, so it can be
 * registered before the screen exists.
 */
#include "game/publisher/CustomConsoleCommands.h"

#include <string>

#include "engine/core/DebugConsole.h"
#include "game/publisher/MediationDebugger.h"

namespace game {

void CustomConsoleCommands::OpenMediationDebugger() {
  // Null before the screen's Awake and after its OnDestroy.
  if (MediationDebugger* debugger = MediationDebugger::_instance) debugger->Open();
}

void CustomConsoleCommands::Register(engine::DebugConsole& console) {
  console.add(std::string(kMediationDebugger), std::string(kMediationDebuggerDescription), &OpenMediationDebugger);
}

}  // namespace game
