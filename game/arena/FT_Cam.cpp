/*
 * Moves the camera in whole ticks toward the tracked object, then adds any shake on top of the new
 * position. A key change is read last, so it steers the follow from the next frame.
 */
#include "game/arena/FT_Cam.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"

namespace game {

FT_Cam* FT_Cam::myslf = nullptr;

void FT_Cam::Awake() { myslf = this; }

void FT_Cam::OnDestroy() {
  if (myslf == this) myslf = nullptr;
}

void FT_Cam::Start() { currentTrackedObject = trackedObject; }

void FT_Cam::ToggleShake(float shakeTime) {
  if (myslf) myslf->shakeTimer.StartTimer(shakeTime);
}

void FT_Cam::LateUpdate() {
  if (targetCamera && currentTrackedObject) {
    engine::Transform& cam = targetCamera->transform();
    const engine::Vec3 t = currentTrackedObject->transform().position();
    engine::Vec3 c = cam.position();
    // The offset is added on every tick, so the camera settles where the blend cancels it, at the
    // target plus offset / kBlend: an offset of 1 rests 20 units away.
    for (int n = ticks_.advance(scene().deltaTime()); n > 0; --n) c = c + (t - c) * kBlend + offset;
    cam.setPosition(c);
  }
  shakeTimer.UpdateTimer(scene().deltaTime());
  if (shakeTimer.IsActive()) Jolt();
  engine::Input& input = scene().system<engine::Input>();
  if (input.getKeyDown("left shift")) currentTrackedObject = trackedObjectZoom;
  if (input.getKeyUp("left shift")) currentTrackedObject = trackedObject;
}

void FT_Cam::Jolt() {
  if (!targetCamera) return;
  const float now = static_cast<float>(scene().time());
  // The lowest() start value lets the first jolt through at once; later ones wait for more than
  // shakeDelay.
  if (!(now > lastShakeTime + shakeDelay)) return;
  engine::Transform& cam = targetCamera->transform();
  engine::Random& r = scene().random();
  const float side = r.range(-kJolt, kJolt), up = r.range(-kJolt, kJolt);
  cam.setPosition(cam.position() + cam.right() * side + cam.up() * up);
  lastShakeTime = now;
}

}  // namespace game
