// Pictures of the board screen through the software renderer, checked where the layout puts things.
// The PNGs stay in the build tree's test output for a person to look at.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "app/Game.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/layout/Palette.h"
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
  const std::string win = "Canvas/Board/WeaponWindow/weaponWindow";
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
  const std::string panel = "Canvas/Economy/UpgradeShop/panel";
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
  const std::string toast = "Canvas/Economy/MessageHandler/messageText";
  EXPECT_GT(s.countNear(rectOf(toast), {1, 0, 0, 1}, 60), 50);
}

}  // namespace
}  // namespace app
