#include "app/Window.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Bot.h"
#include "app/Game.h"
#include "app/Modes.h"
#include "app/WindowBot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/prefs/PrefStore.h"
#include "game/board/ItemSlot.h"
#include "support/TempDir.h"
#include "engine/audio/SoundMixer.h"
#include "engine/fx/SoundSource.h"
#include "engine/render/Painter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/layout/Palette.h"

extern char** environ;

namespace {

// An X server of our own for the length of the test; empty display when none can start.
// Xvfb picks a free display itself (-displayfd), so tests running side by side never share one: two
// windows on one server would take the focus from each other.
struct Xvfb {
  pid_t pid = 0;
  std::string display;
  Xvfb() {
    int fds[2];
    if (pipe(fds) != 0) return;
    std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1080x1920x24", "-nolisten", "tcp", nullptr};
    int spawned = posix_spawnp(&pid, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ);
    close(fds[1]);
    if (spawned != 0) {
      pid = 0;
      close(fds[0]);
      return;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 5000) > 0) {
      char c = 0;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    close(fds[0]);
    if (number.empty()) {
      stop();
      return;
    }
    display = ":" + number;
  }
  void stop() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
      pid = 0;
    }
  }
  ~Xvfb() { stop(); }
};

struct WindowRun {
  int status = -1, frames = 0, goldFrames = 0, blueFrames = 0, width = 0;
  int drawnAtFrame[4] = {-1, -1, -1, -1};  // the scene frames of the first draws
  uint64_t sceneFrames = 0;
  int tapsHeard = 0;
  bool firstFrameSaved = false;
  int soundsGiven = 0, framesBeforeSounds = -1;
  int barFrames = 0;  // frames whose left edge shows the game's letterbox colour
  int resizes = 0;
  int drawnW = 0, drawnH = 0;      // the size of the last frame drawn
  int sizesDrawn = 0;              // drawn frames at a size the one before did not have
  int sizesNotDrawn = 0;           // frames at a new size that were not drawn
  int wantedW = 0, wantedH = 0;    // the storm's last size
};

// Runs `fn` once, in the scene frame `frame`, whatever the window draws.
struct AtFrame : engine::Component {
  uint64_t frame = 0;
  std::function<void()> fn;
  void Update() override {
    if (scene().frameCount() == frame && fn) fn();
  }
};

constexpr engine::Color kGold = engine::hexColor(0xf6c445), kBlue = engine::hexColor(0x4a9fe0);

bool near(const Uint8* c, engine::Color want) {
  auto ch = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
  return std::abs(c[0] - ch(want.r)) < 4 && std::abs(c[1] - ch(want.g)) < 4 && std::abs(c[2] - ch(want.b)) < 4;
}

// The window's child process plays on `display` through X, without sound.
void useDisplay(const std::string& display) {
  setenv("DISPLAY", display.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// A canvas filled by one panel of `colour`; returns the panel's image.
engine::Image* onePanelScene(engine::Scene& scene, engine::Color colour) {
  engine::GameObject* canvas = scene.create("Canvas");
  canvas->add<engine::Canvas>();
  engine::GameObject* panel = scene.create("Panel", canvas);
  engine::Image* image = panel->add<engine::Image>();
  image->setColor(colour);
  engine::RectTransform::of(*panel).fillParent();
  return image;
}

// Plays a one-panel scene for 12 frames on `display`; the panel turns from gold to blue in frame 6.
WindowRun playTwelveFrames(const std::string& display) {
  useDisplay(display);
  engine::Scene scene;
  engine::Image* image = onePanelScene(scene, kGold);
  auto* turn = scene.find("Canvas")->add<AtFrame>();
  turn->frame = 6;
  turn->fn = [image] { image->setColor(kBlue); };
  engine::MemoryPreferences prefs;

  WindowRun run;
  app::WindowConfig config;
  config.maxFrames = 12;
  config.width = 700;  // wider than the canvas's shape: bars left and right
  config.hooks.sounds = [&](engine::SoundMixer&) {
    ++run.soundsGiven;
    run.framesBeforeSounds = run.frames;
  };
  config.afterDraw = [&](SDL_Renderer* r, int w, int h) {
    if (run.frames < 4) run.drawnAtFrame[run.frames] = static_cast<int>(scene.frameCount());
    ++run.frames;
    run.width = w;
    Uint32 px = 0;
    SDL_Rect at{w / 2, h / 2, 1, 1};
    if (SDL_RenderReadPixels(r, &at, SDL_PIXELFORMAT_RGBA32, &px, 4) == 0) {
      const Uint8* c = reinterpret_cast<const Uint8*>(&px);
      run.goldFrames += near(c, kGold);
      run.blueFrames += near(c, kBlue);
    }
    at = {1, h / 2, 1, 1};
    if (SDL_RenderReadPixels(r, &at, SDL_PIXELFORMAT_RGBA32, &px, 4) == 0) {
      const Uint8* c = reinterpret_cast<const Uint8*>(&px);
      SDL_Color bars = engine::toSdl(game::palette::kLetterbox);
      run.barFrames += std::abs(c[0] - bars.r) < 3 && std::abs(c[1] - bars.g) < 3 && std::abs(c[2] - bars.b) < 3;
    }
  };
  run.status = app::runWindowed(scene, prefs, config);
  run.sceneFrames = scene.frameCount();
  return run;
}

// The real board screen in a window: 30 frames with a click on the chest button in frame 10.
WindowRun playTheBoard(const std::string& display) {
  useDisplay(display);
  static const app::GameData data = app::loadGameData();
  engine::Scene scene;
  engine::MemoryPreferences prefs;
  scene.setPrefs(&prefs);
  scene.load([](engine::Scene& s) { game::buildPlayingField(s, data.data.field); });

  WindowRun run;
  app::WindowConfig config;
  config.maxFrames = 30;
  auto* click = scene.create("Clicker")->add<AtFrame>();
  click->frame = 10;
  click->fn = [&] {
    // A click where the chest button lies: the window's pointer path, as a player's mouse would.
    engine::GameObject* chest = scene.find("Canvas/Board/WeaponSpawner/chest");
    if (!chest || run.width == 0) return;
    engine::Rect r = engine::RectTransform::of(*chest).rect();
    // The window is portrait and in the canvas's proportions, so one scale maps canvas to window.
    float scale = static_cast<float>(run.width) / 1080.f;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(r.center().x * scale);
    e.button.y = static_cast<int>((1920 - r.center().y) * scale);
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
  };
  config.afterDraw = [&](SDL_Renderer*, int w, int) {
    ++run.frames;
    run.width = w;
  };
  run.status = app::runWindowed(scene, prefs, config);
  run.sceneFrames = scene.frameCount();
  run.firstFrameSaved = prefs.hasKey("FIRST_LOGIN_TIME");
  if (engine::GameObject* board = scene.find("Canvas/Board"))
    if (auto* sound = board->get<engine::SoundSource>())
      for (const auto& p : sound->plays()) run.tapsHeard += p.clip == "tap";
  return run;
}

// The gold panel of playTwelveFrames while the window is resized 100 times a second for 5 s, both
// ways about, from the loop's frames as a window manager's storm of sizes would arrive.
WindowRun resizeStorm(const std::string& display) {
  useDisplay(display);
  engine::Scene scene;
  onePanelScene(scene, kGold);
  engine::MemoryPreferences prefs;

  constexpr int kResizes = 500;
  WindowRun run;
  app::WindowConfig config;
  config.maxFrames = 60 * 20;  // far more than 5 s of frames; the storm's end closes the window
  Uint32 start = 0;
  int resizes = 0, quietFrames = 0;
  config.afterDraw = [&](SDL_Renderer* r, int w, int h) {
    ++run.frames;
    Uint32 px = 0;
    SDL_Rect at{w / 2, h / 2, 1, 1};
    if (SDL_RenderReadPixels(r, &at, SDL_PIXELFORMAT_RGBA32, &px, 4) == 0) {
      const Uint8* c = reinterpret_cast<const Uint8*>(&px);
      run.goldFrames += std::abs(c[0] - 0xf6) < 4 && std::abs(c[1] - 0xc4) < 4 && std::abs(c[2] - 0x45) < 4;
    }
    if (w != run.drawnW || h != run.drawnH) ++run.sizesDrawn;
    run.drawnW = w;
    run.drawnH = h;
  };
  // The storm comes from the loop's every frame: the window draws only when what it shows changed,
  // and a new size is such a change.
  config.afterFrame = [&](SDL_Renderer* r, int w, int h, bool drawn) {
    if (!drawn && (w != run.drawnW || h != run.drawnH)) ++run.sizesNotDrawn;
    if (start == 0) start = SDL_GetTicks();
    SDL_Window* window = SDL_RenderGetWindow(r);
    const Uint32 due = std::min<Uint32>(kResizes, (SDL_GetTicks() - start) / 10);
    for (; resizes < static_cast<int>(due); ++resizes) {
      run.wantedW = 300 + (resizes * 37) % 700;
      run.wantedH = 400 + (resizes * 53) % 1400;
      SDL_SetWindowSize(window, run.wantedW, run.wantedH);
    }
    run.resizes = resizes;
    // A few frames after the last size, so the window settles and is drawn at it.
    if (resizes == kResizes && ++quietFrames == 30) {
      run.width = w;
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  };
  run.status = app::runWindowed(scene, prefs, config);
  return run;
}

// A drag of the piece on slot 0 toward the empty slot 5 on the real board, through the window's event
// path, with a store on disk, cut short or crossed by what a desktop does meanwhile.
enum class Cut {
  FocusLost,      // the window loses the focus mid-drag; the release comes later, elsewhere
  Minimised,      // likewise, minimised and restored
  LeftTheWindow,  // the pointer leaves the window and is released outside it
  TouchAndMouse,  // a finger drags while the mouse presses and moves: the finger's drop counts
};

struct DragRun {
  int status = -1;
  bool lifted = false;  // the piece followed the pointer to slot 5
  int slotAfterCut = -9, slotLater = -9;  // the slot holding the piece; -1 none, -2 the other piece moved
  bool drawnInItsSlot = false;
  size_t pendingAfterCut = 99;  // the store was saved
  size_t pendingAfterQuit = 99;
};

DragRun dragOnTheBoard(const std::string& display, const std::filesystem::path& dir, Cut cut) {
  useDisplay(display);
  static const app::GameData data = app::loadGameData();
  auto store = engine::PrefStore::open(dir).store;
  store->setInt(data.data.field.board.slots[0].name, 3);
  store->setInt(data.data.field.board.slots[1].name, 6);
  engine::Scene scene;
  scene.setPrefs(store.get());
  game::PlayingField field;
  scene.load([&field](engine::Scene& s) { field = game::buildPlayingField(s, data.data.field); });

  DragRun run;
  int frames = 0;
  engine::GameObject* piece = nullptr;
  engine::GameObject* other = nullptr;
  auto centre = [](engine::GameObject* go) { return engine::RectTransform::of(*go).rect().center(); };
  auto slotOfPiece = [&] {
    if (!piece || field.board.slots[1]->item() != other) return -2;
    for (int k = 0; k < static_cast<int>(field.board.slots.size()); ++k)
      if (field.board.slots[size_t(k)]->item() == piece) return k;
    return -1;
  };
  app::WindowConfig config;
  config.maxFrames = 120;
  config.hooks.flush = [&] { return store->flush(); };
  // Counted in the loop's frames, drawn or not: a still board is not drawn again.
  config.afterFrame = [&](SDL_Renderer*, int w, int h, bool) {
    ++frames;
    const float scale = static_cast<float>(w) / 1080.f;
    auto mouse = [&](Uint32 type, engine::Vec2 at) {
      SDL_Event e{};
      e.type = type;
      const int x = static_cast<int>(at.x * scale), y = static_cast<int>((1920 - at.y) * scale);
      if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
      } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
      }
      SDL_PushEvent(&e);
    };
    auto finger = [&](Uint32 type, engine::Vec2 at) {
      SDL_Event e{};
      e.type = type;
      e.tfinger.touchId = 1;
      e.tfinger.fingerId = 4;
      e.tfinger.x = at.x * scale / static_cast<float>(w);
      e.tfinger.y = (1920 - at.y) * scale / static_cast<float>(h);
      SDL_PushEvent(&e);
    };
    auto window = [](Uint8 event) {
      SDL_Event e{};
      e.type = SDL_WINDOWEVENT;
      e.window.event = event;
      SDL_PushEvent(&e);
    };
    const engine::Vec2 to = centre(&field.board.slots[5]->gameObject());
    const engine::Vec2 outside{-200, 2200};
    if (frames == 10) {
      piece = field.board.slots[0]->item();
      other = field.board.slots[1]->item();
      if (!piece || !other) return;
      const engine::Vec2 from = centre(piece);
      // The press and a whole drag in one frame's events, as a fast hand gives them.
      if (cut == Cut::TouchAndMouse) {
        finger(SDL_FINGERDOWN, from);
        mouse(SDL_MOUSEBUTTONDOWN, centre(other));
        for (int step = 1; step <= 4; ++step) {
          finger(SDL_FINGERMOTION, from + (to - from) * (step / 4.f));
          mouse(SDL_MOUSEMOTION, centre(other) + engine::Vec2{0, 40.f * step});
        }
      } else {
        mouse(SDL_MOUSEBUTTONDOWN, from);
        for (int step = 1; step <= 4; ++step) mouse(SDL_MOUSEMOTION, from + (to - from) * (step / 4.f));
      }
    } else if (frames == 14) {
      run.lifted = piece && (centre(piece) - to).length() < 2;
      switch (cut) {
        case Cut::FocusLost: window(SDL_WINDOWEVENT_FOCUS_LOST); break;
        case Cut::Minimised: window(SDL_WINDOWEVENT_MINIMIZED); break;
        case Cut::LeftTheWindow:
          window(SDL_WINDOWEVENT_LEAVE);
          mouse(SDL_MOUSEMOTION, outside);
          mouse(SDL_MOUSEBUTTONUP, outside);
          break;
        case Cut::TouchAndMouse:
          finger(SDL_FINGERUP, to);
          mouse(SDL_MOUSEBUTTONUP, centre(other));
          break;
      }
    } else if (frames == 18) {
      run.slotAfterCut = slotOfPiece();
      run.pendingAfterCut = store->pendingCount();
      mouse(SDL_MOUSEBUTTONUP, to);  // a late release elsewhere, as the desktop may still send it
      if (cut == Cut::FocusLost) window(SDL_WINDOWEVENT_FOCUS_GAINED);
      if (cut == Cut::Minimised) window(SDL_WINDOWEVENT_RESTORED);
      if (cut == Cut::LeftTheWindow) window(SDL_WINDOWEVENT_ENTER);
    } else if (frames == 60) {
      run.slotLater = slotOfPiece();
      run.drawnInItsSlot = run.slotLater >= 0 &&
                           (centre(piece) - centre(&field.board.slots[size_t(run.slotLater)]->gameObject())).length() < 2;
      store->setInt("WindowTestProbe", 7);  // only the quit can save this one
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  };
  run.status = app::runWindowed(scene, *store, config);
  run.pendingAfterQuit = store->pendingCount();
  return run;
}

// The player bot in a window, with two equal weapons on the board: its press on the run's start
// button and its merging drag are mouse events in the window's queue.
struct BotRun {
  int status = -1;
  bool started = false;          // the hero runs: the press reached the start button
  int merged = -9, left = -9;    // the pieces on the two slots afterwards
  int levels = 0;
};

BotRun botInTheWindow(const std::string& display, const std::filesystem::path& dir) {
  useDisplay(display);
  static const app::GameData data = app::loadGameData();
  BotRun run;
  auto store = engine::PrefStore::open(dir).store;
  const std::string& a = data.data.field.board.slots[0].name;
  const std::string& b = data.data.field.board.slots[1].name;
  store->setInt(a, 3);
  store->setInt(b, 3);
  engine::Scene scene;
  scene.setPrefs(store.get());
  app::Modes modes(data.data);
  scene.load(modes.builder("game"));
  const app::GameHooks hooks = app::gameHooks(data);
  app::WindowConfig config;
  config.hooks.flush = [&] { return store->flush(); };
  {
    app::WindowLoop loop(scene, *store, config);
    run.status = loop.status();
    if (run.status != 0) return run;
    loop.frame();
    app::WindowBotHost host(loop, scene, hooks);
    app::Bot bot(host);
    bot.play(3.0 / 60);
    run.levels = static_cast<int>(bot.levels().size());
    nlohmann::json state = nlohmann::json::parse(host.dump(), nullptr, false);
    run.started = !state.is_discarded() && state["run"].value("state", "") == "Running";
  }
  run.merged = store->getInt(a, -1);
  run.left = store->getInt(b, -1);
  return run;
}

template <class F>
auto inChild(const std::string& display, F play) -> decltype(play(display)) {
  decltype(play(display)) run;
  int fds[2];
  if (pipe(fds) != 0) return run;
  pid_t child = fork();
  if (child < 0) return run;
  if (child == 0) {
    close(fds[0]);
    auto r = play(display);
    ssize_t n = write(fds[1], &r, sizeof r);
    _exit(n == static_cast<ssize_t>(sizeof r) ? 0 : 3);
  }
  close(fds[1]);
  ssize_t n = read(fds[0], &run, sizeof run);
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (n != static_cast<ssize_t>(sizeof run)) run.status = -100 - status;
  return run;
}

// Without an X server the window paths go untested: a skip on a workstation, a failure in CI.
#define SKIP_OR_FAIL_WITHOUT_X(x)                                                                           \
  do {                                                                                                      \
    if (!(x).display.empty()) break;                                                                        \
    const char* ci = std::getenv("CI");                                                                     \
    if (ci && std::string(ci) == "true") FAIL() << "no X server could be started (is Xvfb installed?)";     \
    GTEST_SKIP() << "no X server could be started (is Xvfb installed?); window not tested";                 \
  } while (0)

}  // namespace

TEST(Window, PlaysTheBoardScreenAndTakesAClick) {
  Xvfb x;
  SKIP_OR_FAIL_WITHOUT_X(x);
  WindowRun run = inChild(x.display, playTheBoard);
  EXPECT_EQ(run.status, 0) << "the window process ended early or failed";
  EXPECT_GE(run.frames, 1);
  EXPECT_GE(run.sceneFrames, 29u);
  EXPECT_TRUE(run.firstFrameSaved) << "the board's first frame ran and wrote its login time";
  EXPECT_EQ(run.tapsHeard, 1) << "the click went through the window's pointer path to the board";
}

// The window runs in a child process: the X and driver libraries keep memory to the end, which the
// leak checker would blame on this test; the child leaves with _exit and reports through a pipe.
TEST(Window, DrawsAFrameOnlyWhenWhatItShowsChanged) {
  Xvfb x;
  SKIP_OR_FAIL_WITHOUT_X(x);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    WindowRun run = playTwelveFrames(x.display);
    ssize_t n = write(fds[1], &run, sizeof run);
    _exit(n == static_cast<ssize_t>(sizeof run) ? 0 : 3);
  }
  close(fds[1]);
  WindowRun run;
  ssize_t n = read(fds[0], &run, sizeof run);
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_EQ(n, static_cast<ssize_t>(sizeof run)) << "the window process ended early, status " << status;
  EXPECT_EQ(run.status, 0);
  EXPECT_GE(run.width, 540);
  EXPECT_GE(run.sceneFrames, 11u) << "the scene steps every frame, drawn or not";
  // Drawn once, then again only for the change: the frames between show what is on screen already.
  EXPECT_EQ(run.frames, 2);
  EXPECT_EQ(run.drawnAtFrame[0], 1);
  EXPECT_EQ(run.drawnAtFrame[1], 6);
  EXPECT_EQ(run.goldFrames, 1);
  EXPECT_EQ(run.blueFrames, 1);
  EXPECT_EQ(run.barFrames, 2);
  EXPECT_EQ(run.soundsGiven, 1);
  EXPECT_EQ(run.framesBeforeSounds, 0) << "the game's clips reach the mixer before the first frame";
}

TEST(Window, DriversThatShowNothingAreUsedOnlyWhenAskedFor) {
  struct Case {
    const char* driver;
    const char* requested;
    bool used;
  };
  const Case cases[] = {
      {"x11", nullptr, true},          {"wayland", "", true},         {"offscreen", nullptr, false},
      {"dummy", nullptr, false},       {"offscreen", "", false},      {"dummy", "x11", false},
      {"offscreen", "offscreen", true}, {"dummy", "DUMMY", true},     {"dummy", "x11,dummy", true},
      {"offscreen", "x11,dummy", false}, {"dummy", "dummyish", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(app::videoDriverShowsWindows(c.driver, c.requested), c.used)
        << c.driver << " asked for as " << (c.requested ? c.requested : "(unset)");
}

TEST(Window, ADragCutShortGoesBackCrossedByTheMouseStillDropsAndTheStoreIsSaved) {
  Xvfb x;
  SKIP_OR_FAIL_WITHOUT_X(x);
  struct Case {
    Cut cut;
    const char* what;
    int slot;  // where the piece must end: back in slot 0, or dropped on slot 5
  } cases[] = {
      {Cut::FocusLost, "focus lost", 0},
      {Cut::Minimised, "minimised", 0},
      {Cut::LeftTheWindow, "released outside the window", 0},
      {Cut::TouchAndMouse, "a finger drags while the mouse presses", 5},
  };
  const app::GameData data = app::loadGameData();
  ASSERT_TRUE(data.ok()) << data.error;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempDir dir("window-drag");
    DragRun run = inChild(x.display, [&](const std::string& d) { return dragOnTheBoard(d, dir.path(), c.cut); });
    EXPECT_EQ(run.status, 0) << "the window process ended early or failed";
    EXPECT_TRUE(run.lifted) << "the piece followed the pointer to the empty slot";
    EXPECT_EQ(run.slotAfterCut, c.slot);
    EXPECT_EQ(run.slotLater, c.slot) << "the late release moved nothing";
    EXPECT_TRUE(run.drawnInItsSlot);
    EXPECT_EQ(run.pendingAfterCut, 0u) << "the store was saved";
    EXPECT_EQ(run.pendingAfterQuit, 0u) << "quitting saved the store";

    // The file as the next start sees it.
    auto s = engine::PrefStore::open(dir.path()).store;
    EXPECT_EQ(s->getInt("WindowTestProbe"), 7);
    EXPECT_EQ(s->getInt(data.data.field.board.slots[size_t(c.slot)].name, -1), 3);
    EXPECT_EQ(s->getInt(data.data.field.board.slots[1].name, -1), 6);
    const std::string& left = data.data.field.board.slots[c.slot == 0 ? 5 : 0].name;
    EXPECT_LT(s->getInt(left, -1), 0) << "the piece is saved in one slot only";
  }
}

TEST(Window, ARedrawFollowsEveryResizeOfAStorm) {
  Xvfb x;
  SKIP_OR_FAIL_WITHOUT_X(x);
  WindowRun run = inChild(x.display, resizeStorm);
  EXPECT_EQ(run.status, 0) << "the window process ended early or failed";
  EXPECT_EQ(run.resizes, 500) << "every resize was made";
  EXPECT_GT(run.frames, 100) << "frames went on through the storm";
  EXPECT_GT(run.sizesDrawn, 100) << "a new size is drawn";
  EXPECT_EQ(run.sizesNotDrawn, 0) << "no frame at a new size was left undrawn";
  EXPECT_EQ(run.goldFrames, run.frames) << "the scene filled the middle of every frame";
  EXPECT_GT(run.width, 0) << "the window closed after the storm, not at the frame cap";
  EXPECT_EQ(run.drawnW, run.wantedW) << "the last frame drawn has the storm's last size";
  EXPECT_EQ(run.drawnH, run.wantedH);
}

TEST(Window, TheBotPlaysThroughTheWindowsOwnEvents) {
  Xvfb x;
  SKIP_OR_FAIL_WITHOUT_X(x);
  testing_support::TempDir dir("window-bot");
  BotRun run = inChild(x.display, [&](const std::string& d) { return botInTheWindow(d, dir.path()); });
  EXPECT_EQ(run.status, 0) << "the window process ended early or failed";
  EXPECT_TRUE(run.started) << "the bot's press started the run";
  EXPECT_EQ(run.levels, 1) << "the bot saw the level it started";
  // The two weapons became one of the next tier, on one slot or the other.
  EXPECT_EQ(std::max(run.merged, run.left), 4) << run.merged << " and " << run.left;
  EXPECT_LT(std::min(run.merged, run.left), 0) << "one slot is empty";
}
