/*
 * Moves the camera between its poses on two game events and follows the hero in the physics step.
 * Taking a pose turns the camera at once but only changes the target offset, so the position
 * glides there over the next steps.
 */
#include "game/run/CameraControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/run/FinishLevelShooter.h"
#include "game/run/StartPanel.h"

namespace game {

void CameraControl::OnEnable() {
  StartPanel::OnStartLevel.subscribe(this, &CameraControl::MoveCamera);
  FinishLevelShooter::OnGameOver.subscribe(this, &CameraControl::FinshCmera);
}

void CameraControl::OnDisable() {
  StartPanel::OnStartLevel.unsubscribe(this, &CameraControl::MoveCamera);
  FinishLevelShooter::OnGameOver.unsubscribe(this, &CameraControl::FinshCmera);
}

void CameraControl::take(const Pose& pose) {
  offset = pose.offset;
  transform().setEulerAngles(pose.rotation);
}

void CameraControl::Start() {
  loaderPlayer = scene().findWithTag("Player");
  finishCamera = false;
  take(kWaiting);
}

void CameraControl::MoveCamera() {
  // Once the finish pose is taken, a late start event must not pull the camera back to the running
  // pose.
  if (!finishCamera) take(kRunning);
}

void CameraControl::FinshCmera() {
  finishCamera = true;
  take(kFinish);
}

void CameraControl::FixedUpdate() {
  engine::GameObject* hero = loaderPlayer.get();
  // With no hero, or after it is destroyed, the camera stays where it is.
  if (!hero) return;
  loaderPlayerPosition = hero->transform().position();
  // The share of the remaining distance covered per step: speed 8 with a 0.02 s step gives 0.16.
  // The clamp stops a long step from overshooting the target.
  float t = engine::clamp01(camPositionSpeed * scene().fixedDeltaTime());
  transform().setPosition(engine::lerp(transform().position(), loaderPlayerPosition + offset, t));
}

}  // namespace game
