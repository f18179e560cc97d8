#pragma once
// The settings panel behind the gear: applies the player's settings to the engine (tweens, sound)
// and keeps the pause state the window loop reads. Esc pauses and resumes, M mutes.
//
//   each frame:  if (game::SettingsPanel::paused(scene)) ...;  fps = SettingsPanel::framesPerSecond(scene);
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Scene.h"
#include "game/settings/Settings.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

// Whether the game is paused; lives beside the scene so the window loop can ask without a lookup.
// Paused, the game's time stands still (production, countdowns, tweens, the run) while the interface
// still answers. A new load starts unpaused.
class PauseState : public engine::SceneSystem {
 public:
  explicit PauseState(engine::Scene& scene) : scene_(scene) {}
  bool paused() const { return paused_; }
  void setPaused(bool on);
  void onUnload() override { setPaused(false); }

 private:
  engine::Scene& scene_;
  bool paused_ = false;
  float resumeTimeScale_ = 1;
};

class SettingsPanel : public engine::Component {
 public:
  static constexpr std::string_view kTitle = "Settings";
  static constexpr std::string_view kPausedTitle = "Paused";

  // Designer data, set by the layout.
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Button> gearButton, closeButton;
  engine::Ref<engine::Button> soundButton, volumeDownButton, volumeUpButton, reducedMotionButton, fpsButton;
  engine::Ref<engine::Text> soundText, volumeText, reducedMotionText, fpsText;
  // Shown beside the gear while the sound is off.
  engine::Ref<engine::GameObject> muteMark;

  const Settings& settings() const { return settings_; }
  // Each change is saved and applied at once.
  void setSoundOn(bool on);
  // By tenths, held within 0..1.
  void stepVolume(int32_t tenths);
  void setReducedMotion(bool on);
  // 30 or 60; anything else is ignored with a log line.
  void setFramesPerSecond(int32_t fps);

  // Open, the panel pauses the game; closing resumes it.
  void open();
  void close();
  bool isOpen() const;

  // For the window loop (and its focus handling): the pause flag and the frame rate to run at.
  static bool paused(const engine::Scene& scene);
  static void setPaused(engine::Scene& scene, bool on);
  static int32_t framesPerSecond(engine::Scene& scene);

  void Awake() override;
  void Update() override;

 private:
  void save(std::string_view key, int32_t value);
  void apply();
  void refresh();
  void showPaused();

  Settings settings_;
  bool shownPaused_ = false;
  bool wasPaused_ = false;  // at the last frame's end, to tell a resume from outside from an opening
};

}  // namespace game
