#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalList.h"

namespace engine {

namespace {

// Event delivery looks components up by interface; it runs per event, not per frame.
template <class H>
bool hasLiveHandler(const GameObject& go) {
  for (auto& c : go.components())
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
  return false;
}

template <class H>
GameObject* handlerAbove(GameObject* from) {
  for (GameObject* g = from; g; g = g->parent())
    if (!g->isDestroyed() && hasLiveHandler<H>(*g)) return g;
  return nullptr;
}

GameObject* dragHandlerAbove(GameObject* from) {
  for (GameObject* g = from; g; g = g->parent())
    if (!g->isDestroyed() &&
        (hasLiveHandler<BeginDragHandler>(*g) || hasLiveHandler<DragEventHandler>(*g) ||
         hasLiveHandler<EndDragHandler>(*g)))
      return g;
  return nullptr;
}

// Every switched-on handler of the object, in component order. The list is taken first and each
// component checked again before its call: a handler may switch off or remove the others.
template <class H, class F>
void send(GameObject* target, F&& call) {
  if (!target) return;
  std::vector<Ref<Component>> comps;
  for (auto& c : target->components())
    if (dynamic_cast<H*>(c.get())) comps.emplace_back(c.get());
  for (auto& r : comps)
    if (Component* c = r.get(); c && c->isActiveAndEnabled()) call(*dynamic_cast<H*>(c));
}

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// One level of Transform::inverseTransformPoint, and the scale down to this level. The tree walk and the
// packed walk both call this one copy, so their arithmetic is the same to the bit.
[[gnu::noinline]] bool stepInto(const Vec3& position, const Quat& rotation, const Vec3& s, Vec3 p, Vec3 parentScale,
                                Vec3& local, Vec3& worldScale) {
  Vec3 r = rotation.conjugate() * (p - position);
  auto inv = [](float v) { return std::fabs(v) > 1e-8f ? 1.f / v : 0.f; };
  local = {r.x * inv(s.x), r.y * inv(s.y), r.z * inv(s.z)};
  worldScale = engine::scale(parentScale, s);
  return std::fabs(worldScale.x) < 1e-6f || std::fabs(worldScale.y) < 1e-6f;  // degenerate
}

// RectTransform::size() and localRect(), from the size passed down; shared the same way.
[[gnu::noinline]] Rect ownRect(const RectTransform& rt, Vec2 parentSize, Vec2& size) {
  size = mul(parentSize, rt.anchorMax() - rt.anchorMin()) + rt.sizeDelta();
  return {-size.x * rt.pivot().x, -size.y * rt.pivot().y, size.x, size.y};
}

Vec2 parentSizeOf(const GameObject& go) {
  GameObject* parent = go.parent();
  RectTransform* r = parent ? RectTransform::find(*parent) : nullptr;
  return r ? r->size() : Vec2{};
}

}  // namespace

UiSystem::UiSystem(Scene& scene) : scene_(scene) {
  // Created first so its begin-frame step has applied the frame's events before this one reads them.
  scene.system<Input>();
}

UiSystem::~UiSystem() = default;

// ---- bookkeeping -----------------------------------------------------------------------------

void UiSystem::setScreenSize(float width, float height) {
  if (!(width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height))) return;
  screen_ = {width, height};
  for (Canvas* c : canvases_) c->setScreenSize(width, height);
}

void UiSystem::refresh(GameObject& go) {
  // An object on its way out drops its node at its first OnDestroy: its id is given to a new object
  // once it is freed, and a component that never woke would not clear it.
  noteSceneEdit();
  Node n;
  if (!go.isDestroyed()) {
    Graphic* graphic = go.get<Graphic>();
    n = {go.get<RectTransform>(), graphic, dynamic_cast<Image*>(graphic), dynamic_cast<Text*>(graphic),
         go.get<CanvasGroup>(), go.get<RectMask>(), go.get<VerticalList>()};
  }
  if (go.id() >= nodes_.size()) {
    if (n.empty()) return;
    nodes_.resize(go.id() + 1);
  }
  nodes_[go.id()] = n;
}

void UiSystem::addCanvas(Canvas& c) {
  if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
  c.setScreenSize(screen_.x, screen_.y);
}

void UiSystem::removeCanvas(Canvas& c) { canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &c), canvases_.end()); }

const UiSystem::Node* UiSystem::node(const GameObject& go) const {
  return go.id() < nodes_.size() && !nodes_[go.id()].empty() ? &nodes_[go.id()] : nullptr;
}

RectTransform* UiSystem::rectTransformOf(const GameObject& go) const {
  const Node* n = node(go);
  return n ? n->rect : nullptr;
}

CanvasGroup* UiSystem::groupOf(const GameObject& go) const {
  const Node* n = node(go);
  return n ? n->group : nullptr;
}

std::vector<Canvas*> UiSystem::canvasesTopFirst() const {
  std::vector<Canvas*> out;
  for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it)
    if ((*it)->isActiveAndEnabled() && !(*it)->gameObject().isDestroyed()) out.push_back(*it);
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder() > b->sortingOrder(); });
  return out;
}

void UiSystem::rootCanvasesBottomFirst(std::vector<Canvas*>& out) const {
  out.clear();
  for (Canvas* c : canvases_)
    if (c->isActiveAndEnabled() && !c->gameObject().isDestroyed() && !c->gameObject().parent()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
}

Canvas* UiSystem::mainCanvas() const {
  auto cs = canvasesTopFirst();
  return cs.empty() ? nullptr : cs.front();
}

Vec2 UiSystem::screenToCanvas(Vec2 screen) const {
  Canvas* c = mainCanvas();
  return c ? c->screenToCanvas(screen) : screen;
}

// ---- layout ----------------------------------------------------------------------------------

void UiSystem::layout() { layout(true); }

void UiSystem::layout(bool pack) {
  std::vector<Canvas*> canvases = canvasesTopFirst();
  if (!pack) {
    // The packed trees stay what they were: an edit by this pass makes them stale like any other.
    for (Canvas* c : canvases) {
      c->applyLayout();
      layoutTree(c->gameObject(), -1, {});
    }
    return;
  }
  packedUsable_ = false;  // until the pass is over
  packed_.clear();
  packedCanvases_.clear();
  // Only separate trees on root objects are packed: otherwise a later canvas's pass could move what an
  // earlier one packed.
  bool usable = true;
  for (size_t i = 0; i < canvases.size() && usable; ++i) {
    const GameObject& root = canvases[i]->gameObject();
    usable = !root.parent();
    for (size_t j = 0; j < i && usable; ++j) usable = &canvases[j]->gameObject() != &root;
  }
  for (Canvas* c : canvases) {
    c->applyLayout();
    GameObject& root = c->gameObject();
    Vec2 size{};
    int32_t r = usable ? packNode(root, parentSizeOf(root), size) : -1;
    if (r >= 0 && (packed_[r].flags & kSkip)) r = -1;
    packedCanvases_.push_back({c, r});
    layoutTree(root, r, size);
  }
  packedUsable_ = usable;
  packedAt_ = sceneEdits;
}

void UiSystem::layoutTree(GameObject& go, int32_t packedParent, Vec2 parentSize) {
  for (Transform* t : go.transform().children()) {
    GameObject& child = t->gameObject();
    if (!child.activeSelf() || child.isDestroyed()) continue;
    if (const Node* n = node(child)) {
      // The list places itself and its children before they take up their positions.
      if (n->list && n->list->isActiveAndEnabled()) n->list->applyLayout();
      if (n->rect) n->rect->applyLayout();
    }
    int32_t i = -1;
    Vec2 size{};
    if (packedParent >= 0) {
      i = packNode(child, parentSize, size);
      packed_[i].prevSibling = packed_[packedParent].lastChild;
      packed_[packedParent].lastChild = i;
      // Nothing below a skipped element is hit: its subtree need not be packed.
      if (packed_[i].flags & kSkip) i = -1;
    }
    layoutTree(child, i, size);
  }
}

int32_t UiSystem::packNode(GameObject& go, Vec2 parentSize, Vec2& size) {
  Packed e;
  const Transform& t = go.transform();
  e.position = t.localPosition();
  e.rotation = t.localRotation();
  e.scale = t.localScale();
  e.object = &go;
  size = {};
  const Node* n = node(go);
  if (!go.activeSelf() || go.isDestroyed() ||
      (n && n->group && n->group->isActiveAndEnabled() && !n->group->blocksRaycasts()))
    e.flags |= kSkip;
  if (n && n->rect) {
    e.flags |= kRect;
    e.own = ownRect(*n->rect, parentSize, size);
  }
  if (n && n->mask && n->mask->isActiveAndEnabled()) e.flags |= kMask;
  if (n && n->graphic && n->graphic->isActiveAndEnabled() && n->graphic->raycastTarget()) e.flags |= kTarget;
  packed_.push_back(e);
  return static_cast<int32_t>(packed_.size() - 1);
}

bool UiSystem::hitsReadPackedTrees() const { return packedUsable_ && packedAt_ == sceneEdits; }

// ---- hit testing -----------------------------------------------------------------------------

bool UiSystem::collectHits(GameObject& go, Vec3 p, Vec3 scale, Vec2 parentSize, std::vector<GameObject*>& out,
                           bool firstOnly) const {
  if (!go.activeSelf() || go.isDestroyed()) return false;
  const Node* n = node(go);
  if (n && n->group && n->group->isActiveAndEnabled() && !n->group->blocksRaycasts()) return false;

  // The same steps as Transform::inverseTransformPoint, one level at a time.
  const Transform& t = go.transform();
  Vec3 local, worldScale;
  bool degenerate = stepInto(t.localPosition(), t.localRotation(), t.localScale(), p, scale, local, worldScale);

  Vec2 size{};
  Rect own{};
  if (n && n->rect) own = ownRect(*n->rect, parentSize, size);
  auto inside = [&](const RectTransform* rect) { return !degenerate && rect && own.contains({local.x, local.y}); };
  if (n && n->mask && n->mask->isActiveAndEnabled() && !inside(n->rect)) return false;

  const auto& children = t.children();
  // Large trees do not fit the caches: the children's objects (flags just before the transform) are
  // asked for at once, and each next sibling's node while the walk is in the subtree before it.
  for (const Transform* c : children) {
    __builtin_prefetch(c);
    __builtin_prefetch(reinterpret_cast<const char*>(c) - 32);
  }
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (auto next = it + 1; next != children.rend())
      if (uint32_t id = (*next)->gameObject().id(); id < nodes_.size()) __builtin_prefetch(&nodes_[id]);
    if (collectHits((*it)->gameObject(), local, worldScale, size, out, firstOnly) && firstOnly) return true;
  }

  // The rectangle first: a miss then never reads the graphic.
  if (n && inside(n->rect) && n->graphic && n->graphic->isActiveAndEnabled() && n->graphic->raycastTarget()) {
    out.push_back(&go);
    return true;
  }
  return false;
}

bool UiSystem::packedHits(int32_t i, Vec3 p, Vec3 scale, std::vector<GameObject*>& out, bool firstOnly) const {
  // collectHits step by step, reading the packed element instead of the objects.
  const Packed& e = packed_[static_cast<size_t>(i)];
  if (e.flags & kSkip) return false;
  Vec3 local, worldScale;
  bool degenerate = stepInto(e.position, e.rotation, e.scale, p, scale, local, worldScale);
  bool inside = (e.flags & kRect) && !degenerate && e.own.contains({local.x, local.y});
  if ((e.flags & kMask) && !inside) return false;
  for (int32_t c = e.lastChild; c >= 0; c = packed_[static_cast<size_t>(c)].prevSibling)
    if (packedHits(c, local, worldScale, out, firstOnly) && firstOnly) return true;
  if (inside && (e.flags & kTarget)) {
    out.push_back(e.object);
    return true;
  }
  return false;
}

Canvas* UiSystem::collectCanvasHits(Vec2 screen, std::vector<GameObject*>& found, bool firstOnly) const {
  std::vector<Canvas*> canvases = canvasesTopFirst();
  bool packed = hitsReadPackedTrees() && canvases.size() == packedCanvases_.size();
  for (size_t k = 0; k < canvases.size(); ++k) {
    Canvas* c = canvases[k];
    GameObject& root = c->gameObject();
    if (!root.activeInHierarchy()) continue;
    if (packed && packedCanvases_[k].canvas == c) {
      // Packed trees are on root objects: the root's parent space is world space.
      Vec2 p = c->screenToCanvas(screen);
      if (int32_t r = packedCanvases_[k].root;
          r >= 0 && packedHits(r, {p.x, p.y, 0}, Vec3::one(), found, firstOnly) && firstOnly)
        return c;
      continue;
    }
    Vec2 p = c->screenToCanvas(screen);
    // The root's own parent space: a canvas on a root object, so world space.
    const Transform* parent = root.transform().parent();
    Vec3 world{p.x, p.y, 0};
    Vec3 inParent = parent ? parent->inverseTransformPoint(world) : world;
    Vec3 scale = parent ? parent->lossyScale() : Vec3::one();
    if (collectHits(root, inParent, scale, parentSizeOf(root), found, firstOnly) && firstOnly) return c;
  }
  return nullptr;
}

UiSystem::Hit UiSystem::hitTest(Vec2 screen) const {
  std::vector<GameObject*> found;
  if (Canvas* c = collectCanvasHits(screen, found, true)) return {found.front(), c};
  return {};
}

GameObject* UiSystem::raycast(Vec2 screen) const { return hitTest(screen).object; }

std::vector<GameObject*> UiSystem::raycastAll(Vec2 screen) const {
  std::vector<GameObject*> found;
  collectCanvasHits(screen, found, false);
  return found;
}

// ---- pointer gestures ------------------------------------------------------------------------

GameObject* UiSystem::hovered(int pointerId) const {
  auto it = hovered_.find(pointerId);
  return it == hovered_.end() ? nullptr : it->second.get();
}

bool UiSystem::isPointerDown(int pointerId) const { return gestures_.count(pointerId) > 0; }

bool UiSystem::isDragging(int pointerId) const {
  auto it = gestures_.find(pointerId);
  return it != gestures_.end() && it->second.dragging;
}

PointerEvent UiSystem::eventFor(int pointerId, const Gesture& g) const {
  PointerEvent e;
  e.pointerId = pointerId;
  e.button = g.button;
  e.position = g.position;
  e.delta = g.delta;
  e.pressPosition = g.pressPosition;
  e.screenPosition = g.screen;
  e.pointerPress = g.press ? g.press.get() : g.clickTarget.get();
  e.pointerPressRaycast = g.pressRaycast.get();
  e.pointerDrag = g.drag.get();
  e.pointerCurrentRaycast = g.current.get();
  e.dragging = g.dragging;
  return e;
}

bool UiSystem::deferIfDispatching(const Queued& q) {
  if (dispatching_ == 0) return false;
  queued_.push_back(q);
  return true;
}

void UiSystem::runQueued() {
  if (dispatching_ != 0) return;
  while (!queued_.empty()) {
    Queued q = queued_.front();
    queued_.erase(queued_.begin());
    switch (q.kind) {
      case Queued::Kind::Down: pointerDown(q.pointerId, q.screen, q.button); break;
      case Queued::Kind::Move: pointerMove(q.pointerId, q.screen); break;
      case Queued::Kind::Up: pointerUp(q.pointerId, q.screen); break;
      case Queued::Kind::Cancel: pointerCancel(q.pointerId); break;
      case Queued::Kind::Scroll: scroll(q.screen, q.wheel); break;
    }
  }
}

void UiSystem::pointerDown(int pointerId, Vec2 screen, PointerButton button) {
  if (!finite(screen) || deferIfDispatching({Queued::Kind::Down, pointerId, screen, {}, button})) return;
  // One gesture at a time: a second finger (or button) while one is down would start a second drag.
  if (!gestures_.empty()) return;
  Hit h = hitTest(screen);
  Canvas* canvas = h.canvas ? h.canvas : mainCanvas();
  Gesture g;
  g.button = button;
  g.canvas = canvas;
  g.screen = screen;
  g.position = g.pressPosition = canvas ? canvas->screenToCanvas(screen) : screen;
  g.pressRaycast = g.current = h.object;
  g.press = handlerAbove<PointerDownHandler>(h.object);
  g.clickTarget = handlerAbove<PointerClickHandler>(h.object);
  g.drag = dragHandlerAbove(h.object);
  hovered_[pointerId] = h.object;
  PointerEvent e = eventFor(pointerId, g);
  gestures_[pointerId] = g;

  ++dispatching_;
  send<PointerDownHandler>(g.press.get(), [&](PointerDownHandler& hd) { hd.onPointerDown(e); });
  --dispatching_;
  runQueued();
}

void UiSystem::moveGesture(int pointerId, Gesture& g, Vec2 screen) {
  Canvas* canvas = g.canvas.get();
  Vec2 p = canvas ? canvas->screenToCanvas(screen) : screen;
  g.delta = p - g.position;
  g.position = p;
  g.screen = screen;
  g.current = hitTest(screen).object;
  hovered_[pointerId] = g.current;

  bool begin = !g.dragging && g.drag && (p - g.pressPosition).length() > kDragThreshold;
  if (begin) g.dragging = true;
  if (!g.dragging) return;
  PointerEvent e = eventFor(pointerId, g);
  GameObject* target = g.drag.get();
  ++dispatching_;
  if (begin) send<BeginDragHandler>(target, [&](BeginDragHandler& hd) { hd.onBeginDrag(e); });
  send<DragEventHandler>(target, [&](DragEventHandler& hd) { hd.onDrag(e); });
  --dispatching_;
}

void UiSystem::pointerMove(int pointerId, Vec2 screen) {
  if (!finite(screen) || deferIfDispatching({Queued::Kind::Move, pointerId, screen})) return;
  auto it = gestures_.find(pointerId);
  if (it != gestures_.end())
    moveGesture(pointerId, it->second, screen);
  else if (pointerId < 0)
    hovered_[pointerId] = hitTest(screen).object;  // the mouse hovers; a finger exists only while down
  runQueued();
}

void UiSystem::finishGesture(int pointerId, Vec2 screen, bool cancelled) {
  auto it = gestures_.find(pointerId);
  if (it == gestures_.end()) return;
  // A release elsewhere than the last move is a move first: it may still begin the drag.
  if (!cancelled && !(screen == it->second.screen)) moveGesture(pointerId, it->second, screen);
  it = gestures_.find(pointerId);
  if (it == gestures_.end()) return;
  Gesture g = std::move(it->second);
  gestures_.erase(it);

  GameObject* over = cancelled ? nullptr : hitTest(screen).object;
  g.current = over;
  g.delta = {};
  if (cancelled || pointerId >= 0)
    hovered_.erase(pointerId);  // a lifted finger hovers over nothing
  else
    hovered_[pointerId] = over;
  // Receivers are chosen from the scene as it is at the release, before any handler changes it.
  // No drop once the dragged object is gone: there is nothing left to drop.
  Ref<GameObject> dropTarget = g.dragging && g.drag && !cancelled ? handlerAbove<DropHandler>(over) : nullptr;
  bool click = !cancelled && !g.dragging && g.clickTarget && handlerAbove<PointerClickHandler>(over) == g.clickTarget.get();
  PointerEvent e = eventFor(pointerId, g);

  ++dispatching_;
  if (g.dragging) {
    send<DropHandler>(dropTarget.get(), [&](DropHandler& hd) { hd.onDrop(e); });
    send<EndDragHandler>(g.drag.get(), [&](EndDragHandler& hd) { hd.onEndDrag(e); });
  }
  send<PointerUpHandler>(g.press.get(), [&](PointerUpHandler& hd) { hd.onPointerUp(e); });
  if (click) send<PointerClickHandler>(g.clickTarget.get(), [&](PointerClickHandler& hd) { hd.onPointerClick(e); });
  --dispatching_;
}

void UiSystem::pointerUp(int pointerId, Vec2 screen) {
  if (!finite(screen) || deferIfDispatching({Queued::Kind::Up, pointerId, screen})) return;
  finishGesture(pointerId, screen, false);
  runQueued();
}

void UiSystem::cancelAll() {
  std::vector<int> ids;
  for (const auto& [id, g] : gestures_) ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  for (int id : ids) pointerCancel(id);
}

void UiSystem::pointerCancel(int pointerId) {
  if (deferIfDispatching({Queued::Kind::Cancel, pointerId})) return;
  auto it = gestures_.find(pointerId);
  if (it != gestures_.end()) finishGesture(pointerId, it->second.screen, true);
  runQueued();
}

void UiSystem::scroll(Vec2 screen, Vec2 wheelDelta) {
  if (!finite(screen) || !finite(wheelDelta) || deferIfDispatching({Queued::Kind::Scroll, -1, screen, wheelDelta}))
    return;
  Hit h = hitTest(screen);
  GameObject* target = handlerAbove<ScrollHandler>(h.object);
  if (target) {
    Gesture g;
    g.screen = screen;
    g.position = g.pressPosition = h.canvas ? h.canvas->screenToCanvas(screen) : screen;
    g.current = h.object;
    PointerEvent e = eventFor(-1, g);
    e.scrollDelta = wheelDelta;
    ++dispatching_;
    send<ScrollHandler>(target, [&](ScrollHandler& hd) { hd.onScroll(e); });
    --dispatching_;
  }
  runQueued();
}

// ---- frame -----------------------------------------------------------------------------------

void UiSystem::readInput() {
  Input& input = scene_.system<Input>();
  // Copied: a handler may feed the input model while these are replayed.
  std::vector<Input::Event> events = input.frameEvents();
  for (const Input::Event& ev : events) {
    switch (ev.kind) {
      case Input::Event::Kind::PointerDown:
        pointerDown(-1 - ev.id, ev.position, static_cast<PointerButton>(ev.id));
        break;
      case Input::Event::Kind::PointerMove: {
        std::vector<int> mouse;
        for (auto& [id, g] : gestures_)
          if (id < 0) mouse.push_back(id);
        if (mouse.empty()) mouse.push_back(-1);
        for (int id : mouse) pointerMove(id, ev.position);
        break;
      }
      case Input::Event::Kind::PointerUp: pointerUp(-1 - ev.id, ev.position); break;
      case Input::Event::Kind::TouchBegin: pointerDown(ev.id, ev.position); break;
      case Input::Event::Kind::TouchMove: pointerMove(ev.id, ev.position); break;
      case Input::Event::Kind::TouchEnd: pointerUp(ev.id, ev.position); break;
      case Input::Event::Kind::TouchCancel: pointerCancel(ev.id); break;
      case Input::Event::Kind::Wheel: scroll(ev.position, ev.wheel); break;
      case Input::Event::Kind::KeyDown:
      case Input::Event::Kind::KeyUp: break;
    }
  }
}

void UiSystem::beginFrame(float /*dt*/) {
  layout();
  if (readsInput_) readInput();
}

// For drawing: input has been read, so the trees are packed only by the pass before it.
void UiSystem::lateUpdate(float /*dt*/) { layout(false); }

void UiSystem::onUnload() {
  gestures_.clear();
  hovered_.clear();
  queued_.clear();
}

}  // namespace engine
