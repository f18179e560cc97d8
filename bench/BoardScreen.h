#pragma once
// The full board screen of the benchmarks: every slot open, 20 unpacked pieces, tweens settled.
#include "engine/core/Scene.h"

namespace bench {

void buildFullBoard(engine::Scene& scene);

}  // namespace bench
