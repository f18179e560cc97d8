#pragma once
// Presentation of the board, never its rules: while a piece is dragged, the pieces it would merge
// with glow; and the board's moments are heard (tap, unpack, merge, coins, level-up, a refusal).
// It only watches the board and the wallet; nothing it does changes what they decide.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class SoundSource;
}

namespace game {

class BoardFeedback : public engine::Component {
 public:
  // The child of a piece that shows the glow; the layout gives every piece one, hidden.
  static constexpr const char* kHighlightName = "highlight";
  // A run of coin payments in quick succession sounds once.
  static constexpr float kCoinSoundGap = 0.15f;

  engine::SoundSource* sound = nullptr;

  void Start() override;
  void LateUpdate() override;

  // Whether a piece of id `held` dropped on a piece of id `other` would merge (the drop rule's ids).
  static bool wouldMerge(int32_t held, int32_t other);

 private:
  struct Board {
    int pieces = 0;
    int unpacked = 0;
  };
  Board countBoard() const;
  void highlight();
  void play(const char* clip);

  int64_t coins_ = 0;
  int32_t level_ = 0;
  Board board_;
  std::string toast_;
  float sinceCoin_ = 1;
  bool glowing_ = false;  // a drag was under way at the last look
};

}  // namespace game
