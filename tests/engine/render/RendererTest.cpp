#include "engine/render/Renderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/render/SoftwareTarget.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

constexpr int kW = 540, kH = 960;  // half the canvas: 0.5 pixels per canvas unit

struct RendererFixture : ::testing::Test {
  Scene scene;
  // Bound to a system inside scene, so scene has to be declared first: members are initialised in
  // the order of declaration.
  UiSystem& ui = scene.system<UiSystem>();
  GameObject* canvas = nullptr;

  void SetUp() override {
    ui.setScreenSize(kW, kH);
    canvas = scene.create("Canvas");
    canvas->add<Canvas>();
  }

  // A rectangle given by its bottom-left corner and size in canvas units.
  template <class G>
  G* widget(const std::string& name, Vec2 corner, Vec2 size, GameObject* parent = nullptr) {
    GameObject* go = scene.create(name, parent ? parent : canvas);
    G* g = go->add<G>();
    // With both anchors and the pivot at the parent's bottom-left, the anchored position is simply
    // the corner, and sizeDelta is the full size because the anchors coincide.
    RectTransform::of(*go).set({.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .anchoredPosition = corner, .sizeDelta = size});
    return g;
  }
  Image* panel(const std::string& name, Vec2 corner, Vec2 size, Color color, GameObject* parent = nullptr) {
    Image* im = widget<Image>(name, corner, size, parent);
    im->setColor(color);
    return im;
  }

  // Tells the interface and the cameras the target's size before layout, since canvas scale and
  // camera mapping depend on it, and draws last. w and h must match the target behind r.
  void draw(Renderer& r, int w = kW, int h = kH) {
    ui.setScreenSize(static_cast<float>(w), static_cast<float>(h));
    Camera::setScreenSize(scene, w, h);
    ui.layout();
    r.drawFrame(scene, w, h);
  }
};

// Canvas rectangle (bottom-left origin) to target pixels at 0.5 px per unit, top-left origin.
SDL_Rect px(float x, float y, float w, float h) {
  // For example (100, 1500, 400, 200) becomes x 50, y 960 - 1700 / 2 = 110, 200 wide and 100 high:
  // the top edge, not the bottom one, gives the row. Odd canvas values lose their half pixel in
  // the cast.
  return {static_cast<int>(x / 2), static_cast<int>(kH - (y + h) / 2), static_cast<int>(w / 2), static_cast<int>(h / 2)};
}

bool inColour(SDL_Color p, Color c) { return near(p, c, 4); }

}  // namespace

TEST_F(RendererFixture, PanelsTextAndFillsLandAtTheirRectangles) {
  panel("Panel", {100, 1500}, {400, 200}, colours::kGold);
  Text* label = widget<Text>("Label", {100, 1000}, {800, 120});
  label->setText("Level 12");
  label->setFontSize(80);
  label->setBold(true);
  label->setColor(colours::kRed);
  Image* radial = panel("Timer", {600, 400}, {400, 400}, colours::kGreen);
  radial->setFillMethod(Image::FillMethod::Radial360);
  radial->setFillAmount(0.25f);

  SoftwareTarget t(kW, kH);
  Renderer r(t.renderer);
  draw(r);

  SDL_Rect p = px(100, 1500, 400, 200);
  EXPECT_EQ(t.count(p.x, p.y, p.x + p.w, p.y + p.h, [](SDL_Color c) { return inColour(c, colours::kGold); }), p.w * p.h);
  // The same count over the whole target as inside the rectangle means no gold lies outside it.
  EXPECT_EQ(t.countAll([](SDL_Color c) { return inColour(c, colours::kGold); }), p.w * p.h);

  SDL_Rect l = px(100, 1000, 800, 120);
  int red = t.count(l.x, l.y, l.x + l.w, l.y + l.h, [](SDL_Color c) { return inColour(c, colours::kRed); });
  EXPECT_GT(red, 300);
  // A looser red here also catches partly blended edges of the letters, so that they count too if
  // they spill outside the label's rectangle.
  EXPECT_EQ(t.countAll([](SDL_Color c) { return c.r > 150 && c.g < 120 && c.b < 120; }) -
                t.count(l.x, l.y, l.x + l.w, l.y + l.h, [](SDL_Color c) { return c.r > 150 && c.g < 120 && c.b < 120; }),
            0);

  SDL_Rect f = px(600, 400, 400, 400);
  int green = t.count(f.x, f.y, f.x + f.w, f.y + f.h, [](SDL_Color c) { return inColour(c, colours::kGreen); });
  EXPECT_NEAR(green / double(f.w * f.h), 0.25, 0.02);
  EXPECT_EQ(r.stats().widgets, 3u);
}

TEST_F(RendererFixture, GroupsFadeAndHideTheirSubtreeAndMasksClip) {
  Image* faded = panel("Faded", {0, 0}, {200, 200}, Color::white());
  faded->gameObject().add<CanvasGroup>()->setAlpha(0.5f);
  panel("Child", {0, 0}, {100, 100}, Color::white(), &faded->gameObject());
  Image* hidden = panel("Hidden", {400, 0}, {200, 200}, Color::white());
  hidden->gameObject().add<CanvasGroup>()->setAlpha(0);
  Image* window = panel("Window", {0, 1000}, {400, 400}, colours::kPanel);
  window->gameObject().add<RectMask>();
  panel("Overflow", {200, 200}, {600, 100}, colours::kGold, &window->gameObject());  // sticks out to the right

  SoftwareTarget t(kW, kH);
  Renderer r(t.renderer);
  draw(r);

  SDL_Color half = t.pixel(75, kH - 25);  // the faded panel only
  SDL_Color both = t.pixel(25, kH - 25);  // the child over it, both at half alpha
  SDL_Color bg = t.pixel(150, kH - 150);
  EXPECT_GT(half.r, bg.r + 60);
  EXPECT_LT(half.r, 230);
  // White at half over the backdrop, then half again, makes about three quarters white, so the
  // overlap is brighter than the panel alone.
  EXPECT_GT(both.r, half.r + 20);
  EXPECT_EQ(t.count(200, kH - 100, 300, kH, [](SDL_Color c) { return c.r > 200; }), 0);

  SDL_Rect w = px(0, 1000, 400, 400);
  int goldIn = t.count(w.x, w.y, w.x + w.w, w.y + w.h, [](SDL_Color c) { return inColour(c, colours::kGold); });
  // The bar starts at pixel 100 and would run to 400, but the window ends at 200: 100 columns by
  // 50 rows remain.
  EXPECT_EQ(goldIn, 100 * 50);
  EXPECT_EQ(t.countAll([](SDL_Color c) { return inColour(c, colours::kGold); }), goldIn);
}

TEST_F(RendererFixture, RepeatedFramesReuseTheirLabelsAndPictures) {
  testing_support::TempDir dir("pictures");
  std::ofstream(dir.file("coin.svg")) << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512">)"
                                         R"(<circle fill="currentColor" cx="256" cy="256" r="200"/></svg>)";
  for (int i = 0; i < 20; ++i) {
    Text* t = widget<Text>("Label " + std::to_string(i), {0, 100.f * i}, {500, 80});
    t->setText("Coins " + std::to_string(i % 5));
    Image* coin = widget<Image>("Coin " + std::to_string(i), {600, 100.f * i}, {80, 80});
    coin->setSprite("coin");
  }
  SoftwareTarget t(kW, kH);
  Renderer r(t.renderer, dir.path().string());
  draw(r);
  // Twenty labels hold five different texts, as i % 5 repeats, and the twenty coins share one
  // name, size and colour; entries are shared by content, not made per widget.
  size_t labels = r.text().size(), pictures = r.pictures().size();
  EXPECT_EQ(labels, 5u);
  EXPECT_EQ(pictures, 1u);
  for (int frame = 0; frame < 200; ++frame) draw(r);
  EXPECT_EQ(r.text().size(), labels);
  EXPECT_EQ(r.pictures().size(), pictures);
  EXPECT_TRUE(inColour(t.pixel(320, kH - 20), Color::white()));  // the first coin's middle
}

// A counter rolling up shows a new number each frame and a coin under a scale and colour tween
// asks for a new picture each frame: each keeps only what it draws now, not a trail of the frames
// before for the caches' keep, while steady widgets showing the same text and picture keep theirs.
TEST_F(RendererFixture, AWidgetChangingEveryFrameKeepsOnlyWhatItDrawsNow) {
  testing_support::TempDir dir("pictures");
  std::ofstream(dir.file("coin.svg")) << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512">)"
                                         R"(<circle fill="currentColor" cx="256" cy="256" r="200"/></svg>)";
  Text* counter = widget<Text>("Counter", {0, 100}, {500, 80});
  Image* coin = widget<Image>("Coin", {600, 100}, {80, 80});
  coin->setSprite("coin");
  Text* steady = widget<Text>("Steady", {0, 300}, {500, 80});
  steady->setText("1000");
  Image* steadyCoin = widget<Image>("SteadyCoin", {600, 300}, {80, 80});
  steadyCoin->setSprite("coin");
  SoftwareTarget t(kW, kH);
  Renderer r(t.renderer, dir.path().string());
  for (int frame = 0; frame < 60; ++frame) {
    counter->setText(std::to_string(2000 + frame * 7));
    const float side = 82.f + 2 * frame;
    RectTransform::of(coin->gameObject()).setSizeDelta({side, side});
    coin->setColor(frame % 2 ? colours::kGold : Color::white());
    draw(r);
    EXPECT_LE(r.text().size(), 2u) << "frame " << frame;
    EXPECT_LE(r.pictures().size(), 2u) << "frame " << frame;
  }
}

TEST_F(RendererFixture, MissingPictureShowsAPlaceholder) {
  Image* im = widget<Image>("Chest", {0, 0}, {200, 200});
  im->setSprite("no-such-picture");
  SoftwareTarget t(kW, kH);
  // The pictures folder does not exist either; the frame is still drawn.
  Renderer r(t.renderer, "/nonexistent");
  draw(r);
  // The marked tile at 80 % over the canvas's backdrop.
  EXPECT_TRUE(near(t.pixel(50, kH - 50), mix(r.backdrop.canvas, Renderer::kMissingPicture, 0.8f), 4));
}

TEST_F(RendererFixture, WideWindowLetterboxesTheCanvasInTheGivenColours) {
  panel("Top half", {0, 960}, {1080, 960}, colours::kBlue);
  // At 960 high the scale is 0.5, so the canvas is 540 wide and leaves bars of (1000 - 540) / 2 =
  // 230 pixels on both sides.
  SoftwareTarget t(1000, kH);
  Renderer r(t.renderer);
  r.backdrop.letterbox = colours::kRed;
  r.backdrop.canvas = colours::kGreen;
  draw(r, 1000, kH);
  EXPECT_TRUE(inColour(t.pixel(500, 240), colours::kBlue));
  EXPECT_TRUE(inColour(t.pixel(500, 720), colours::kGreen));
  EXPECT_TRUE(inColour(t.pixel(10, 480), colours::kRed));
  EXPECT_TRUE(inColour(t.pixel(990, 480), colours::kRed));
  // A count across one row checks the canvas's full width, where the samples above only touch
  // single pixels.
  EXPECT_EQ(t.count(0, 240, 1000, 241, [](SDL_Color c) { return inColour(c, colours::kBlue); }), 540);
  EXPECT_EQ(t.count(0, 720, 1000, 721, [](SDL_Color c) { return inColour(c, colours::kGreen); }), 540);
}

TEST_F(RendererFixture, WorldDrawsThroughTheMainCameraIntoItsViewport) {
  GameObject* camObj = scene.create("Camera");
  camObj->setTag("MainCamera");
  Camera* cam = camObj->add<Camera>();
  cam->viewport = {0, 0.5f, 1, 0.5f};  // the upper half
  GameObject* box = scene.create("Box");
  box->transform().setPosition({0.5f, 0.5f, 6});
  box->add<MeshRenderer>()->color = {1, 0, 0, 1};

  SoftwareTarget t(kW, kH);
  Renderer r(t.renderer);
  draw(r);
  // The camera's mapping already includes the viewport, so the point falls in the upper half of
  // the target once y is turned over.
  Vec3 at = cam->worldToScreenPoint(box->transform().position());
  int x = static_cast<int>(at.x), y = static_cast<int>(kH - at.y);
  EXPECT_LT(y, kH / 2);
  SDL_Color p = t.pixel(x, y);
  EXPECT_GT(p.r, 60);
  EXPECT_LT(p.b, 30);
  // No red below the middle: the world is kept inside the viewport.
  EXPECT_EQ(t.count(0, kH / 2, kW, kH, [](SDL_Color c) { return c.r > 60 && c.g < 30; }), 0);
  EXPECT_GT(r.stats().triangles, 0u);
}

TEST_F(RendererFixture, ScreenshotWritesAPictureOfTheTree) {
  panel("Board", {40, 40}, {1000, 1000}, colours::kPanel)->setCornerRadius(40);
  Text* title = widget<Text>("Title", {0, 1600}, {1080, 160});
  title->setText("Chestfall");
  title->setFontSize(110);
  title->setBold(true);
  title->setColor(colours::kText);
  std::filesystem::path out = testing_support::outputDir() / "render_small_tree.png";
  ASSERT_TRUE(screenshot(scene, kW, kH, out.string()));
  EXPECT_EQ(ui.screenSize(), Vec2(kW, kH));
  SDL_Surface* png = IMG_Load(out.string().c_str());
  ASSERT_NE(png, nullptr);
  // Converted to 32 bits a pixel, so that the loop below can read a pixel as one Uint32 whatever
  // format the file was loaded in.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
  std::set<Uint32> colours;
  const Uint32* pixels = static_cast<const Uint32*>(rgba->pixels);
  for (int i = 0; i < rgba->w * rgba->h; i += 7) colours.insert(pixels[i]);
  EXPECT_EQ(rgba->w, kW);
  EXPECT_GT(colours.size(), 3u);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(png);
  // An empty size and a path that cannot be written are reported by false.
  EXPECT_FALSE(screenshot(scene, 0, 10, out.string()));
  EXPECT_FALSE(screenshot(scene, 10, 10, "/nonexistent/dir/x.png"));
}

// The window draws a frame only when this sum differs from the one on screen: every change that
// shows must change it, and nothing else may.
TEST_F(RendererFixture, TheFramesSumChangesWithWhatShowsAndOnlyWithIt) {
  Image* board = panel("Board", {100, 100}, {400, 200}, colours::kGold);
  board->setCornerRadius(20);
  Text* label = widget<Text>("Label", {100, 1000}, {800, 120});
  label->setText("12");
  Image* coin = widget<Image>("Coin", {600, 400}, {100, 100});
  coin->setSprite("coin");
  Image* hidden = panel("Hidden", {0, 1500}, {200, 200}, colours::kRed);
  // Inactive from the start, for the one case below whose change must leave the sum alone.
  hidden->gameObject().setActive(false);
  CanvasGroup* group = board->gameObject().add<CanvasGroup>();

  SoftwareTarget t(kW, kH);
  Renderer r(t.renderer);
  // Lays out first, because a change to a widget's place reaches the frame through layout; without
  // it a move could be summed at its old place.
  auto sum = [&] {
    ui.layout();
    return r.prepareFrame(scene, kW, kH);
  };
  const uint64_t base = sum();
  scene.step(0.5f);
  EXPECT_EQ(sum(), base) << "time passing changes nothing on an interface that does not move";

  struct Case {
    const char* what;
    // undo has to bring back the exact starting state: base is taken once, and the next case is
    // compared with it again.
    std::function<void()> change, undo;
    bool shows;
  };
  const Case cases[] = {
      {"a label's text", [&] { label->setText("13"); }, [&] { label->setText("12"); }, true},
      {"a panel's colour", [&] { board->setColor(colours::kBlue); }, [&] { board->setColor(colours::kGold); }, true},
      {"a panel's corners", [&] { board->setCornerRadius(30); }, [&] { board->setCornerRadius(20); }, true},
      {"a fill", [&] { board->setFillMethod(Image::FillMethod::Horizontal); board->setFillAmount(0.5f); },
       [&] { board->setFillMethod(Image::FillMethod::None); board->setFillAmount(1); }, true},
      {"a group's alpha", [&] { group->setAlpha(0.5f); }, [&] { group->setAlpha(1); }, true},
      {"a move", [&] { coin->transform().setLocalPosition(coin->transform().localPosition() + Vec3{10, 0, 0}); },
       [&] { coin->transform().setLocalPosition(coin->transform().localPosition() - Vec3{10, 0, 0}); }, true},
      {"a picture", [&] { coin->setSprite("gem"); }, [&] { coin->setSprite("coin"); }, true},
      {"hiding an object", [&] { label->gameObject().setActive(false); }, [&] { label->gameObject().setActive(true); },
       true},
      {"a hidden object's colour", [&] { hidden->setColor(colours::kGreen); }, [&] { hidden->setColor(colours::kRed); },
       false},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_EQ(sum() != base, c.shows) << c.what;
    c.undo();
    EXPECT_EQ(sum(), base) << c.what << ", undone";
  }

  // Screen-space particles move with the game's time while they live, and only then.
  auto def = std::make_shared<EffectDef>();
  def->space = EffectDef::Space::Screen;
  def->burst = 10;
  // Equal ends fix the lifetime at 0.3: the three steps of 0.05 below end at 0.15, with the
  // particles alive, and the step of 1 outlasts them.
  def->lifetime = {0.3f, 0.3f};
  auto* sparkle = widget<ParticleEffect>("Sparkle", {500, 500}, {10, 10});
  sparkle->setEffect(def);
  sparkle->play();
  uint64_t last = sum();
  for (int i = 0; i < 3; ++i) {
    scene.step(0.05f);
    EXPECT_NE(sum(), last) << "live particles, step " << i;
    last = sum();
  }
  scene.step(1);
  last = sum();
  scene.step(0.5f);
  EXPECT_EQ(sum(), last) << "the particles have died";

  // With a world in view, its time is part of the frame: it moves while the game runs, not paused.
  GameObject* camObj = scene.create("Camera");
  camObj->setTag("MainCamera");
  camObj->add<Camera>();
  // The camera sees nothing that moves, so what changes the sum from here is the scene's time
  // alone; at time scale 0 a step must not advance it.
  const uint64_t withWorld = sum();
  scene.setTimeScale(0);
  scene.step(0.5f);
  EXPECT_EQ(sum(), withWorld);
  scene.setTimeScale(1);
  scene.step(0.5f);
  EXPECT_NE(sum(), withWorld);
}

// At any canvas scale a picture is copied at its texture's own size: a rectangle that rounds to
// 86×87, or lies between pixels, must not send the copy down the software renderer's scaled path.
TEST_F(RendererFixture, PicturesAreCopiedAtTheirOwnSizeAtEveryCanvasScale) {
  testing_support::TempDir dir("pictures");
  std::ofstream(dir.file("coin.svg")) << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512">)"
                                         R"(<circle fill="currentColor" cx="256" cy="256" r="200"/></svg>)";
  // Square rectangles but for a fraction of a unit, their corners and sizes between pixels at the
  // scales below; some keep their proportions.
  for (int i = 0; i < 12; ++i) {
    // The sides run from 79.7 to 116. At a scale of 1170 / 1080 the first coin is about 86.3 by
    // 87.0 pixels, neither square nor whole.
    const float side = 79.7f + 3.3f * i;
    Image* coin = widget<Image>("Coin " + std::to_string(i), {13.3f + 87.7f * i, 101.9f + 37.1f * i},
                                {side, side + 0.6f});
    coin->setSprite("coin");
    coin->setPreserveAspect(i % 2 == 0);
  }
  for (Vec2 size : {Vec2{540, 960}, Vec2{1080, 1920}, Vec2{1170, 2080}, Vec2{1440, 2560}, Vec2{1179, 2556}}) {
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    // A new renderer for each size starts with empty caches, so the first frame has more pictures
    // to make than one frame allows.
    SoftwareTarget t(w, h);
    Renderer r(t.renderer, dir.path().string());
    // A frame makes only so many pictures and stands others in; it says so, and the next is sharp.
    draw(r, w, h);
    EXPECT_FALSE(r.lastFrameComplete()) << w << "x" << h;
    draw(r, w, h);
    draw(r, w, h);
    EXPECT_TRUE(r.lastFrameComplete()) << w << "x" << h;
    EXPECT_EQ(r.stats().widgets, 12u) << w << "x" << h;
    // Counts the pictures whose copy had to be scaled; a single one means its rectangle and
    // texture differ in size.
    EXPECT_EQ(r.stats().stretchedPictures, 0u) << w << "x" << h;
  }
}
