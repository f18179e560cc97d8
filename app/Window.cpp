#include "app/Window.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/PointerFilter.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Log.h"
#include "engine/fx/SoundSource.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Palette.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {

// A stall (a dragged window, a breakpoint) counts as this much time at most.
constexpr float kMaxFrameTime = 0.25f;

struct SdlSession {
  bool ok = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SdlSession(const WindowConfig& c) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      std::fprintf(stderr, "chestfall: cannot start the display: %s\n", SDL_GetError());
      return;
    }
    window = SDL_CreateWindow(c.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(c.width, 90),
                              std::max(c.height, 160), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
      std::fprintf(stderr, "chestfall: cannot open a window: %s\n", SDL_GetError());
      return;
    }
    SDL_SetWindowMinimumSize(window, 180, 320);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (c.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
      std::fprintf(stderr, "chestfall: cannot draw into the window: %s\n", SDL_GetError());
      return;
    }
    ok = true;
  }
  ~SdlSession() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

void drawPausedOverlay(engine::Renderer& r, int w, int h, bool muted) {
  engine::Painter painter(r.sdl());
  painter.fillRect({0, 0, float(w), float(h)}, engine::Color{0, 0, 0, 0.55f});
  float scale = std::min(w / 1080.f, h / 1920.f);
  auto label = [&](const char* text, float size, float y, engine::Color c) {
    if (const auto* l = r.text().get(text, int(size * scale), c, true, 0, engine::Text::HAlign::Center))
      painter.drawTexture(l->texture, {std::round((w - l->width) * 0.5f), std::round(h * y - l->height * 0.5f),
                                       float(l->width), float(l->height)}, engine::Color::white());
  };
  label("Paused", 110, 0.45f, engine::palette::kText);
  label("Tap or press Esc to play", 54, 0.53f, engine::palette::kTextDim);
  label(muted ? "Sound off (M)" : "Sound on (M)", 48, 0.59f, engine::palette::kTextDim);
}

}  // namespace

int runWindowed(engine::Scene& scene, engine::Preferences& prefs, const WindowConfig& config) {
  SdlSession sdl(config);
  if (!sdl.ok) return 1;
  engine::Renderer renderer(sdl.renderer, config.picturesFolder);
  engine::AudioOutput audio(false);
  engine::SoundSource::setOutput(audio.soundSourceOutput());

  engine::Input& input = scene.system<engine::Input>();
  engine::UiSystem& ui = scene.system<engine::UiSystem>();
  PointerFilter filter;
  std::vector<InputAction> actions;
  int pixelW = 0, pixelH = 0;
  bool userPaused = false, away = false, wasPaused = false, quit = false, swallowUp = false;
  const double frameBudget = 1.0 / std::clamp(config.framesPerSecond, 10, 240);
  const Uint64 freq = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();

  auto updateSizes = [&] {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(sdl.window, &ww, &wh);
    SDL_GetRendererOutputSize(sdl.renderer, &pw, &ph);
    filter.setSizes(ww, wh, pw, ph);
    if (pw != pixelW || ph != pixelH) {
      pixelW = pw;
      pixelH = ph;
      ui.setScreenSize(static_cast<float>(pw), static_cast<float>(ph));
      engine::Camera::setScreenSize(scene, pw, ph);
    }
  };
  updateSizes();

  for (int frame = 0; !quit && (config.maxFrames <= 0 || frame < config.maxFrames); ++frame) {
    SDL_Event e;
    actions.clear();
    while (SDL_PollEvent(&e)) filter.translate(e, actions);
    for (const InputAction& a : actions) {
      bool paused = userPaused || away;
      switch (a.kind) {
        case InputAction::Kind::PointerDown:
          if (userPaused && a.button == 0) {
            userPaused = false;  // the tap that resumes does nothing else
            swallowUp = true;
          } else if (!paused) {
            input.pointerDown(a.button, a.position);
          }
          break;
        case InputAction::Kind::PointerMove:
          if (!paused) input.pointerMove(a.position);
          break;
        case InputAction::Kind::PointerUp:
          if (!paused && !swallowUp) input.pointerUp(a.button, a.position);
          swallowUp = false;
          break;
        case InputAction::Kind::Wheel:
          if (!paused) input.mouseWheel(a.wheel);
          break;
        case InputAction::Kind::KeyDown:
          if (!paused) input.keyDown(a.key);
          break;
        case InputAction::Kind::KeyUp:
          input.keyUp(a.key);
          break;
        case InputAction::Kind::TogglePause:
          userPaused = !userPaused;
          break;
        case InputAction::Kind::ToggleMute:
          audio.setMuted(!audio.muted());
          break;
        case InputAction::Kind::FocusLost:
        case InputAction::Kind::Background:
          away = true;
          break;
        case InputAction::Kind::FocusGained:
        case InputAction::Kind::Foreground:
          away = false;
          break;
        case InputAction::Kind::Resized:
          updateSizes();
          break;
        case InputAction::Kind::Quit:
          quit = true;
          break;
      }
    }
    bool paused = userPaused || away;
    if (paused != wasPaused) {
      if (paused) {
        input.releaseAll();
        filter.reset();
        prefs.commit();
      }
      audio.setPaused(paused);
      wasPaused = paused;
    }

    Uint64 now = SDL_GetPerformanceCounter();
    float dt = std::min(static_cast<float>(static_cast<double>(now - last) / freq), kMaxFrameTime);
    last = now;
    updateSizes();
    if (!paused && !quit) scene.step(dt);
    audio.update();

    renderer.drawFrame(scene, pixelW, pixelH);
    if (paused) drawPausedOverlay(renderer, pixelW, pixelH, audio.muted());
    if (config.afterDraw) config.afterDraw(sdl.renderer, pixelW, pixelH);
    SDL_RenderPresent(sdl.renderer);

    double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
    if (spent < frameBudget) SDL_Delay(static_cast<Uint32>((frameBudget - spent) * 1000));
  }
  prefs.commit();
  engine::SoundSource::setOutput({});
  return 0;
}

}  // namespace app
