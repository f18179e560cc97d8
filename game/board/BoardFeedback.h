#pragma once
// Presentation of the board, never its rules. It follows the moments the rules raise: pieces that
// would merge glow during a drag; a merge is seen (the piece swells, the dragged one flies in, a
// sparkle and a rising "+N XP"); released pieces fly to the slot they land on and a refused one
// shakes; a level-up shows a banner, opens its slots one by one and flies coins to the wallet, which
// swells as coins reach it; and
// every moment is heard. With reduced motion nothing moves: labels and the banner just appear for a
// while. Nothing here changes what the rules decide or when.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/ui/Color.h"

namespace engine {
class GameObject;
class SoundSource;
}  // namespace engine

namespace game {

class BoardFeedback : public engine::Component {
 public:
  // The child of a piece that shows the glow; the layout gives every piece one, hidden.
  static constexpr const char* kHighlightName = "highlight";
  // A run of coin payments in quick succession sounds once.
  static constexpr float kCoinSoundGap = 0.15f;
  // How long the transient labels and the level-up banner stay.
  static constexpr float kXpSeconds = 0.8f;
  static constexpr float kBannerSeconds = 1.8f;
  static constexpr float kLandingSeconds = 0.18f;
  static constexpr float kSlotOpeningGap = 0.15f;
  // How far above the board's top edge the level-up banner's centre sits.
  static constexpr float kBannerLift = 160;
  // When the last level-up coin reaches the wallet.
  static constexpr float kCoinsArrive = 1.37f;

  engine::SoundSource* sound = nullptr;
  // Where transient pictures and labels go: a layer over the whole screen, under the windows.
  engine::GameObject* effects = nullptr;
  // Where level-up coins fly to (the wallet's coin), and the pictures used.
  engine::GameObject* wallet = nullptr;
  std::string sparklePicture, coinPicture;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void highlight();
  void play(const char* clip);
  bool reduced() const;

  void onMerge(engine::GameObject* piece, int64_t xp);
  void onUnpack(engine::GameObject* piece);
  void onRefusedDrop(engine::GameObject* piece);
  void onLanded(engine::GameObject* piece, engine::Vec3 from);
  void onProduce(engine::GameObject* piece, int64_t coins);
  void onRefused();
  void onPurchase();
  void onSale(int64_t coins);
  void onLevelUp(int32_t level, int64_t coins);

  // A picture or a label on the effects layer, centred on a world point; null without the layer.
  engine::GameObject* picture(engine::Vec3 at, float size, const std::string& sprite, engine::Color c);
  engine::GameObject* label(engine::Vec3 at, engine::Vec2 size, std::string text, float fontSize, engine::Color c);
  void sparkle(engine::Vec3 at, int count);
  // The wallet's coin swells for a moment as coins reach it (the balance label itself keeps its rule).
  void pulseWallet(float delay);
  engine::Sequence LevelUpBanner(int32_t level, int64_t coins);

  float sinceCoin_ = 1;
  bool glowing_ = false;  // a drag was under way at the last look
  engine::Ref<engine::GameObject> refused_;  // the piece refused in the current gesture
};

}  // namespace game
