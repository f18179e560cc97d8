#pragma once
// The run's widgets in the upper part of the canvas: the progress bar, the ammunition bar, the
// zombie-level banner, the hero's drop target and the start, level-complete and restart panels.
#include "game/layout/RunLayout.h"

namespace game::layout {

void buildRunWidgets(engine::GameObject& canvas, const LevelDataShooter& levels, RunWidgets& w);

}  // namespace game::layout
