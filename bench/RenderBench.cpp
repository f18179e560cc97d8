// One frame of a board-like screen on the software renderer at 1080×1920: about 200 widgets
// (rounded panels, pictures, labels, a radial and a bar fill) over a 3D view of 100 boxes.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

// Writes p0.svg to p3.svg, the names buildScreen gives its sprites, into a fixed temporary folder;
// a later call overwrites the same four files.
std::string pictureFolder() {
  auto dir = std::filesystem::temp_directory_path() / "chestfall-render-bench";
  std::filesystem::create_directories(dir);
  // Only the first corner's x differs: 60, 80, 100 and 120. Each stream is a temporary that closes
  // at the end of its statement, so the files are complete before the path is returned.
  for (int i = 0; i < 4; ++i)
    std::ofstream(dir / ("p" + std::to_string(i) + ".svg"))
        << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512"><path fill="currentColor" d="M)"
        << 60 + i * 20 << R"( 80L450 120L400 460L90 400z"/></svg>)";
  return dir.string();
}

void buildScreen(Scene& scene) {
  GameObject* canvas = scene.create("Canvas");
  canvas->add<Canvas>();
  // With anchors and pivot all at zero, corner is an offset from the parent's own corner: children
  // of a slot are placed within the slot, not on the screen.
  auto place = [&](GameObject* go, Vec2 corner, Vec2 size) {
    RectTransform::of(*go).set({.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .anchoredPosition = corner, .sizeDelta = size});
  };
  int widgets = 0;
  // 5×6 slots, each a rounded panel, a picture, a tier label and a badge: 120 widgets.
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < 5; ++col) {
      // A step of 204 leaves 14 between slots 190 wide. The last column ends at 856 + 190 = 1046,
      // inside the 1080 width, and the last row at 1080 + 190 = 1270, before the header starts at
      // 1330.
      Vec2 at{40.f + col * 204, 60.f + row * 204};
      GameObject* slot = scene.create("Slot", canvas);
      Image* bg = slot->add<Image>();
      bg->setColor(engine::hexColor(0x2f5866));
      bg->setCornerRadius(24);
      place(slot, at, {190, 190});
      GameObject* piece = scene.create("Piece", slot);
      // Neighbours in a row or column get different pictures, and all four are in use.
      piece->add<Image>()->setSprite("p" + std::to_string((row + col) % 4));
      place(piece, {20, 20}, {150, 150});
      GameObject* badge = scene.create("Badge", slot);
      Image* b = badge->add<Image>();
      b->setColor(engine::hexColor(0xf6c445));
      b->setCornerRadius(20);
      place(badge, {130, 130}, {56, 56});
      GameObject* tier = scene.create("Tier", slot);
      Text* t = tier->add<Text>();
      // Numbers run from 1 to 30, so no two tier labels share a text.
      t->setText(std::to_string(row * 5 + col + 1));
      t->setFontSize(40);
      t->setBold(true);
      place(tier, {130, 130}, {56, 56});
      widgets += 4;
    }
  // A header with labels, bars and buttons until about 200.
  for (int i = 0; widgets < 200; ++i, ++widgets) {
    // widgets enters at 120, so this loop adds 80 objects, one widget each.
    GameObject* go = scene.create("Header", canvas);
    Vec2 at{40.f + (i % 6) * 170, 1330.f + (i / 6) * 48};
    // i = 0, 3, 6 and so on become labels, 27 of the 80; the others alternate between radial and
    // bar fills by the parity of i.
    if (i % 3 == 0) {
      Text* t = go->add<Text>();
      t->setText(i % 2 ? "1.25K" : "Level " + std::to_string(i));
      t->setFontSize(36);
    } else {
      Image* im = go->add<Image>();
      im->setColor(i % 2 ? engine::hexColor(0x6cc070) : engine::hexColor(0x3b6473));
      im->setFillMethod(i % 2 ? Image::FillMethod::Radial360 : Image::FillMethod::Horizontal);
      // A partial amount, so neither kind of fill comes down to a plain full rectangle.
      im->setFillAmount(0.6f);
    }
    place(go, at, {160, 44});
  }
  GameObject* cam = scene.create("Camera");
  cam->setTag("MainCamera");
  cam->transform().setPosition({0, 6, -8});
  cam->transform().setEulerAngles({30, 0, 0});
  // Full width and 0.7 of the height, so the 3D view covers only part of the screen.
  cam->add<Camera>()->viewport = {0, 0.3f, 1, 0.7f};
  for (int i = 0; i < 100; ++i) {
    GameObject* box = scene.create("Box");
    // A 10×10 grid: x runs from -6.3 to 6.3 and z from 0 to 18, ahead of the camera at z = -8.
    box->transform().setPosition({(i % 10 - 4.5f) * 1.4f, 0.5f, (i / 10) * 2.f});
    MeshRenderer* m = box->add<MeshRenderer>();
    m->color = i % 2 ? engine::hexColor(0x8a8f7a) : engine::hexColor(0xe0524a);
  }
}

// part 0: the whole frame, 1: the world only, 2: the interface only.
void renderFrames(benchmark::State& state, int part) {
  const int w = 1080, h = 1920;
  // The software renderer draws into this surface, so no window or graphics card is involved.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sr = SDL_CreateSoftwareRenderer(surface);
  {
    Scene scene;
    UiSystem& ui = scene.system<UiSystem>();
    ui.setScreenSize(w, h);
    buildScreen(scene);
    Camera::setScreenSize(scene, w, h);
    ui.layout();
    Renderer renderer(sr, pictureFolder());
    // The world part is given the same surface that sr draws to, so boxes and widgets end up in
    // one picture.
    renderer.world().setSoftwareTarget(surface);
    renderer.drawFrame(scene, w, h);  // warm the caches, as every frame after the first finds them
    for (auto _ : state) {
      if (part == 0) renderer.drawFrame(scene, w, h);
      if (part == 1) renderer.drawWorld(scene, w, h);
      if (part == 2) renderer.drawInterface(scene, w, h);
      // The partial draws need the frame closed by hand; drawFrame is used without this call.
      if (part != 0) renderer.endFrame();
      // Makes the compiler treat memory as read here, so pixel writes can't be dropped as unused.
      benchmark::ClobberMemory();
    }
    // The counts describe the last frame drawn and are reported only for whole frames.
    if (part == 0) {
      state.counters["widgets"] = static_cast<double>(renderer.stats().widgets);
      state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
    }
  }
  // Scene and Renderer went out of scope with the block above, so nothing of theirs outlives sr;
  // the surface goes last because sr draws into it.
  SDL_DestroyRenderer(sr);
  SDL_FreeSurface(surface);
}
void BM_RenderBoardFrameSoftware(benchmark::State& state) { renderFrames(state, 0); }
void BM_RenderBoardWorldSoftware(benchmark::State& state) { renderFrames(state, 1); }
void BM_RenderBoardInterfaceSoftware(benchmark::State& state) { renderFrames(state, 2); }
BENCHMARK(BM_RenderBoardFrameSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderBoardWorldSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderBoardInterfaceSoftware)->Unit(benchmark::kMillisecond);

// Times the world's build step without SDL or any drawing, on the same screen the drawing
// benchmarks use.
void BM_RenderWorldBuildOnly(benchmark::State& state) {
  Scene scene;
  scene.system<UiSystem>().setScreenSize(1080, 1920);
  buildScreen(scene);
  Camera::setScreenSize(scene, 1080, 1920);
  WorldRenderer world;
  // The view is computed once, outside the timing. Camera::main is dereferenced unchecked, so
  // buildScreen must have run first.
  WorldView view = viewOf(*Camera::main(scene), 1080, 1920);
  for (auto _ : state) benchmark::DoNotOptimize(world.build(scene, view).size());
}
BENCHMARK(BM_RenderWorldBuildOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
