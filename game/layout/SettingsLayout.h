#pragma once
// The gear on the board screen and the settings panel it opens. Objects are named for scripts:
// "Settings/Gear", "Settings/Panel/Sound/Toggle", ... (docs/settings.md lists every path).
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class SettingsPanel;

// Builds under `canvas` (a 1080×1920 canvas); the panel starts hidden.
SettingsPanel* buildSettings(engine::Scene& scene, engine::GameObject* canvas);

}  // namespace game
