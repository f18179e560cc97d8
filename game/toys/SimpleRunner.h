#pragma once
// The three-lane runner: swipes (or the arrow keys) change lane, jump and slide; the track scrolls
// toward it from a pool of recycled pieces; gems count up, an "Obstacle" ends the run.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
class BoxCollider;
class GameObject;
class ModelRenderer;
class Text;
}  // namespace engine

namespace game {

class SimpleRunner : public engine::Component {
 public:
  static constexpr float kAxisWindow = 0.5f;
  static constexpr float kApexReach = 0.1f;
  static constexpr float kSlideDone = 0.95f;
  static constexpr float kGemCountRate = 10;
  static constexpr engine::Vec3 kStandCentre{0, 0.5f, 0};
  static constexpr engine::Vec3 kSlideCentre{0, 0.2f, 0};

  engine::Vec3 firstPos{};
  engine::Vec3 gap{};
  bool wait = false;
  float speed = 10;
  int32_t posState = 0;
  engine::Vec3 targetPos{};
  bool isSliding = false;
  float jumpHeight = 1;
  float laneGap = 1;
  engine::ModelRenderer* bikeBody = nullptr;
  engine::Animator* anim = nullptr;
  std::string explosion;  // effect template
  int32_t randomTrackNum = 0;
  engine::GameObject* tracksPool = nullptr;
  std::vector<std::string> tracks;  // track templates
  std::vector<engine::GameObject*> trackPieces;
  float scrollSpeed = 1;
  float tileSizeZ = 1;
  int32_t tileShiftCount = 1;
  int32_t trackPiece = 2;
  engine::Vec3 startPosition{};
  engine::Text* gemCountTex = nullptr;
  engine::GameObject* endGamePannel = nullptr;
  float gemCost = 1;
  float gemScore = 0;
  float CostCount = 1;
  bool hitGem = false;

  void SwipeAction(int32_t _xDir, int32_t _yDir);
  void SpawnTrack();
  void GameRestart();
  // Pickups taken while one was still counting, counted after it.
  int queuedGems() const { return queuedGems_; }

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void readSwipe();
  void scrollTrack(float dt);
  void countGems(float dt);

  engine::BoxCollider* box_ = nullptr;
  int queuedGems_ = 0;
  bool slideBegan_ = false;
};

}  // namespace game
