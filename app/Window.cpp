#include "app/Window.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/ConsoleView.h"
#include "app/PointerFilter.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Log.h"
#include "engine/fx/SoundSource.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "game/layout/Palette.h"

namespace app {

namespace {

constexpr const char* kHeadlessHint =
    "  to play without a window: chestfall --headless [--script FILE] (see docs/scripting.md)\n"
    "  to run on that driver anyway: set SDL_VIDEODRIVER to its name\n";

// A stall (a dragged window, a breakpoint) counts as this much time at most.
constexpr float kMaxFrameTime = 0.25f;
// The longest sleep of a paused loop between two looks at the scene.
constexpr int kPausedWaitMs = 250;
// Mixed into the frame's sum while the dimmed overlay is up, so going away and back redraws.
constexpr uint64_t kAwayMark = 0x9e3779b97f4a7c15ull;

// Starts SDL's video; false, after saying why and how to play without a window, when there is no
// display or SDL fell back to a driver that shows nothing.
bool startVideo(Uint32 flags) {
  if (SDL_InitSubSystem(flags) != 0) {
    std::fprintf(stderr, "chestfall: cannot start the display: %s\n%s", SDL_GetError(), kHeadlessHint);
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (videoDriverShowsWindows(driver ? driver : "", SDL_getenv("SDL_VIDEODRIVER"))) return true;
  std::fprintf(stderr,
               "chestfall: there is no display to show a window on (SDL fell back to its \"%s\" video driver)\n%s",
               driver ? driver : "", kHeadlessHint);
  SDL_QuitSubSystem(flags);
  return false;
}

struct SdlSession {
  bool ok = false;
  int failure = 1;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SdlSession(const WindowConfig& c) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (!startVideo(SDL_INIT_VIDEO | SDL_INIT_EVENTS)) {
      failure = 2;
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

// While the window is away (focus lost, in the background) nothing runs; the board shows dimmed.
void drawPausedOverlay(engine::Renderer& r, int w, int h) {
  engine::Painter painter(r.sdl());
  painter.fillRect({0, 0, float(w), float(h)}, game::palette::kPauseDim);
  float scale = std::min(w / 1080.f, h / 1920.f);
  auto label = [&](const char* text, float size, float y, engine::Color c) {
    if (const auto* l = r.text().get(text, int(size * scale), c, true, 0, engine::Text::HAlign::Center))
      painter.drawTexture(l->texture, {std::round((w - l->width) * 0.5f), std::round(h * y - l->height * 0.5f),
                                       float(l->width), float(l->height)}, engine::Color::white());
  };
  label("Paused", 110, 0.45f, game::palette::kText);
}

}  // namespace

int checkDisplay() {
  // Left running for the window: started a second time, SDL's video now and then misses the X
  // display it had just found and falls back to the off-screen driver.
  return startVideo(SDL_INIT_VIDEO) ? 0 : 2;
}

bool videoDriverShowsWindows(std::string_view driver, const char* requested) {
  auto same = [](std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
  };
  if (!same(driver, "offscreen") && !same(driver, "dummy")) return true;
  std::string_view list = requested ? requested : "";
  while (!list.empty()) {
    const size_t comma = list.find(',');
    if (same(list.substr(0, comma), driver)) return true;
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
  }
  return false;
}

// Everything one window's loop holds between its frames.
struct WindowLoop::State {
  engine::Scene& scene;
  engine::Preferences& prefs;
  const WindowConfig& config;
  SdlSession sdl;
  std::unique_ptr<engine::Renderer> renderer;
  std::unique_ptr<engine::AudioOutput> audio;
  engine::Input* input = nullptr;
  engine::UiSystem* ui = nullptr;
  engine::DebugConsole* console = nullptr;
  PointerFilter filter;
  std::vector<InputAction> actions;
  int pixelW = 0, pixelH = 0;
  bool away = false, wasPaused = false, quit = false;
  // What the screen shows, as the renderer sums it up; a frame equal to it is not drawn again.
  uint64_t shown = 0;
  bool mustDraw = true, warmedUp = false;
  int frame = 0;
  Uint64 freq = SDL_GetPerformanceFrequency();
  Uint64 last = 0;

  State(engine::Scene& s, engine::Preferences& p, const WindowConfig& c) : scene(s), prefs(p), config(c), sdl(c) {}
  bool flushPrefs() { return config.hooks.flush && config.hooks.flush(); }
  void updateSizes();
  bool step();
};

void WindowLoop::State::updateSizes() {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(sdl.window, &ww, &wh);
  SDL_GetRendererOutputSize(sdl.renderer, &pw, &ph);
  filter.setSizes(ww, wh, pw, ph);
  if (pw != pixelW || ph != pixelH) {
    pixelW = pw;
    pixelH = ph;
    ui->setScreenSize(static_cast<float>(pw), static_cast<float>(ph));
    engine::Camera::setScreenSize(scene, pw, ph);
  }
}

WindowLoop::WindowLoop(engine::Scene& scene, engine::Preferences& prefs, const WindowConfig& config)
    : s_(std::make_unique<State>(scene, prefs, config)) {
  State& st = *s_;
  if (!st.sdl.ok) {
    status_ = st.sdl.failure;
    return;
  }
  st.renderer = std::make_unique<engine::Renderer>(st.sdl.renderer, config.picturesFolder);
  st.renderer->backdrop = game::palette::kBackdrop;
  st.audio = std::make_unique<engine::AudioOutput>(false);
  if (config.hooks.sounds) config.hooks.sounds(st.audio->mixer());
  engine::SoundSource::setOutput(st.audio->soundSourceOutput());
  st.input = &scene.system<engine::Input>();
  st.ui = &scene.system<engine::UiSystem>();
  st.console = &scene.system<engine::DebugConsole>();
  st.last = SDL_GetPerformanceCounter();
  st.updateSizes();
}

WindowLoop::~WindowLoop() {
  if (status_ != 0) return;
  if (!s_->flushPrefs()) s_->prefs.commit();
  engine::SoundSource::setOutput({});
}

bool WindowLoop::frame() {
  if (status_ != 0 || !open()) return false;
  return s_->step();
}

bool WindowLoop::open() const {
  return status_ == 0 && !s_->quit && (s_->config.maxFrames <= 0 || s_->frame < s_->config.maxFrames);
}

SDL_Window* WindowLoop::window() const { return s_->sdl.window; }

engine::Vec2 WindowLoop::windowPoint(engine::Vec2 screen) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(s_->sdl.window, &ww, &wh);
  const float sx = s_->pixelW > 0 ? static_cast<float>(ww) / static_cast<float>(s_->pixelW) : 1.f;
  const float sy = s_->pixelH > 0 ? static_cast<float>(wh) / static_cast<float>(s_->pixelH) : 1.f;
  return {screen.x * sx, (static_cast<float>(s_->pixelH) - screen.y) * sy};
}

bool WindowLoop::State::step() {
  const WindowHooks& hooks = config.hooks;
  SDL_Event e;
  actions.clear();
  while (SDL_PollEvent(&e)) {
    // The console is drawn over the frame, outside the renderer's sum: what it takes redraws.
    if (feedConsole(e, *console))
      mustDraw = true;
    else
      filter.translate(e, actions);
  }
  for (const InputAction& a : actions) {
    switch (a.kind) {
      case InputAction::Kind::PointerDown:
        input->pointerDown(a.button, a.position);
        break;
      case InputAction::Kind::PointerMove:
        input->pointerMove(a.position);
        break;
      case InputAction::Kind::PointerUp:
        input->pointerUp(a.button, a.position);
        break;
      case InputAction::Kind::Wheel:
        input->mouseWheel(a.wheel);
        break;
      case InputAction::Kind::KeyDown:
        input->keyDown(a.key);
        break;
      case InputAction::Kind::KeyUp:
        input->keyUp(a.key);
        break;
      // The settings panel owns pause and mute (it saves the mute and shows "Paused"); it reads
      // the Esc and M keys, which the filter has passed on already as key events.
      case InputAction::Kind::TogglePause:
      case InputAction::Kind::ToggleMute:
        break;
      case InputAction::Kind::FocusLost:
      case InputAction::Kind::Background:
        away = true;
        if (hooks.pause) hooks.pause(scene);
        break;
      case InputAction::Kind::FocusGained:
      case InputAction::Kind::Foreground:
        away = false;
        break;
      case InputAction::Kind::Resized:
        updateSizes();
        mustDraw = true;
        break;
      case InputAction::Kind::Exposed:
        mustDraw = true;
        break;
      case InputAction::Kind::Quit:
        quit = true;
        break;
    }
  }
  bool paused = away || (hooks.paused && hooks.paused(scene));
  if (paused != wasPaused) {
    if (paused) {
      // A drag under way goes back where it began; the buttons' late release then finds no gesture.
      ui->cancelAll();
      input->releaseAll();
      filter.reset();
      if (!flushPrefs()) prefs.commit();
    }
    audio->setPaused(paused);
    wasPaused = paused;
  }
  int fps = hooks.framesPerSecond ? hooks.framesPerSecond(scene) : config.framesPerSecond;
  double frameBudget = 1.0 / std::clamp(fps, 10, 240);

  Uint64 now = SDL_GetPerformanceCounter();
  float dt = std::min(static_cast<float>(static_cast<double>(now - last) / freq), kMaxFrameTime);
  last = now;
  updateSizes();
  if (!quit && !away) scene.step(dt);
  audio->update();

  // Only a frame that differs from the one on screen is drawn: an idle board or a paused screen
  // costs little more than its event pump and its step.
  const uint64_t frameShown = renderer->prepareFrame(scene, pixelW, pixelH) ^ (away ? kAwayMark : 0);
  const bool draw = mustDraw || frameShown != shown;
  if (draw) {
    renderer->drawPrepared(scene, pixelW, pixelH);
    drawConsole(*renderer, *console, pixelW, pixelH);
    if (away) drawPausedOverlay(*renderer, pixelW, pixelH);
    if (config.afterDraw) config.afterDraw(sdl.renderer, pixelW, pixelH);
    SDL_RenderPresent(sdl.renderer);
    shown = frameShown;
    mustDraw = !renderer->lastFrameComplete();
  }
  if (config.afterFrame) config.afterFrame(sdl.renderer, pixelW, pixelH, draw);
  if (draw && !warmedUp) {
    warmedUp = true;
    if (config.warmUp) config.warmUp(*renderer, scene, pixelW, pixelH);
  }

  double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
  if (paused && !draw)
    // Paused, game time stands still: only input changes the screen, so sleep until some comes.
    SDL_WaitEventTimeout(nullptr, kPausedWaitMs);
  else if (spent < frameBudget)
    SDL_Delay(static_cast<Uint32>((frameBudget - spent) * 1000));
  ++frame;
  return !quit;
}

int runWindowed(engine::Scene& scene, engine::Preferences& prefs, const WindowConfig& config) {
  WindowLoop loop(scene, prefs, config);
  if (loop.status() != 0) return loop.status();
  while (loop.frame()) {
  }
  return 0;
}

}  // namespace app
