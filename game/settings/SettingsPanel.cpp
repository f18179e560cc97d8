/*
 * Connects the settings panel's buttons and keys to the stored settings, the engine and the pause.
 * A change updates the settings held here, then goes through one save step that stores it, applies
 * it to tweens and sound and redraws the labels. The pause flag lives in a scene system, and each
 * frame the panel's visibility is brought into line with it, so either side may change first.
 */
#include "game/settings/SettingsPanel.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fx/SoundSource.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

// Widgets the layout left unset are skipped, here and in the listener helper.
void setLabel(const engine::Ref<engine::Text>& t, std::string text) {
  if (t) t->setText(std::move(text));
}

void listen(const engine::Ref<engine::Button>& b, std::function<void()> fn) {
  if (b) b->onClick().addListener(std::move(fn));
}

}  // namespace

void PauseState::setPaused(bool on) {
  // A repeated pause would store the already stopped scale of 0, and the next resume would leave
  // the game frozen.
  if (on == paused_) return;
  paused_ = on;
  // Whatever scale the game ran at comes back on resume.
  if (on) resumeTimeScale_ = scene_.timeScale();
  scene_.setTimeScale(on ? 0.f : resumeTimeScale_);
}

// A scene that has no pause state yet counts as running.
bool SettingsPanel::paused(const engine::Scene& scene) {
  const auto* state = scene.findSystem<PauseState>();
  return state && state->paused();
}

void SettingsPanel::setPaused(engine::Scene& scene, bool on) { scene.system<PauseState>().setPaused(on); }

int32_t SettingsPanel::framesPerSecond(engine::Scene& scene) {
  return Settings::storedFramesPerSecond(scene.prefs());
}

// Settings are loaded and applied before the buttons are wired, and the panel starts hidden. The
// toggles read the settings at click time, so they flip the current value.
void SettingsPanel::Awake() {
  settings_ = Settings::load(scene().prefs());
  apply();
  listen(gearButton, [this] { open(); });
  listen(closeButton, [this] { close(); });
  listen(soundButton, [this] { setSoundOn(!settings_.soundOn); });
  listen(volumeDownButton, [this] { stepVolume(-1); });
  listen(volumeUpButton, [this] { stepVolume(1); });
  listen(reducedMotionButton, [this] { setReducedMotion(!settings_.reducedMotion); });
  listen(fpsButton, [this] { setFramesPerSecond(settings_.framesPerSecond == 60 ? 30 : 60); });
  if (panel) panel->setActive(false);
  refresh();
}

void SettingsPanel::Update() {
  auto& input = scene().system<engine::Input>();
  // Esc changes only the pause flag; the comparison below shows or hides the panel in the same
  // frame.
  if (input.getKeyDown("escape")) setPaused(scene(), !paused(scene()));
  if (input.getKeyDown("m")) setSoundOn(!settings_.soundOn);
  // The open panel is the pause. A pause or resume from outside the panel (Esc, the window losing
  // focus) shows or hides it; the panel shown some other way pauses.
  if (!panel) return;
  // Read after the Esc handling. With the panel open and the game running, `wasPaused_` decides:
  // true means someone resumed, so the panel closes; false means the panel was just shown, so the
  // game pauses.
  const bool pausedNow = paused(scene());
  if (pausedNow && !isOpen())
    showPaused();
  else if (!pausedNow && isOpen() && wasPaused_)
    close();
  else if (!pausedNow && isOpen())
    setPaused(scene(), true);
  // Read again because the branches above may have changed the flag.
  wasPaused_ = paused(scene());
}

void SettingsPanel::setSoundOn(bool on) {
  settings_.soundOn = on;
  save(Settings::kSoundKey, on ? 1 : 0);
}

void SettingsPanel::stepVolume(int32_t tenths) {
  // Limiting the step first keeps the sum within -10 to 20; a huge argument added directly could
  // overflow.
  const int32_t step = std::clamp(tenths, -Settings::kVolumeSteps, Settings::kVolumeSteps);  // no overflow
  settings_.volumeTenths = std::clamp(settings_.volumeTenths + step, 0, Settings::kVolumeSteps);
  save(Settings::kVolumeKey, settings_.volumeTenths);
}

void SettingsPanel::setReducedMotion(bool on) {
  settings_.reducedMotion = on;
  save(Settings::kReducedMotionKey, on ? 1 : 0);
}

void SettingsPanel::setFramesPerSecond(int32_t fps) {
  if (fps != 30 && fps != 60) {
    engine::log().warning("settings: " + std::to_string(fps) + " frames per second is not 30 or 60; ignored");
    return;
  }
  settings_.framesPerSecond = fps;
  save(Settings::kFpsKey, fps);
}

void SettingsPanel::open() {
  // The panel is a window of the board screen: opening it closes any other and raises it.
  if (panel) panel->setActive(true);
  setPaused(scene(), true);
  refresh();
}

// The title flag is cleared before the refresh, so the next opening by the gear reads as settings
// and not as a pause.
void SettingsPanel::close() {
  setPaused(scene(), false);
  shownPaused_ = false;
  if (panel) panel->setActive(false);
  refresh();
}

bool SettingsPanel::isOpen() const { return panel && panel->activeSelf(); }

void SettingsPanel::showPaused() {
  // Set before opening, whose refresh picks the title from it.
  shownPaused_ = true;
  open();
}

// The caller must have changed `settings_` already: applying and refreshing read from there, not
// from `value`.
void SettingsPanel::save(std::string_view key, int32_t value) {
  scene().prefs().setInt(key, value);
  apply();
  refresh();
}

void SettingsPanel::apply() {
  scene().system<engine::Tweens>().setReducedMotion(settings_.reducedMotion);
  engine::SoundSource::setMasterMute(!settings_.soundOn);
  engine::SoundSource::setMasterVolume(settings_.effectsVolume());
}

void SettingsPanel::refresh() {
  setLabel(titleText, std::string(shownPaused_ ? kPausedTitle : kTitle));
  setLabel(soundText, settings_.soundOn ? "On" : "Off");
  if (muteMark) muteMark->setActive(!settings_.soundOn);
  setLabel(volumeText, std::to_string(settings_.volumeTenths * 10) + "%");
  setLabel(reducedMotionText, settings_.reducedMotion ? "On" : "Off");
  setLabel(fpsText, std::to_string(settings_.framesPerSecond) + " FPS");
  // Each volume button is disabled at its end of the range, 0 or 10 tenths.
  if (volumeDownButton) volumeDownButton->setInteractable(settings_.volumeTenths > 0);
  if (volumeUpButton) volumeUpButton->setInteractable(settings_.volumeTenths < Settings::kVolumeSteps);
}

}  // namespace game
