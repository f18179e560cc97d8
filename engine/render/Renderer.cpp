#include "engine/render/Renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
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

SDL_Rect outer(const SDL_FRect& r) {
  int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
  int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The file is closed here, not by SDL_image: a full disk often shows only when the last bytes go
// out at the close, which SDL_image would not report.
bool savePng(SDL_Surface* surface, const std::string& path) {
  SDL_RWops* out = SDL_RWFromFile(path.c_str(), "wb");
  bool ok = out && IMG_SavePNG_RW(surface, out, 0) == 0;
  std::string why = out ? IMG_GetError() : SDL_GetError();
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
  v.viewport = {f.x * width, (1 - f.y - f.height) * height, f.width * width, f.height * height};
  return v;
}

Renderer::Renderer(SDL_Renderer* renderer, std::string picturesFolder)
    : renderer_(renderer), painter_(renderer), text_(renderer), pictures_(renderer, std::move(picturesFolder)) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void Renderer::drawFrame(Scene& scene, int width, int height) {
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
    SDL_FRect area{o.x, height - o.y - s.y, s.x, s.y};
    // Bars only where the canvas leaves some: a full-screen clear costs the software renderer a pass.
    if (area.x > 0.5f || area.y > 0.5f || area.w < width - 0.5f || area.h < height - 0.5f) SDL_RenderClear(renderer_);
    painter_.fillRect(area, backdrop.canvas);
  }
  drawWorld(scene, width, height);
  drawInterface(scene, width, height);
  stats_.triangles += drawScreenEffects(renderer_, scene, height, screenEffectVertices_);
  endFrame();
}

void Renderer::drawWorld(Scene& scene, int width, int height) {
  Camera* cam = Camera::main(scene);
  if (!cam) return;
  WorldView view = viewOf(*cam, width, height);
  if (sky) {
    // A dusk sky in opaque bands: a gradient through triangles costs the software renderer far more.
    constexpr int kBands = 32;
    for (int i = 0; i < kBands; ++i) {
      float y0 = std::round(view.viewport.y + view.viewport.h * i / kBands);
      float y1 = std::round(view.viewport.y + view.viewport.h * (i + 1) / kBands);
      painter_.fillRect({view.viewport.x, y0, view.viewport.w, y1 - y0},
                        mix(backdrop.skyTop, backdrop.skyBottom, (i + 0.5f) / kBands));
    }
  }
  stats_.triangles += world_.draw(renderer_, scene, view);
}

void Renderer::drawInterface(Scene& scene, int /*width*/, int height) {
  UiSystem* ui = scene.findSystem<UiSystem>();
  if (!ui) return;
  std::vector<Canvas*> canvases;
  for (GameObject* root : scene.roots())
    if (Canvas* c = root->get<Canvas>(); c && c->isActiveAndEnabled() && !root->isDestroyed()) canvases.push_back(c);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  clips_.clear();
  for (Canvas* c : canvases) drawNode(c->gameObject(), *c, 1, height);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::endFrame() {
  text_.endFrame();
  pictures_.endFrame();
}

void Renderer::drawNode(GameObject& go, const Canvas& canvas, float alpha, int height) {
  if (!go.activeSelf() || go.isDestroyed()) return;
  for (CanvasGroup* g : go.getAll<CanvasGroup>())
    if (g->enabled()) alpha *= g->alpha();
  if (alpha <= 0.002f) return;
  RectTransform* rt = RectTransform::find(go);
  SDL_FRect px{};
  if (rt) {
    Rect r = rt->rect();
    Vec2 bl = canvas.canvasToScreen(r.min()), tr = canvas.canvasToScreen(r.max());
    px = {bl.x, height - tr.y, tr.x - bl.x, tr.y - bl.y};
  }
  RectMask* mask = rt ? go.get<RectMask>() : nullptr;
  if (mask && !mask->enabled()) mask = nullptr;
  if (rt) {
    if (Graphic* g = go.get<Graphic>(); g && g->enabled()) {
      if (auto* image = dynamic_cast<Image*>(g))
        drawImage(*image, px, alpha, canvas.scaleFactor());
      else if (auto* text = dynamic_cast<Text*>(g))
        drawText(*text, px, alpha, canvas.scaleFactor());
    }
  }
  if (mask) pushClip(px);
  for (Transform* child : go.transform().children()) drawNode(child->gameObject(), canvas, alpha, height);
  if (mask) popClip();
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
  SDL_FRect dst = r;
  if (image.preserveAspect()) {
    // The pictures are square: the largest square that fits, centred.
    float side = std::min(r.w, r.h);
    dst = {r.x + (r.w - side) * 0.5f, r.y + (r.h - side) * 0.5f, side, side};
  }
  SDL_Texture* tex = pictures_.get(image.sprite(), static_cast<int>(std::lround(dst.w)),
                                   static_cast<int>(std::lround(dst.h)), toSdl(c));
  if (!tex) {
    // A missing picture shows as a marked tile, not as nothing, so the gap is seen and reported.
    float side = std::min(r.w, r.h);
    painter_.drawShape(r, kMissingPicture.withAlpha(c.a * 0.8f), nullptr, side * 0.15f, fill);
    return;
  }
  // The tint is in the picture already; only the alpha is applied here.
  painter_.drawShape(dst, Color{1, 1, 1, c.a}, tex, 0, fill);
}

void Renderer::drawText(const Text& text, const SDL_FRect& r, float alpha, float scale) {
  Color c = text.color();
  float a = c.a * alpha;
  if (a <= 0.002f || text.text().empty()) return;
  int px = static_cast<int>(std::lround(text.fontSize() * scale));
  int wrap = text.wrap() ? std::max(1, static_cast<int>(std::floor(r.w))) : 0;
  const TextCache::Label* label = text_.get(text.text(), px, c, text.bold(), wrap, text.hAlign());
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
  if (!clips_.empty() && clips_.back().on) {
    SDL_Rect both;
    if (!SDL_IntersectRect(&rect, &clips_.back().rect, &both)) both = {rect.x, rect.y, 0, 0};
    rect = both;
  }
  clips_.push_back({true, rect});
  // An empty clip rectangle means "no clipping" to SDL: clip to one pixel outside instead.
  SDL_Rect use = rect.w > 0 && rect.h > 0 ? rect : SDL_Rect{-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, &use);
}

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
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sr = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!sr) {
    log().error(std::string("screenshot: no software renderer: ") + SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return false;
  }
  UiSystem* ui = scene.findSystem<UiSystem>();
  Vec2 oldUi = ui ? ui->screenSize() : Vec2{};
  Camera* cam = Camera::main(scene);
  Vec2 oldCam = cam ? cam->screenSize() : Vec2{};
  if (ui) {
    ui->setScreenSize(static_cast<float>(width), static_cast<float>(height));
    ui->layout();
  }
  if (cam) Camera::setScreenSize(scene, width, height);
  {
    Renderer renderer(sr);
    renderer.world().setSoftwareTarget(surface);
    renderer.backdrop = backdrop;
    renderer.drawFrame(scene, width, height);
  }
  if (ui) {
    ui->setScreenSize(oldUi.x, oldUi.y);
    ui->layout();
  }
  if (cam) Camera::setScreenSize(scene, static_cast<int>(oldCam.x), static_cast<int>(oldCam.y));
  bool ok = savePng(surface, path);
  SDL_DestroyRenderer(sr);
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine
