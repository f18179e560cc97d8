#pragma once
// The interface system: keeps the canvases' layout up to date and turns pointer input into the
// pointer events of PointerEvents.h (`scene.system<UiSystem>()`).
//
// Each frame, in the scene's begin-frame step, it lays the trees out, then replays the pointer events
// the input model (Input) received since the last frame, in order, so a press and release between two
// frames is still a tap. It lays the trees out again after the frame's late update, for drawing.
// Tests may call pointerDown/Move/Up directly; those dispatch at once.
//
// Hit testing finds the topmost hit-testable element under a point: canvases by sorting order, and in
// each tree later siblings above earlier ones and children above their parent. An element counts when
// its object is shown, its Graphic is switched on with raycastTarget set and its rectangle contains the
// point. A switched-on CanvasGroup with blocksRaycasts off hides its object and subtree from hits; a
// RectMask hides the parts of its subtree outside its rectangle.
//
// The layout pass before input (and layout()) also packs each tree, as the hit test reads it, into one
// array; hit tests walk that array while nothing has been edited since (sceneEdits in Transform.h), and
// the objects otherwise.
// Both walks do the same arithmetic in the same order, so they find the same elements.
#include <unordered_map>
#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class Image;
class RectMask;
class RectTransform;
class Text;
class VerticalList;

class UiSystem : public SceneSystem {
 public:
  // Canvas units the pointer must travel from the press point before a drag begins.
  static constexpr float kDragThreshold = 10.f;

  explicit UiSystem(Scene& scene);
  ~UiSystem() override;

  // The window's size in pixels, passed on to every canvas (and to canvases created later).
  void setScreenSize(float width, float height);
  Vec2 screenSize() const { return screen_; }

  // Pointer input in screen pixels, bottom-left origin. Pointer ids: -1, -2, -3 for the mouse's
  // buttons, finger ids for touches. A cancel ends a gesture with no drop and no click.
  void pointerDown(int pointerId, Vec2 screen, PointerButton button = PointerButton::Left);
  void pointerMove(int pointerId, Vec2 screen);
  void pointerUp(int pointerId, Vec2 screen);
  void pointerCancel(int pointerId);
  // Every gesture under way ends as a cancel (the window went away: a drag must not become a drop).
  void cancelAll();
  void scroll(Vec2 screen, Vec2 wheelDelta);
  // Off: beginFrame no longer reads the input model (a test that feeds this system directly).
  void setReadsInput(bool on) { readsInput_ = on; }

  // Hit testing, as the pointer sees it now.
  GameObject* raycast(Vec2 screen) const;
  // Every hit-testable element under the point, topmost first.
  std::vector<GameObject*> raycastAll(Vec2 screen) const;
  // Whether hit tests read the trees as the last layout pass packed them: nothing was edited since.
  bool hitsReadPackedTrees() const;
  // What the pointer hit at its last event, or null.
  GameObject* hovered(int pointerId = -1) const;
  bool isPointerDown(int pointerId) const;
  bool isDragging(int pointerId) const;

  // The layout pass over every canvas tree.
  void layout();
  // The topmost switched-on canvas, for conversions; null when there is none.
  Canvas* mainCanvas() const;
  Vec2 screenToCanvas(Vec2 screen) const;
  // The switched-on canvases on root objects in drawing order: lowest sorting order first, equal
  // orders by creation.
  void rootCanvasesBottomFirst(std::vector<Canvas*>& out) const;

  // Bookkeeping for the interface components: they call these when they wake and when they go.
  void refresh(GameObject& go);
  void addCanvas(Canvas& c);
  void removeCanvas(Canvas& c);
  RectTransform* rectTransformOf(const GameObject& go) const;
  // The object's group without a component search (one group per object counts).
  CanvasGroup* groupOf(const GameObject& go) const;

  // The interface components of an object, kept as they wake and go, so per-frame walks (hits,
  // drawing) need no component search. The graphic is also kept by its kind.
  struct Node {
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
    CanvasGroup* group = nullptr;
    RectMask* mask = nullptr;
    VerticalList* list = nullptr;
    bool empty() const { return !rect && !graphic && !group && !mask && !list; }
  };
  // Null for an object with none of them.
  const Node* node(const GameObject& go) const;

  void beginFrame(float dt) override;
  void lateUpdate(float dt) override;
  void onUnload() override;

 private:
  struct Hit {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;
  };
  struct Gesture {
    PointerButton button = PointerButton::Left;
    Ref<Canvas> canvas;
    Vec2 screen{}, position{}, pressPosition{}, delta{};
    Ref<GameObject> pressRaycast, press, clickTarget, drag, current;
    bool dragging = false;
  };

  // A pointer call made by a handler while another is being dispatched; it runs afterwards.
  struct Queued {
    enum class Kind { Down, Move, Up, Cancel, Scroll } kind;
    int pointerId = 0;
    Vec2 screen{}, wheel{};
    PointerButton button = PointerButton::Left;
  };

  std::vector<Canvas*> canvasesTopFirst() const;
  Hit hitTest(Vec2 screen) const;
  // Hits under the point, canvas by canvas from the top; with firstOnly, the canvas of the first hit.
  Canvas* collectCanvasHits(Vec2 screen, std::vector<GameObject*>& found, bool firstOnly) const;
  // `local` is the point in the parent's space; `scale` the parent's accumulated scale and `parentSize`
  // the size of the parent's rectangle, carried down so each element costs the same whatever its depth.
  bool collectHits(GameObject& go, Vec3 local, Vec3 scale, Vec2 parentSize, std::vector<GameObject*>& out,
                   bool firstOnly) const;
  // Lays out the children of `go`; with `packedParent` (its index in packed_, or -1 for none) packs
  // them too. `parentSize` is the size of go's rectangle, as collectHits carries it.
  void layoutTree(GameObject& go, int32_t packedParent, Vec2 parentSize);

  // An element as the hit test reads it, taken by the layout pass just after it placed the element.
  struct Packed {
    Vec3 position, scale;
    Quat rotation;
    Rect own;  // only with kRect
    GameObject* object = nullptr;
    int32_t lastChild = -1, prevSibling = -1;  // the hit walk takes children from the last
    uint8_t flags = 0;
  };
  enum : uint8_t { kSkip = 1, kRect = 2, kMask = 4, kTarget = 8 };
  struct PackedCanvas {
    Canvas* canvas = nullptr;
    int32_t root = -1;
  };
  // With `pack` off the pass leaves the packed trees alone.
  void layout(bool pack);
  int32_t packNode(GameObject& go, Vec2 parentSize, Vec2& size);
  bool packedHits(int32_t i, Vec3 local, Vec3 scale, std::vector<GameObject*>& out, bool firstOnly) const;
  PointerEvent eventFor(int pointerId, const Gesture& g) const;
  void moveGesture(int pointerId, Gesture& g, Vec2 screen);
  void finishGesture(int pointerId, Vec2 screen, bool cancelled);
  void readInput();
  bool deferIfDispatching(const Queued& q);
  void runQueued();

  Scene& scene_;
  Vec2 screen_{1080, 1920};
  bool readsInput_ = true;
  std::vector<Node> nodes_;  // by object id: the walks reach a node without a hash lookup
  std::vector<Canvas*> canvases_;  // creation order
  std::vector<Packed> packed_;
  std::vector<PackedCanvas> packedCanvases_;  // in the layout pass's order
  uint64_t packedAt_ = 0;  // sceneEdits when the pass ended
  bool packedUsable_ = false;
  std::unordered_map<int, Gesture> gestures_;
  std::unordered_map<int, Ref<GameObject>> hovered_;
  int dispatching_ = 0;
  std::vector<Queued> queued_;
};

}  // namespace engine
