#pragma once
// The interstitial timer: it runs over and over with play time. Nothing shows an advert yet.
#include "engine/core/Component.h"

namespace game {

class Ads : public engine::Component {
 public:
  float timeToShowInterstitial = 180;  // seconds

  void Update() override;
  float timer() const { return timer_; }

 private:
  float timer_ = 0;
};

}  // namespace game
