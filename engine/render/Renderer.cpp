#include "engine/render/Renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/HashKey.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/ScreenEffects.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// The smallest whole-pixel rectangle that covers r: x 10.3 and width 20.4 run from 10 to
// ceil(30.7) = 31, so 21 wide. Width and height never go below 0.
SDL_Rect outer(const SDL_FRect& r) {
  int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
  int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Sums up what a frame shows: every value that changes a pixel goes in.
struct Signature {
  uint64_t value = 0xcbf29ce484222325ull;
  void add(uint64_t v) { value = hashCombine(value, v); }
  void add(float f) { add(uint64_t{std::bit_cast<uint32_t>(f)}); }
  void add(Vec2 v) { add(uint64_t{std::bit_cast<uint32_t>(v.x)} << 32 | std::bit_cast<uint32_t>(v.y)); }
  void add(Vec3 v) {
    add(Vec2{v.x, v.y});
    add(v.z);
  }
  void add(Color c) {
    add(Vec2{c.r, c.g});
    add(Vec2{c.b, c.a});
  }
  void add(const SDL_FRect& r) {
    add(Vec2{r.x, r.y});
    add(Vec2{r.w, r.h});
  }
};

// Whole pixels: a picture copied at its own size takes the renderer's plain copy; a rectangle a
// pixel off its texture (fractional, or a square rounded to 86×87) takes the scaled copy, which into
// most targets is SDL's generic per-pixel blit, several times slower.
SDL_FRect wholePixels(const SDL_FRect& r) {
  // Both edges are rounded, not the size, so neighbours that share an edge still meet: x 10.4 and
  // width 20.4 give 10 to 31, 21 wide, though 20.4 alone would round to 20.
  float x0 = std::round(r.x), y0 = std::round(r.y);
  return {x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
}

// The file is closed here, not by SDL_image: a full disk often shows only when the last bytes go
// out at the close, which SDL_image would not report.
bool savePng(SDL_Surface* surface, const std::string& path) {
  SDL_RWops* out = SDL_RWFromFile(path.c_str(), "wb");
  bool ok = out && IMG_SavePNG_RW(surface, out, 0) == 0;
  std::string why = out ? IMG_GetError() : SDL_GetError();
  // The close runs even after a failed write, but its error counts only if the write went well, so
  // the first cause is the one logged.
  if (out && SDL_RWclose(out) != 0 && ok) {
    ok = false;
    why = SDL_GetError();
  }
  if (!ok) log().error("screenshot: cannot write " + path + ": " + why);
  return ok;
}

}  // namespace

WorldView viewOf(const Camera& camera, int width, int height) {
  WorldView v;
  v.position = camera.transform().position();
  v.rotation = camera.transform().rotation();
  v.fieldOfView = camera.fieldOfView;
  v.orthographic = camera.orthographic;
  v.orthographicSize = camera.orthographicSize;
  v.nearClip = camera.nearClip;
  v.farClip = camera.farClip;
  // The camera's viewport counts from the bottom-left corner; the target from the top-left.
  const Rect& f = camera.viewport;
  // In a target 800 high, a viewport at y 0 with height 0.25 starts (1 - 0 - 0.25) * 800 = 600
  // pixels down and is 200 high.
  v.viewport = {f.x * width, (1 - f.y - f.height) * height, f.width * width, f.height * height};
  return v;
}

Renderer::Renderer(SDL_Renderer* renderer, std::string picturesFolder)
    : renderer_(renderer),
      painter_(renderer),
      text_(renderer),
      pictures_(renderer, std::move(picturesFolder)) {
  // SDL uses this mode for shapes without a texture; its default, no blending, would paint
  // translucent ones opaque.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Renderer::drawFrame(Scene& scene, int width, int height) {
  prepareFrame(scene, width, height);
  drawPrepared(scene, width, height);
}

uint64_t Renderer::prepareFrame(Scene& scene, int width, int height) {
  collectInterface(scene, height);
  Signature sig;
  sig.add(static_cast<uint64_t>(width) << 32 | static_cast<uint32_t>(height));
  for (Color c : {backdrop.letterbox, backdrop.canvas, backdrop.skyTop, backdrop.skyBottom}) sig.add(c);
  if (UiSystem* ui = scene.findSystem<UiSystem>(); ui && ui->mainCanvas()) {
    const Canvas& c = *ui->mainCanvas();
    sig.add(c.screenOffset());
    sig.add(c.size() * c.scaleFactor());
  }
  if (Camera* cam = Camera::main(scene)) {
    WorldView v = viewOf(*cam, width, height);
    sig.add(v.position);
    sig.add(Color{v.rotation.x, v.rotation.y, v.rotation.z, v.rotation.w});
    sig.add(Color{v.fieldOfView, v.orthographicSize, v.nearClip, v.farClip});
    sig.add(v.viewport);
    sig.add(static_cast<uint64_t>(v.orthographic) << 1 | sky);
    sig.add(std::bit_cast<uint64_t>(scene.time()));
  }
  // Screen-space particles move with the game's time while any live.
  if (ParticleRegistry* fx = scene.findSystem<ParticleRegistry>())
    for (ParticleEffect* e : fx->effects())
      if (const EffectDef* d = e->effect(); d && d->space == EffectDef::Space::Screen && !e->particles().empty()) {
        sig.add(std::bit_cast<uint64_t>(scene.time()));
        break;
      }
  for (const Item& item : items_) {
    sig.add(static_cast<uint64_t>(item.kind));
    sig.add(item.rect);
    sig.add(Vec2{item.alpha, item.scale});
    if (const Image* im = item.image) {
      sig.add(im->color());
      sig.add(StringHash{}(im->sprite()));
      sig.add(Color{im->fillAmount(), im->cornerRadius(), 0, 0});
      // Separate bit ranges keep the settings apart: method from bit 40, origin in bits 32 to 39,
      // direction in bit 1, aspect in bit 0. The mask stops a negative origin from filling the
      // method's bits.
      sig.add(static_cast<uint64_t>(im->fillMethod()) << 40 | static_cast<uint64_t>(im->fillOrigin() & 0xff) << 32 |
              uint64_t{im->fillClockwise()} << 1 | im->preserveAspect());
    } else if (const Text* t = item.text) {
      sig.add(t->color());
      sig.add(StringHash{}(t->text()));
      sig.add(t->fontSize());
      sig.add(static_cast<uint64_t>(t->hAlign()) << 8 | static_cast<uint64_t>(t->vAlign()) << 4 |
              uint64_t{t->bold()} << 1 | t->wrap());
    }
  }
  return sig.value;
}

void Renderer::drawPrepared(Scene& scene, int width, int height) {
  stats_ = {};
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_Color bars = toSdl(backdrop.letterbox);
  SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
  Canvas* canvas = nullptr;
  if (UiSystem* ui = scene.findSystem<UiSystem>()) canvas = ui->mainCanvas();
  if (!canvas) {
    SDL_RenderClear(renderer_);
  } else {
    Vec2 o = canvas->screenOffset(), s = canvas->size() * canvas->scaleFactor();
    // screenOffset counts from the bottom-left: in a target 800 high, a canvas 700 high at offset
    // 20 starts 800 - 20 - 700 = 80 pixels from the top.
    SDL_FRect area{o.x, height - o.y - s.y, s.x, s.y};
    // Bars only where the canvas leaves some: a full-screen clear costs the software renderer a pass.
    if (area.x > 0.5f || area.y > 0.5f || area.w < width - 0.5f || area.h < height - 0.5f) SDL_RenderClear(renderer_);
    painter_.fillRect(area, backdrop.canvas);
  }
  drawWorld(scene, width, height);
  paintItems();
  stats_.triangles += drawScreenEffects(renderer_, scene, height, screenEffectVertices_);
  // Read before endFrame, which clears the flag.
  lastFrameComplete_ = !pictures_.substitutedThisFrame();
  endFrame();
}

void Renderer::drawWorld(Scene& scene, int width, int height) {
  Camera* cam = Camera::main(scene);
  if (!cam) return;
  WorldView view = viewOf(*cam, width, height);
  if (sky) {
    // A sky in opaque bands: a gradient through triangles costs the software renderer far more.
    constexpr int kBands = 32;
    for (int i = 0; i < kBands; ++i) {
      // A band ends on the same rounded value where the next starts, so there is no gap or
      // overlap. From 0 over 600 pixels, 18.75 a band, the first runs 0 to 19 and the second 19 to
      // 38. Each takes the colour at its middle, from 1/64 of the way for the first to 63/64 for
      // the last.
      float y0 = std::round(view.viewport.y + view.viewport.h * i / kBands);
      float y1 = std::round(view.viewport.y + view.viewport.h * (i + 1) / kBands);
      painter_.fillRect({view.viewport.x, y0, view.viewport.w, y1 - y0},
                        mix(backdrop.skyTop, backdrop.skyBottom, (i + 0.5f) / kBands));
    }
  }
  stats_.triangles += world_.draw(renderer_, scene, view);
}

// Collects anew, replacing what prepareFrame found. It does not age the caches: a caller that uses
// it without drawPrepared has to call endFrame itself.
void Renderer::drawInterface(Scene& scene, int /*width*/, int height) {
  collectInterface(scene, height);
  paintItems();
}

void Renderer::collectInterface(Scene& scene, int height) {
  items_.clear();
  UiSystem* ui = scene.findSystem<UiSystem>();
  if (!ui) return;
  ui->rootCanvasesBottomFirst(canvases_);
  for (Canvas* c : canvases_) collectNode(*ui, c->gameObject(), *c, 1, height);
}

void Renderer::paintItems() {
  clips_.clear();
  for (const Item& item : items_) {
    switch (item.kind) {
      case Item::Kind::Image: drawImage(*item.image, item.rect, item.alpha, item.scale); break;
      case Item::Kind::Text: drawText(*item.text, item.rect, item.alpha, item.scale); break;
      case Item::Kind::PushClip: pushClip(item.rect); break;
      case Item::Kind::PopClip: popClip(); break;
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::endFrame() {
  text_.endFrame();
  pictures_.endFrame();
}

// Walks the tree parent first, adding a node's graphic to items_ before its children's, so
// children paint over it. alpha carries the product of the groups above: 0.5 inside 0.5 gives
// 0.25. An early return drops the whole subtree, and comes before a clip is pushed, so pushes and
// pops stay paired.
void Renderer::collectNode(const UiSystem& ui, GameObject& go, const Canvas& canvas, float alpha, int height) {
  if (!go.activeSelf() || go.isDestroyed()) return;
  const UiSystem::Node* n = ui.node(go);
  if (n && n->group && n->group->enabled()) alpha *= n->group->alpha();
  if (alpha <= 0.002f) return;
  const RectTransform* rt = n ? n->rect : nullptr;
  SDL_FRect px{};
  if (rt) {
    Rect r = rt->rect();
    Vec2 bl = canvas.canvasToScreen(r.min()), tr = canvas.canvasToScreen(r.max());
    // Screen y grows upwards here, so the top edge gives the y of the pixel rectangle: at 750 in a
    // target 800 high, y is 50.
    px = {bl.x, height - tr.y, tr.x - bl.x, tr.y - bl.y};
    if (n->graphic && n->graphic->enabled()) {
      if (n->image)
        items_.push_back({Item::Kind::Image, px, alpha, canvas.scaleFactor(), n->image, nullptr});
      else if (n->text)
        items_.push_back({Item::Kind::Text, px, alpha, canvas.scaleFactor(), nullptr, n->text});
    }
  }
  const bool mask = rt && n->mask && n->mask->enabled();
  // Pushed after the node's own graphic, which the mask therefore leaves whole; only the
  // descendants are clipped.
  if (mask) items_.push_back({Item::Kind::PushClip, px});
  for (Transform* child : go.transform().children()) collectNode(ui, child->gameObject(), canvas, alpha, height);
  if (mask) items_.push_back({Item::Kind::PopClip, {}});
}

void Renderer::drawImage(const Image& image, const SDL_FRect& r, float alpha, float scale) {
  Color c = image.color();
  c.a *= alpha;
  if (c.a <= 0.002f || r.w < 0.5f || r.h < 0.5f) return;
  FillSpec fill{image.fillMethod(), image.fillAmount(), image.fillOrigin(), image.fillClockwise()};
  ++stats_.widgets;
  if (image.sprite().empty()) {
    painter_.drawShape(r, c, nullptr, image.cornerRadius() * scale, fill);
    return;
  }
  SDL_FRect dst = wholePixels(r);
  if (image.preserveAspect()) {
    // The pictures are square: the largest square of whole pixels that fits, centred.
    float side = std::round(std::min(r.w, r.h));
    dst = {std::round(r.x + (r.w - side) * 0.5f), std::round(r.y + (r.h - side) * 0.5f), side, side};
  }
  SDL_Texture* tex = pictures_.get(image.sprite(), static_cast<int>(dst.w), static_cast<int>(dst.h), toSdl(c), &image);
  if (!tex) {
    // A missing picture shows as a marked tile, not as nothing, so the gap is seen and reported.
    float side = std::min(r.w, r.h);
    painter_.drawShape(r, kMissingPicture.withAlpha(c.a * 0.8f), nullptr, side * 0.15f, fill);
    return;
  }
  // The rasteriser keeps the picture's proportions, so a rectangle off square by rounding (up to two
  // pixels) gets a square picture: centre it at its own size rather than stretch it by a pixel.
  int tw = 0, th = 0;
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  if (std::abs(tw - dst.w) <= 2 && std::abs(th - dst.h) <= 2)
    dst = {dst.x + std::floor((dst.w - tw) * 0.5f), dst.y + std::floor((dst.h - th) * 0.5f), float(tw), float(th)};
  if (dst.w != float(tw) || dst.h != float(th)) ++stats_.stretchedPictures;
  // The tint is in the picture already; only the alpha is applied here.
  painter_.drawShape(dst, Color{1, 1, 1, c.a}, tex, 0, fill);
}

void Renderer::drawText(const Text& text, const SDL_FRect& r, float alpha, float scale) {
  Color c = text.color();
  float a = c.a * alpha;
  if (a <= 0.002f || text.text().empty()) return;
  int px = static_cast<int>(std::lround(text.fontSize() * scale));
  int wrap = text.wrap() ? std::max(1, static_cast<int>(std::floor(r.w))) : 0;
  const TextCache::Label* label = text_.get(text.text(), px, c, text.bold(), wrap, text.hAlign(), &text);
  if (!label) return;
  ++stats_.widgets;
  float w = static_cast<float>(label->width), h = static_cast<float>(label->height);
  float x = text.hAlign() == Text::HAlign::Left    ? r.x
            : text.hAlign() == Text::HAlign::Right ? r.x + r.w - w
                                                   : r.x + (r.w - w) * 0.5f;
  float y = text.vAlign() == Text::VAlign::Top      ? r.y
            : text.vAlign() == Text::VAlign::Bottom ? r.y + r.h - h
                                                    : r.y + (r.h - h) * 0.5f;
  // Whole pixels keep the glyphs crisp.
  painter_.drawTexture(label->texture, {std::round(x), std::round(y), w, h}, Color{1, 1, 1, a});
}

void Renderer::pushClip(const SDL_FRect& r) {
  SDL_Rect rect = outer(r);
  // A nested clip is cut to the one around it, so it can only shrink. Where they do not meet, a
  // size of zero is stored, and clips inside it come out empty too.
  if (!clips_.empty() && clips_.back().on) {
    SDL_Rect both;
    if (!SDL_IntersectRect(&rect, &clips_.back().rect, &both)) both = {rect.x, rect.y, 0, 0};
    rect = both;
  }
  // The true rectangle is kept, not the outside pixel, since nested clips and popClip work from
  // it.
  clips_.push_back({true, rect});
  // An empty clip rectangle means "no clipping" to SDL: clip to one pixel outside instead.
  SDL_Rect use = rect.w > 0 && rect.h > 0 ? rect : SDL_Rect{-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, &use);
}

// Needs a matching pushClip before it; collectNode adds the two in pairs. The entry below was
// already cut to the clips around it, so setting it alone restores the earlier state.
void Renderer::popClip() {
  clips_.pop_back();
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
  } else {
    SDL_Rect use = clips_.back().rect.w > 0 && clips_.back().rect.h > 0 ? clips_.back().rect : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &use);
  }
}

bool screenshot(Scene& scene, int width, int height, const std::string& path, const Backdrop& backdrop) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    log().error("screenshot: size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range");
    return false;
  }
  OffscreenTarget target(width, height);
  if (!target.ok()) {
    log().error(std::string("screenshot: no software renderer: ") + SDL_GetError());
    return false;
  }
  UiSystem* ui = scene.findSystem<UiSystem>();
  Vec2 oldUi = ui ? ui->screenSize() : Vec2{};
  Camera* cam = Camera::main(scene);
  Vec2 oldCam = cam ? cam->screenSize() : Vec2{};
  if (ui) {
    ui->setScreenSize(static_cast<float>(width), static_cast<float>(height));
    // The layout has to run before drawing, since collectNode reads the finished rectangles.
    ui->layout();
  }
  if (cam) Camera::setScreenSize(scene, width, height);
  {
    // A Renderer of its own starts with empty caches, and the block frees the picture textures
    // while the target's renderer still exists.
    Renderer renderer(target.renderer());
    renderer.world().setSoftwareTarget(target.surface());
    renderer.backdrop = backdrop;
    renderer.drawFrame(scene, width, height);
  }
  // Restored before the file is written, so a failed save leaves the scene at its old size too.
  if (ui) {
    ui->setScreenSize(oldUi.x, oldUi.y);
    ui->layout();
  }
  if (cam) Camera::setScreenSize(scene, static_cast<int>(oldCam.x), static_cast<int>(oldCam.y));
  return savePng(target.surface(), path);
}

}  // namespace engine
