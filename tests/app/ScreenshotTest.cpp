// Pictures of the board screen through the software renderer, checked where the layout puts things.
// The PNGs stay in the build tree's test output for a person to look at.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/layout/Palette.h"
#include "engine/render/Camera.h"
#include "support/TempDir.h"

namespace app {
namespace {

constexpr int kW = 1080, kH = 1920;  // one pixel per canvas unit

struct Shot {
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{nullptr, SDL_FreeSurface};

  explicit Shot(const std::string& path) {
    if (SDL_Surface* raw = IMG_Load(path.c_str())) {
      surface.reset(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
      SDL_FreeSurface(raw);
    }
  }
  // At a canvas point (bottom-left origin).
  SDL_Color at(float x, float y) const {
    int px = std::clamp(static_cast<int>(x), 0, surface->w - 1);
    int py = std::clamp(kH - 1 - static_cast<int>(y), 0, surface->h - 1);
    const uint8_t* p = static_cast<const uint8_t*>(surface->pixels) + py * surface->pitch + px * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  // Pixels inside the rectangle within `tolerance` of the colour.
  int countNear(const engine::Rect& r, engine::Color c, int tolerance = 12) const {
    int n = 0;
    for (float y = r.y; y < r.y + r.height; y += 1)
      for (float x = r.x; x < r.x + r.width; x += 1)
        if (near(at(x, y), c, tolerance)) ++n;
    return n;
  }
  static bool near(SDL_Color p, engine::Color c, int tolerance) {
    auto d = [&](uint8_t v, float f) { return std::abs(int(v) - int(std::lround(f * 255))); };
    return d(p.r, c.r) <= tolerance && d(p.g, c.g) <= tolerance && d(p.b, c.b) <= tolerance;
  }
  size_t distinctColours() const { return distinctColours({0, 0, float(kW), float(kH)}); }
  size_t distinctColours(const engine::Rect& r) const {
    std::set<uint32_t> seen;
    for (float y = r.y; y < r.y + r.height; y += 7)
      for (float x = r.x; x < r.x + r.width; x += 7) {
        SDL_Color p = at(x, y);
        seen.insert(uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b);
      }
    return seen.size();
  }
};

struct BoardShots : ::testing::Test {
  testing_support::TempDir dir{"shots"};
  GameData data = loadGameData();
  std::unique_ptr<Session> session;

  void SetUp() override {
    ASSERT_EQ(data.error, "");
    session = std::make_unique<Session>(gameHooks(data), dir.path(), 9);
  }
  engine::GameObject& at(const std::string& path) {
    engine::GameObject* go = session->findAny(path);
    EXPECT_NE(go, nullptr) << path;
    return *go;
  }
  engine::Rect rectOf(const std::string& path) {
    session->scene().system<engine::UiSystem>().layout();
    return engine::RectTransform::of(at(path)).rect();
  }
  // The middle of a rectangle, away from rounded corners and borders.
  static engine::Rect inner(const engine::Rect& r, float keep = 0.5f) {
    return {r.x + r.width * (1 - keep) / 2, r.y + r.height * (1 - keep) / 2, r.width * keep, r.height * keep};
  }
  Shot take(const std::string& name) {
    std::filesystem::path out = testing_support::outputDir() / (name + ".png");
    std::filesystem::create_directories(out.parent_path());
    EXPECT_TRUE(engine::screenshot(session->scene(), kW, kH, out.string(), game::palette::kBackdrop)) << out;
    Shot s(out.string());
    EXPECT_TRUE(s.surface) << IMG_GetError();
    return s;
  }
  void run(const std::string& script) {
    std::ostringstream out, err;
    ASSERT_EQ(runScript(parseScript(script, "shot"), "shot", *session, out, err), ScriptStatus::Passed) << err.str();
  }
  engine::Color colourOf(const std::string& path) {
    engine::GameObject& go = at(path);
    if (auto* t = go.get<engine::Text>()) return t->color();
    return go.get<engine::Image>()->color();
  }
};

TEST_F(BoardShots, FreshBoard) {
  Shot s = take("board-fresh");
  ASSERT_TRUE(s.surface);
  EXPECT_GT(s.distinctColours(), 20u);
  // Open slots in their colour, locked ones under their plates, the coin label in its colour.
  const std::string slot = "Canvas/Board/itemSlots/Slot0";
  EXPECT_GT(s.countNear(inner(rectOf(slot)), colourOf(slot)), 0.9 * inner(rectOf(slot)).width * inner(rectOf(slot)).height);
  const std::string plate = "Canvas/Board/lockPlates/Slot19";
  EXPECT_GT(s.countNear(inner(rectOf(plate), 0.2f), colourOf(plate)), 0);
  const std::string coins = "Canvas/Economy/Wallet/CoinText";
  EXPECT_GT(s.countNear(rectOf(coins), colourOf(coins), 40), 30);
  // Nothing of the board in the run's upper part: the run's world fills it, and the board's own
  // background (beside the slots) shows nowhere there.
  SDL_Color back = s.at(5, 0.3f * kH);
  engine::Rect run{0, 0.56f * kH, float(kW), 0.44f * kH};
  EXPECT_EQ(s.countNear(run, {back.r / 255.f, back.g / 255.f, back.b / 255.f, 1}, 2), 0);
  EXPECT_GT(s.distinctColours(run), 20u);
}

TEST_F(BoardShots, PiecesOfSeveralTiersAndTheWeaponWindow) {
  run("set-pref BEST_WEAPON int 9\n"
      "chest Weapon\nchest WeaponChest2\nchest WeaponChest3\nchest Patron\nchest MedicineChest2\nchest ArmorChest3\n"
      "frames 2\n"
      "tap Canvas/Board/itemSlots/Slot1/Piece/chestObject\n"
      "tap Canvas/Board/itemSlots/Slot2/Piece/chestObject\n"
      "tap Canvas/Board/itemSlots/Slot3/Piece/chestObject\n"
      "wait 1.5\n");
  Shot pieces = take("board-pieces");
  ASSERT_TRUE(pieces.surface);
  const std::string label = "Canvas/Board/itemSlots/Slot2/Piece/unpackedObject/lvlText";
  EXPECT_GT(pieces.countNear(rectOf(label), colourOf(label), 40), 10) << "the tier label in its entry's colour";

  run("tap Canvas/Board/itemSlots/Slot2/Piece/unpackedObject\nwait 0.5\n");
  Shot window = take("board-weapon-window");
  const std::string win = "Canvas/Board/WeaponWindow/weaponWindow/Frame";
  engine::Rect r = rectOf(win);
  EXPECT_GT(window.countNear({r.x + 20, r.y + r.height * 0.45f, 12, 12}, colourOf(win)), 100);
  const std::string price = "Canvas/Board/WeaponWindow/weaponWindow/LevelUpWeaponType/priceText";
  EXPECT_GT(window.countNear(rectOf(price), colourOf(price), 40), 30);
  // The open window covers the settings gear for taps.
  engine::Rect gear = rectOf("Canvas/Settings/Gear");
  EXPECT_NE(session->scene().system<engine::UiSystem>().raycast(gear.center()), &at("Canvas/Settings/Gear"));
}

TEST_F(BoardShots, ShopPanel) {
  run("press Canvas/Economy/OpenUpgradeShop\nwait 0.5\n");
  Shot s = take("board-upgrade-shop");
  ASSERT_TRUE(s.surface);
  const std::string price = "Canvas/Economy/UpgradeShop/panel/fasterChestsRow/BuyFasterChests/fasterChestsPriceText";
  EXPECT_GT(s.countNear(rectOf(price), colourOf(price), 40), 30);
  const std::string panel = "Canvas/Economy/UpgradeShop/panel/Frame";
  engine::Rect r = rectOf(panel);
  EXPECT_GT(s.countNear({r.x + 12, r.y + r.height / 2, 16, 16}, colourOf(panel)), 200);  // the frame beside the rows
}

TEST_F(BoardShots, Toast) {
  // Buying with no coins is refused in the toast, in red.
  run("press Canvas/Economy/OpenUpgradeShop\n"
      "press Canvas/Economy/UpgradeShop/panel/fasterChestsRow/BuyFasterChests\n"
      "press Canvas/Economy/UpgradeShop/panel/close\n"
      "wait 0.3\n");
  Shot s = take("board-toast");
  ASSERT_TRUE(s.surface);
  const std::string toast = "Canvas/MessageHandler/messageText";
  EXPECT_GT(s.countNear(rectOf(toast), {1, 0, 0, 1}, 60), 50);
}

TEST_F(BoardShots, EveryWindowInOneStyle) {
  run("set-pref Slot0 int 4\nset-pref Slot1 int 3\nset-pref Slot2 int 3\nset-pref BEST_WEAPON int 3\n"
      "set-pref COINS text 5000\nrestart\nframes 3\nclock +30\nrestart\nframes 3\n");
  struct Case {
    const char* shot;
    const char* open;   // the script that opens it
    const char* frame;  // its frame
    const char* title;
  } cases[] = {
      {"window-offline", "", "Canvas/Economy/OfflineEarning/window/Frame", "Canvas/Economy/OfflineEarning/window/Title"},
      {"window-weapon", "tap Canvas/Board/itemSlots/Slot0/Piece/unpackedObject\n",
       "Canvas/Board/WeaponWindow/weaponWindow/Frame", "Canvas/Board/WeaponWindow/weaponWindow/nameText"},
      {"window-reveal", "drag Canvas/Board/itemSlots/Slot1/Piece Canvas/Board/itemSlots/Slot2\n",
       "Canvas/Board/NewWeapon/window/Frame", "Canvas/Board/NewWeapon/window/Title"},
      {"window-upgrades", "press Canvas/Economy/OpenUpgradeShop\n", "Canvas/Economy/UpgradeShop/panel/Frame",
       "Canvas/Economy/UpgradeShop/panel/Title"},
      {"window-shop", "press Canvas/Economy/OpenCurrencyShop\n", "Canvas/Economy/CurrencyShop/Frame",
       "Canvas/Economy/CurrencyShop/Title"},
      {"window-weapons", "press Canvas/Economy/OnClickChooseWeapon\n", "Canvas/Economy/WeaponChoicePanel/Frame",
       "Canvas/Economy/WeaponChoicePanel/Title"},
      {"window-settings", "press Canvas/Settings/Gear\n", "Canvas/Settings/Panel/Frame", "Canvas/Settings/Panel/Title"},
  };
  engine::Rect first{};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shot);
    // Whatever was open is closed by the next window, or here for those opened from the board.
    run(std::string(c.open) + "wait 0.6\n");
    Shot s = take(c.shot);
    ASSERT_TRUE(s.surface);
    engine::Rect frame = rectOf(c.frame);
    if (first.width == 0) first = frame;
    EXPECT_EQ(frame, first) << "one size and place";
    // Opaque: the frame's own colour beside its content, not the board through it.
    EXPECT_GT(s.countNear({frame.x + 14, frame.y + frame.height * 0.5f, 12, 12}, colourOf(c.frame), 4), 100);
    EXPECT_GT(s.countNear(rectOf(c.title), colourOf(c.title), 40), 40) << "the title is drawn";
    // Dimmed outside: the run's part of the screen is darker than without a window.
    SDL_Color above = s.at(540, 1700);
    EXPECT_LT(above.r + above.g + above.b, 120);
    for (const char* close : {"Canvas/Board/WeaponWindow/weaponWindow/close", "Canvas/Board/NewWeapon/window/DisableWindow",
                              "Canvas/Economy/UpgradeShop/panel/close", "Canvas/Economy/CurrencyShop/close",
                              "Canvas/Economy/WeaponChoicePanel/close", "Canvas/Economy/OfflineEarning/window/close",
                              "Canvas/Settings/Panel/Close"})
      if (at(close).activeInHierarchy()) run(std::string("tap ") + close + "\n");
  }
}

TEST_F(BoardShots, TheBoardsMomentsInMidMotion) {
  // Two tier-1 weapons one point short of level 2, and two pieces that will not merge.
  run("set-pref Slot0 int 0\nset-pref Slot1 int 0\nset-pref Slot2 int 5\nset-pref Slot3 int 6\n"
      "set-pref CURRENT_XP text 15\nrestart\nframes 3\n"
      "drag Canvas/Board/itemSlots/Slot0/Piece Canvas/Board/itemSlots/Slot1\nframes 8\n");
  Shot merge = take("moment-merge-and-level-up");
  ASSERT_TRUE(merge.surface);
  EXPECT_GT(merge.countNear(rectOf("Canvas/Effects/LevelUpBanner"), game::palette::kButton, 8), 20000) << "the banner";
  engine::GameObject* xp = nullptr;
  for (engine::Transform* t : at("Canvas/Effects").transform().children())
    if (auto* label = t->gameObject().get<engine::Text>(); label && label->text() == "+1 XP") xp = &t->gameObject();
  ASSERT_NE(xp, nullptr) << "the experience the merge paid, rising";
  run("wait 0.4\n");
  Shot opening = take("moment-level-up-slots-opening");
  float first = at("Canvas/Board/itemSlots/Slot8").transform().localScale().x;
  float last = at("Canvas/Board/itemSlots/Slot11").transform().localScale().x;
  EXPECT_GT(first, last) << "the new slots open one by one";
  run("wait 2\ndrag Canvas/Board/itemSlots/Slot3/Piece Canvas/Board/itemSlots/Slot2\nframes 4\n");
  Shot refused = take("moment-refused-drop");
  ASSERT_TRUE(refused.surface);
  engine::GameObject& flying = at("Canvas/Board/itemSlots/Slot0/Piece");
  EXPECT_GT(flying.transform().localPosition().length(), 40.f) << "still on its way to the free slot";
}

}  // namespace
}  // namespace app

namespace app {
namespace {

using json = nlohmann::json;

// The run above the board, at its four moments a player must read: waiting at the start, fighting at a
// checkpoint, the level complete, the restart after a death.
TEST_F(BoardShots, TheRunAtTheStartAtACheckpointAndOnItsTwoPanels) {
  const std::string start = "Canvas/Run/StartPanel/StratLevel";
  Shot waiting = take("run-start");
  EXPECT_GT(waiting.countNear(inner(rectOf(start)), colourOf(start)), 0.8 * inner(rectOf(start)).width * inner(rectOf(start)).height);
  EXPECT_GT(waiting.countNear(rectOf("Canvas/Run/PatronBar/patronCauntTxt"), colourOf("Canvas/Run/PatronBar/patronCauntTxt"), 40), 100);

  // Level 6 with an assault rifle: zombies, bullets and hits at the first checkpoint.
  run("set-pref levelShooterGame int 6\nset-pref BEST_WEAPON int 5\nreload\nstart\nwait 17\n");
  json state = json::parse(session->dump())["run"];
  EXPECT_EQ(state["state"], "Stopped");
  EXPECT_GT(state["zombiesAlive"], 0);
  Shot fight = take("run-checkpoint");
  engine::Rect runArea{0, 0.56f * kH, float(kW), 0.44f * kH};
  EXPECT_GT(fight.distinctColours(runArea), waiting.distinctColours(runArea));

  // Five checkpoints of three, then the finish at z 222.
  run("wait 150\n");
  ASSERT_EQ(json::parse(session->dump())["run"]["panels"], json::array({"LevelComplete"})) << session->dump();
  const std::string done = "Canvas/Run/LevelComplete";
  Shot complete = take("run-level-complete");
  EXPECT_GT(complete.countNear(inner(rectOf(done + "/NextLevel")), colourOf(done + "/NextLevel")), 1000);
  EXPECT_GT(complete.countNear(rectOf(done + "/levelText"), colourOf(done + "/levelText"), 40), 100);
  // The finish camera comes close; the panel leaves the dancing hero in view down to his hips.
  engine::Camera* camera = engine::Camera::main(session->scene());
  engine::GameObject* hero = session->scene().findWithTag("Player");
  ASSERT_TRUE(camera && hero);
  const engine::Rect panel = rectOf(done);
  for (float height : {1.2f, 2.6f, 3.6f}) {
    engine::Vec3 p = camera->worldToScreenPoint(hero->transform().position() + engine::Vec3{0, height, 0});
    EXPECT_GT(p.y, panel.y + panel.height) << "the hero at " << height << " m is under the panel";
    EXPECT_LT(p.y, float(kH)) << "the hero at " << height << " m is off the top";
  }

  // A death: one shot against a crowd at run level 1.
  GameData siege = data;
  auto levels = std::make_shared<game::LevelDataShooter>(*siege.data.field.levels);
  levels->Waves[1].Checkpoints[0].zombiPref.assign(10, "Zombie.Big");
  levels->Waves[1].CountChestsCheckpoints[0].сhestPref.assign(10, "Chest.Weapon");
  levels->Waves[1].maxCauntPatron.assign(13, 1);
  siege.data.field.levels = levels;
  session = std::make_unique<Session>(gameHooks(siege), dir.path(), 9);
  run("set-pref levelShooterGame int 1\nreload\nstart\nwait 60\n");
  const std::string lost = "Canvas/Run/LevelRestart";
  ASSERT_TRUE(at(lost).activeInHierarchy());
  Shot restart = take("run-restart");
  EXPECT_GT(restart.countNear(inner(rectOf(lost + "/RestartLevels")), colourOf(lost + "/RestartLevels")), 1000);
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// Each hint of the tutorial run once its picture has slid in (the anvil waits a second, then slides for
// 0.7 s), with its text drawn where the layout puts it.
TEST_F(BoardShots, EachTutorialHintOnTheTutorialRun) {
  run("start\n");
  bool taken[5] = {};
  int since[5] = {-1, -1, -1, -1, -1};
  const int settled[5] = {30, 30, 105, 30, 30};  // frames after the hint shows
  for (int f = 0; f < 120 * 60 && !(taken[0] && taken[1] && taken[2] && taken[3] && taken[4]); ++f) {
    session->frames(1);
    for (int s = 0; s < 5; ++s) {
      const std::string text = "Canvas/Tutorial/text" + std::to_string(s + 1);
      engine::GameObject* go = session->findAny(text);
      if (taken[s] || !go || !go->activeInHierarchy()) continue;
      if (since[s] < 0) since[s] = f;
      if (f - since[s] < settled[s]) continue;
      taken[s] = true;
      SCOPED_TRACE(text);
      Shot shot = take("tutorial-step" + std::to_string(s + 1));
      const std::string label = text + "/label";
      EXPECT_GT(shot.countNear(rectOf(label), colourOf(label), 40), 200) << "the hint's words are drawn";
    }
  }
  for (int s = 0; s < 5; ++s) EXPECT_TRUE(taken[s]) << "step " << s + 1 << " showed";
}

}  // namespace
}  // namespace app
