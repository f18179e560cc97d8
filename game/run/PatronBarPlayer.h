#pragma once
// The ammunition bar: the stored count, a slash and the full load of the best weapon ("12/40").
// Every load of the playing field starts with a full load.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace game {

struct LevelDataShooter;

class PatronBarPlayer : public engine::Component {
 public:
  const LevelDataShooter* _levelData = nullptr;
  engine::Text* patronCauntTxt = nullptr;
  int32_t patronCaunt = 0;
  int32_t patronMaxCaunt = 0;
  int32_t level = 0;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void OnPatronChanged();
  void OnPatronPlus(int32_t patronPlus);
  int32_t fullLoad() const;
  void clampStored();
  void showText();
};

}  // namespace game
