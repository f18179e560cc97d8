/*
 * Runs an endless three-lane course in which the runner stays near the origin and the track
 * scrolls toward it. Swipes and arrow keys only set a target position, lane, jump or slide, and
 * each frame eases the runner to that target, moves the track pool and advances the gem counter.
 * Trigger contacts either end the run or count a gem. Restarting brings back the body, the
 * collider and the middle-lane target.
 */
#include "game/toys/SimpleRunner.h"

#include <cmath>
#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ModelRenderer.h"
#include "engine/ui/Text.h"

namespace game {

using engine::Vec3;

void SimpleRunner::Start() {
  box_ = gameObject().get<engine::BoxCollider>();
  // The pool must be found before the first spawn, which does nothing without it.
  tracksPool = scene().find("TracksPool");
  if (tracksPool)
    startPosition = tracksPool->transform().position();
  else
    engine::log().info("TracksPool was not found");
  if (static_cast<int32_t>(trackPieces.size()) < trackPiece) SpawnTrack();
  CostCount = gemCost;
  if (endGamePannel && endGamePannel->activeSelf()) endGamePannel->setActive(false);
}

// Tops the track up to `trackPiece` pieces; a template that fails is skipped, leaving the track
// short until the next call.
void SimpleRunner::SpawnTrack() {
  if (!tracksPool || tracks.empty()) return;
  const int32_t missing = trackPiece - static_cast<int32_t>(trackPieces.size());
  for (int32_t i = 0; i < missing; ++i) {
    randomTrackNum = scene().random().range(0, static_cast<int>(tracks.size()));
    engine::GameObject* piece = scene().templates().create(tracks[static_cast<size_t>(randomTrackNum)], scene());
    if (!piece) continue;
    piece->transform().setPosition({});
    piece->transform().setRotation(engine::Quat::identity());
    piece->setParent(tracksPool, true);
    trackPieces.push_back(piece);
    // The first piece stays where it was placed; each later one goes one tile length beyond the
    // piece before it.
    if (trackPieces.size() > 1)
      piece->transform().setLocalPosition(trackPieces[trackPieces.size() - 2]->transform().localPosition() +
                                          Vec3{0, 0, tileSizeZ});
  }
}

// Takes one step sideways or one up or down. Lanes run from -1 to 1: from lane 1 a step right
// gives 2, which leaves the target alone and plays only the overreach animation.
void SimpleRunner::SwipeAction(int32_t _xDir, int32_t _yDir) {
  const int32_t lane = posState + _xDir;
  if (lane >= -1 && lane <= 1) {
    if (anim && _xDir == 1) anim->setTrigger("Right");
    if (anim && _xDir == -1) anim->setTrigger("Left");
    // The height is reset to 0 as well, so a sidestep or a slide during a jump brings the runner
    // down.
    targetPos = {laneGap * static_cast<float>(lane), 0, 0};
    posState = lane;
  } else {
    engine::log().info("out of range" + std::to_string(lane));
    if (anim) anim->setTrigger(lane > 0 ? "RightOver" : "LeftOver");
  }
  if (_yDir == 1) {
    if (anim) anim->setTrigger("Jump");
    targetPos = {laneGap * static_cast<float>(posState), jumpHeight, 0};
    // Easing toward the target drives the height, and gravity would pull against it.
    if (auto* body = gameObject().get<engine::Rigidbody>()) body->setUseGravity(false);
  }
  if (_yDir == -1) {
    if (anim) anim->setTrigger("Sliding");
    if (box_) box_->setCentre(kSlideCentre);
    isSliding = true;
    // The animator takes the trigger at the frame's end; until then its clock is the old state's.
    slideBegan_ = true;
  }
}

void SimpleRunner::readSwipe() {
  const engine::Input& input = scene().system<engine::Input>();
  const bool oneTouch = input.touchCount() == 1;
  const engine::Input::Touch touch = input.getTouch(0);
  const Vec3 touchAt{touch.position.x, touch.position.y, 0};
  if (input.getMouseButtonDown(0) || (oneTouch && touch.phase == engine::Input::TouchPhase::Began)) {
    // A release counts only after a press seen here, and the mouse takes precedence when both
    // report.
    wait = true;
    firstPos = input.getMouseButtonDown(0) ? input.mousePosition() : touchAt;
  }
  if (input.getMouseButtonUp(0) || (oneTouch && touch.phase == engine::Input::TouchPhase::Ended)) {
    const Vec3 d = (input.getMouseButtonUp(0) ? input.mousePosition() : touchAt) - firstPos;
    // A tap without movement gives a zero direction, which matches none of the four tests below.
    gap = d.length() > 1e-5f ? d.normalized() : Vec3{};
    if (wait) {
      wait = false;
      // The direction has length 1, so a small x means an up or down swipe and a small y a
      // sideways one; one outside both windows does nothing.
      const bool upright = gap.x > -kAxisWindow && gap.x < kAxisWindow;
      const bool level = gap.y > -kAxisWindow && gap.y < kAxisWindow;
      if (upright && gap.y > 0) SwipeAction(0, 1);
      else if (upright && gap.y < 0) SwipeAction(0, -1);
      else if (gap.x > 0 && level) SwipeAction(1, 0);
      else if (gap.x < 0 && level) SwipeAction(-1, 0);
    }
  }
  // The arrow keys, for a keyboard.
  if (input.getKeyDown("left")) SwipeAction(-1, 0);
  if (input.getKeyDown("right")) SwipeAction(1, 0);
  if (input.getKeyDown("up")) SwipeAction(0, 1);
  if (input.getKeyDown("down")) SwipeAction(0, -1);
}

void SimpleRunner::Update() {
  const float dt = scene().deltaTime();
  readSwipe();
  // The exact comparison holds because the jump copies `jumpHeight` into the target. Easing only
  // creeps toward the top, so coming within `kApexReach` is enough to start the descent.
  if (targetPos.y == jumpHeight && distance(transform().position(), targetPos) < kApexReach)
    targetPos = {laneGap * static_cast<float>(posState), 0, 0};
  // Length times normalized time is the seconds played in the current state. The flag skips the
  // frame in which the slide began, when that clock still belongs to the previous animation.
  if (isSliding && !slideBegan_ && anim && anim->currentLength() * anim->normalizedTime() > kSlideDone) {
    if (box_ && !(box_->centre() == kStandCentre)) box_->setCentre(kStandCentre);
    isSliding = false;
  }
  slideBegan_ = false;
  transform().setPosition(lerp(transform().position(), targetPos, engine::clamp01(speed * dt)));
  scrollTrack(dt);
  countGems(dt);
}

// Once the pool has moved more than a tile it jumps back to its start and the front piece goes.
// The rest move down one slot, so the piece at one tile length lands at 0 and the track looks
// unbroken.
void SimpleRunner::scrollTrack(float dt) {
  if (!tracksPool) return;
  engine::Transform& pool = tracksPool->transform();
  if (distance(pool.position(), startPosition) > tileSizeZ) {
    pool.setPosition(startPosition);
    if (!trackPieces.empty()) {
      scene().destroy(trackPieces.front());
      trackPieces.erase(trackPieces.begin());
    }
    // Must come before the spawn, which places the new piece relative to the last one.
    for (size_t i = 0; i < trackPieces.size(); ++i)
      trackPieces[i]->transform().setLocalPosition({0, 0, tileSizeZ * static_cast<float>(i)});
    SpawnTrack();
  } else {
    // The translation is in the pool's own axes, so the runner's backward direction is converted
    // into them first.
    pool.translate(pool.inverseTransformDirection(-transform().forward()) * (dt * scrollSpeed));
  }
}

// Counts one gem at a time: `CostCount` falls from `gemCost` to 0 while the label rises by the
// same amount. With a score of 20, a cost of 10 and 4 left, it shows 26.
void SimpleRunner::countGems(float dt) {
  if (hitGem && CostCount <= 0) {
    hitGem = false;
    // Refilled together with the score's increase, so the label goes on from the full sum without
    // a jump.
    CostCount = gemCost;
    gemScore += gemCost;
    // A gem taken while this one counted starts counting now.
    if (queuedGems_ > 0) {
      --queuedGems_;
      hitGem = true;
    }
    return;
  }
  // Scaled by the cost, so a gem takes the same time to count whatever it is worth.
  if (hitGem) CostCount -= dt * gemCost * kGemCountRate;
  if (gemCountTex) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(gemScore + (gemCost - CostCount)));
    gemCountTex->setText(text);
  }
}

void SimpleRunner::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject* parent = other.gameObject().parent();
  if (!parent) return;
  // The parent's name decides: under "Obstacle" it is a crash, under any other parent a gem, and a
  // collider without a parent is ignored.
  if (parent->name() == "Obstacle") {
    if (!explosion.empty())
      if (engine::GameObject* fx = scene().templates().create(explosion, scene())) {
        fx->transform().setPosition(transform().position());
        fx->transform().setRotation(engine::Quat::identity());
      }
    if (bikeBody) bikeBody->setEnabled(false);
    posState = 0;
    targetPos = {};
    // With the box off, the crashed runner sets off nothing more through it until the restart
    // turns it back on.
    if (box_) box_->setEnabled(false);
    if (endGamePannel) endGamePannel->setActive(true);
    return;
  }
  // Gems taken during a count are queued, so each still adds its full cost.
  if (hitGem)
    ++queuedGems_;
  else
    hitGem = true;
}

// Undoes what the crash switched off; the gem score and the track carry on as they were.
void SimpleRunner::GameRestart() {
  if (bikeBody && !bikeBody->enabled()) bikeBody->setEnabled(true);
  targetPos = {};
  if (box_) box_->setEnabled(true);
  if (endGamePannel) endGamePannel->setActive(false);
}

}  // namespace game
