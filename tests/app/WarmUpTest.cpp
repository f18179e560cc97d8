#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "app/BusyRun.h"
#include "engine/core/GameObject.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/BusyRun.h"

namespace {

std::vector<uint8_t> pixels(const engine::OffscreenTarget& target) {
  SDL_RenderFlush(target.renderer());
  const SDL_Surface* s = target.surface();
  const auto* p = static_cast<const uint8_t*>(s->pixels);
  return {p, p + static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h)};
}

// The warm-up runs after the first frame is shown: it must draw the busy world (or it readies
// nothing) and leave the screen, its target and the renderer's direct path as they were. The
// renderer draws triangles straight into the screen's surface here, as screenshots do.
TEST(WarmUp, DrawsTheBusyWorldOffScreenAndLeavesTheScreenAsItWas) {
  constexpr int kW = 216, kH = 384;
  engine::OffscreenTarget target(kW, kH);
  ASSERT_TRUE(target.ok());
  engine::Renderer renderer(target.renderer());
  renderer.world().setSoftwareTarget(target.surface());

  engine::Scene shown;
  engine::GameObject* canvas = shown.create("Canvas");
  canvas->add<engine::Canvas>();
  engine::GameObject* panel = shown.create("Panel", canvas);
  panel->add<engine::Image>()->setColor(engine::hexColor(0xf6c445));
  engine::RectTransform::of(*panel).fillParent();
  shown.system<engine::UiSystem>().setScreenSize(kW, kH);
  shown.system<engine::UiSystem>().layout();
  renderer.drawFrame(shown, kW, kH);
  const std::vector<uint8_t> before = pixels(target);

  app::warmUpDrawing(renderer, shown, support::gameModels(), kW, kH);

  EXPECT_GT(renderer.stats().triangles, 1000u) << "the busy world was not drawn";
  EXPECT_EQ(SDL_GetRenderTarget(target.renderer()), nullptr);
  EXPECT_EQ(renderer.world().softwareTarget(), target.surface());
  EXPECT_TRUE(pixels(target) == before) << "the warm-up drew on the screen";
}

}  // namespace
