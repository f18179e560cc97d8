/*
 * Drives the bars from the hero's change events: each new share goes to a FillBar, which rescales
 * and shifts its strip. Turning toward the camera is shared through FacingBar and happens in
 * LateUpdate, after the frame's movement.
 */
#include "game/run/FloatingBars.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/run/PlayerController.h"

namespace game {

void FillBar::setFillAmount(float f) {
  // NaN, the one value unequal to itself, counts as empty; it would otherwise reach the transform.
  fill_ = engine::clamp01(f != f ? 0 : f);
  engine::Vec3 s = transform().localScale();
  transform().setLocalScale({width * fill_, s.y, s.z});
  engine::Vec3 p = transform().localPosition();
  // Scaling works around the centre, so the strip is shifted left by half of what it lost. With
  // width 1 and fill 0.5 it is 0.5 long, centred at -0.25, and its left end stays at -0.5.
  transform().setLocalPosition({-width * (1 - fill_) * 0.5f, p.y, p.z});
}

void FacingBar::Awake() { _camera = engine::Camera::main(scene()); }

void FacingBar::LateUpdate() {
  // The hero's bars wake before the run's camera is built: look it up until there is one.
  if (!_camera.get()) _camera = engine::Camera::main(scene());
  engine::Camera* cam = _camera.get();
  if (!cam) return;
  transform().lookAt(cam->transform().position());
  // lookAt() aims the forward axis at the camera; the half turn brings the bar's other side, its
  // face, round to it.
  transform().rotate({0, 180, 0});
}

void HealthBarPlayer::OnEnable() { PlayerController::HealthChanqed.subscribe(this, &HealthBarPlayer::OnHealthChanged); }

void HealthBarPlayer::OnDisable() {
  PlayerController::HealthChanqed.unsubscribe(this, &HealthBarPlayer::OnHealthChanged);
}

void HealthBarPlayer::OnHealthChanged(float valueAsPercantage) {
  // The filling is optional: a bar without one ignores the event.
  if (healthBarFilling) healthBarFilling->setFillAmount(valueAsPercantage);
}

void ArmorBarPlayer::OnEnable() { PlayerController::ArmorChanqed.subscribe(this, &ArmorBarPlayer::OnArmorChanged); }

void ArmorBarPlayer::OnDisable() { PlayerController::ArmorChanqed.unsubscribe(this, &ArmorBarPlayer::OnArmorChanged); }

void ArmorBarPlayer::OnArmorChanged(float valueAsPercantage) {
  engine::log().info("armour " + std::to_string(valueAsPercantage));
  if (armorBarFilling) armorBarFilling->setFillAmount(valueAsPercantage);
}

}  // namespace game
