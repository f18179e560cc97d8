// Hit tests read the trees as the layout pass packed them while nothing was edited since: those answers
// must be the ones the walk over the objects gives, and every kind of edit must send hits back to the
// objects until the next pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

// Random trees under two canvases. The random choices all come from rng in a fixed order, so a
// seed rebuilds the same trees and a failure can be replayed from the seed in its trace. scene
// stands before ui because ui is bound from it during construction.
struct World {
  Scene scene;
  UiSystem& ui = scene.system<UiSystem>();
  Random rng;
  std::vector<GameObject*> roots;  // the canvases' objects
  std::vector<GameObject*> nodes;  // everything below them

  explicit World(uint64_t seed) : rng(seed) {
    ui.setScreenSize(1080, 1920);
    for (int c = 0; c < 2; ++c) {
      GameObject* root = scene.create("canvas " + std::to_string(c));
      // The integer range leaves out its upper end, so the second canvas gets -1, 0 or 1: below
      // the first, tied with it or above it.
      root->add<Canvas>()->setSortingOrder(c == 0 ? 0 : rng.range(-1, 2));
      roots.push_back(root);
    }
    for (int i = 0; i < 90; ++i) addNode();
  }

  // One draw over the canvases followed by the nodes. With two canvases, k = 1 is the second
  // canvas and k = 2 is nodes[0]. Nodes can be picked too, so the trees grow deep as well as wide.
  GameObject* anyParent() {
    int32_t k = rng.range(0, static_cast<int32_t>(roots.size() + nodes.size()));
    return k < static_cast<int32_t>(roots.size()) ? roots[size_t(k)] : nodes[size_t(k) - roots.size()];
  }
  GameObject* anyNode() { return nodes[size_t(rng.range(0, static_cast<int32_t>(nodes.size())))]; }
  bool chance(float p) { return rng.value() < p; }

  // Boxes, plain objects, groups, masks, hidden, turned and squashed elements, stretched or pinned.
  void addNode() {
    // The parent is drawn before the new node joins the list, so a node cannot become its own
    // parent.
    GameObject* go = scene.create("node " + std::to_string(nodes.size()), anyParent());
    nodes.push_back(go);
    if (chance(0.1f)) return;  // a plain object: its children measure against nothing
    if (chance(0.85f)) go->add<Image>()->setRaycastTarget(chance(0.8f));
    if (chance(0.15f)) go->add<CanvasGroup>()->setBlocksRaycasts(chance(0.5f));
    if (chance(0.12f)) go->add<RectMask>();
    RectTransform& r = RectTransform::of(*go);
    Vec2 a{rng.range(0.f, 1.f), rng.range(0.f, 1.f)};
    // About three in ten are stretched. The second anchor is drawn from the first upwards, so the
    // maximum does not fall below the minimum. The rest are pinned to a point and take their size
    // from sizeDelta alone, which may be negative.
    Vec2 b = chance(0.3f) ? Vec2{rng.range(a.x, 1.f), rng.range(a.y, 1.f)} : a;
    r.set({.anchorMin = a, .anchorMax = b, .pivot = {rng.range(0.f, 1.f), rng.range(0.f, 1.f)},
           .anchoredPosition = {rng.range(-300.f, 300.f), rng.range(-300.f, 300.f)},
           .sizeDelta = {rng.range(-50.f, 700.f), rng.range(-50.f, 700.f)}});
    if (chance(0.15f)) go->transform().setLocalEulerAngles({0, 0, rng.range(-180.f, 180.f)});
    // One in five of the scaled elements gets a height scale of zero. Such a transform has no
    // inverse, so both ways of hit testing must agree on an element squashed flat.
    if (chance(0.15f)) go->transform().setLocalScale({rng.range(0.3f, 2.f), chance(0.2f) ? 0.f : rng.range(0.3f, 2.f), 1});
    if (chance(0.1f)) go->setActive(false);
  }

  // Random points, and the corners and centres of every rectangle, where rounding decides.
  std::vector<Vec2> points() {
    std::vector<Vec2> out;
    // The range runs 50 past each screen edge, so some points lie off the screen. These draws
    // advance rng: an added or dropped call to points() changes the edits that follow it under the
    // same seed.
    for (int i = 0; i < 60; ++i) out.push_back({rng.range(-50.f, 1130.f), rng.range(-50.f, 1970.f)});
    for (GameObject* go : nodes)
      if (RectTransform* r = RectTransform::find(*go)) {
        Rect rc = r->rect();
        // Four points for a node with a RectTransform: bottom-left, top-right, centre and
        // top-left.
        out.insert(out.end(), {rc.min(), rc.max(), rc.center(), {rc.xMin(), rc.yMax()}});
      }
    return out;
  }

  // Entry i of both lists belongs to point i of the list that was asked.
  struct Answers {
    std::vector<std::vector<GameObject*>> all;
    std::vector<GameObject*> top;
  };
  // Both calls are made for every point, so the top hit is tested in its own right instead of
  // being read off the full list.
  Answers ask(const std::vector<Vec2>& at) const {
    Answers a;
    for (Vec2 p : at) {
      a.all.push_back(ui.raycastAll(p));
      a.top.push_back(ui.raycast(p));
    }
    return a;
  }
  // The walk over the objects: any edit sends hits there.
  Answers askObjects(const std::vector<Vec2>& at) const {
    // Marks an edit without changing anything, so the trees stay equal and just the way of reading
    // them differs. The check below matters: without it the packed answers could be compared with
    // themselves. Packed reading stays off afterwards until the next layout().
    noteSceneEdit();
    EXPECT_FALSE(ui.hitsReadPackedTrees());
    return ask(at);
  }
};

void expectSame(const World::Answers& got, const World::Answers& want, const std::vector<Vec2>& at) {
  for (size_t i = 0; i < at.size(); ++i) {
    EXPECT_EQ(got.all[i], want.all[i]) << "every hit at (" << at[i].x << ", " << at[i].y << ")";
    EXPECT_EQ(got.top[i], want.top[i]) << "the top hit at (" << at[i].x << ", " << at[i].y << ")";
  }
}

// Builds a fresh world for each pairing of 6 seeds and 23 edits, then compares the answers three
// times: freshly packed, after the edit, and after packing again.
TEST(PackedHits, AnswerAsTheObjectsDoAndEveryEditSendsHitsBackToThem) {
  struct Edit {
    const char* what;
    void (*apply)(World&);
  };
  const Edit edits[] = {
      {"moved", [](World& w) { w.anyNode()->transform().setLocalPosition({w.rng.range(0.f, 1080.f), 500, 0}); }},
      {"moved in the world", [](World& w) { w.anyNode()->transform().setPosition({540, w.rng.range(0.f, 1920.f), 0}); }},
      {"nudged", [](World& w) { w.anyNode()->transform().translate({w.rng.range(-200.f, 200.f), 40, 0}); }},
      {"canvas nudged", [](World& w) { w.roots[1]->transform().translate({w.rng.range(-200.f, 200.f), 40, 0}); }},
      {"turned", [](World& w) { w.anyNode()->transform().setLocalEulerAngles({0, 0, w.rng.range(-90.f, 90.f)}); }},
      {"scaled", [](World& w) { w.anyNode()->transform().setLocalScale({w.rng.range(0.f, 2.f), 1.5f, 1}); }},
      {"shown or hidden", [](World& w) { GameObject* g = w.anyNode(); g->setActive(!g->activeSelf()); }},
      {"resized", [](World& w) { RectTransform::of(*w.anyNode()).setSizeDelta({w.rng.range(0.f, 900.f), 800}); }},
      {"re-anchored", [](World& w) { RectTransform::of(*w.anyNode()).setAnchors({0, 0}, {1, w.rng.range(0.f, 1.f)}); }},
      {"pivot moved", [](World& w) { RectTransform::of(*w.anyNode()).setPivot({w.rng.range(0.f, 1.f), 0}); }},
      {"filled its parent", [](World& w) { RectTransform::of(*w.anyNode()).fillParent({5, 5}, {5, 5}); }},
      {"raycast target switched",
       [](World& w) {
         for (GameObject* g : w.nodes)
           if (Image* i = g->get<Image>(); i && w.chance(0.3f)) i->setRaycastTarget(!i->raycastTarget());
       }},
      {"graphic switched off",
       [](World& w) {
         for (GameObject* g : w.nodes)
           if (Image* i = g->get<Image>(); i && w.chance(0.3f)) i->setEnabled(!i->enabled());
       }},
      {"group lets hits through",
       [](World& w) {
         GameObject* g = w.anyNode();
         CanvasGroup* c = g->get<CanvasGroup>();
         if (!c) c = g->add<CanvasGroup>();
         c->setBlocksRaycasts(!c->blocksRaycasts());
       }},
      {"group switched off",
       [](World& w) {
         for (GameObject* g : w.nodes)
           if (CanvasGroup* c = g->get<CanvasGroup>()) c->setEnabled(!c->enabled());
       }},
      {"mask added", [](World& w) { if (!w.anyNode()->get<RectMask>()) w.anyNode()->add<RectMask>(); }},
      {"mask switched off",
       [](World& w) {
         for (GameObject* g : w.nodes)
           if (RectMask* m = g->get<RectMask>()) m->setEnabled(!m->enabled());
       }},
      {"sent to the back", [](World& w) { w.anyNode()->transform().setSiblingIndex(0); }},
      {"moved to another parent",
       [](World& w) {
         // A new parent below the node itself is passed over, since it would close a loop in the
         // tree.
         GameObject* g = w.anyNode();
         GameObject* p = w.anyParent();
         if (!p->transform().isChildOf(g->transform())) g->setParent(p, w.chance(0.5f));
       }},
      {"new element", [](World& w) { w.addNode(); }},
      {"removed", [](World& w) { w.scene.destroy(w.anyNode()); }},
      {"canvas order changed", [](World& w) { w.roots[1]->get<Canvas>()->setSortingOrder(w.rng.range(-2, 3)); }},
      {"canvas switched off", [](World& w) { w.roots[0]->get<Canvas>()->setEnabled(false); }},
  };
  for (uint64_t seed = 1; seed <= 6; ++seed)
    for (const Edit& e : edits) {
      SCOPED_TRACE(std::string(e.what) + ", seed " + std::to_string(seed));
      // Built anew for each edit, so edits do not pile up and, for one seed, they all start from
      // the same trees.
      World w(seed * 977);
      w.ui.layout();
      w.ui.lateUpdate(0);  // the pass for drawing packs nothing and, with nothing moved, edits nothing
      ASSERT_TRUE(w.ui.hitsReadPackedTrees());
      std::vector<Vec2> at = w.points();
      // Asked in a statement of its own, because askObjects makes the packed trees stale and the
      // order in which call arguments are evaluated is not fixed.
      World::Answers packed = w.ask(at);
      expectSame(packed, w.askObjects(at), at);

      // askObjects left the trees stale. Without packing again here, the check after the edit
      // would pass even if the edit went unnoticed.
      w.ui.layout();
      ASSERT_TRUE(w.ui.hitsReadPackedTrees());
      // The count is odd on purpose for the edits that flip every group or mask: three flips leave
      // each one changed, while two would restore it.
      for (int n = 0; n < 3; ++n) e.apply(w);
      EXPECT_FALSE(w.ui.hitsReadPackedTrees()) << "the edit is seen";
      w.ui.lateUpdate(0);
      EXPECT_FALSE(w.ui.hitsReadPackedTrees()) << "a pass that packs nothing leaves the packed trees stale";
      // Taken again because the rectangles may have moved, and their new corners are the points
      // worth asking about.
      at = w.points();
      World::Answers afterEdit = w.ask(at);
      expectSame(afterEdit, w.askObjects(at), at);

      // The next pass packs the edited trees.
      w.ui.layout();
      ASSERT_TRUE(w.ui.hitsReadPackedTrees());
      at = w.points();
      packed = w.ask(at);
      expectSame(packed, w.askObjects(at), at);
    }
}

// One canvas nested in another's tree is enough to keep hits on the objects, even straight after
// layout().
TEST(PackedHits, CanvasesInsideOtherTreesAreNotPacked) {
  World w(5);
  GameObject* inner = w.scene.create("inner canvas", w.nodes[3]);
  inner->add<Canvas>()->setSortingOrder(4);
  GameObject* box = w.scene.create("inner box", inner);
  box->add<Image>();
  w.ui.layout();
  EXPECT_FALSE(w.ui.hitsReadPackedTrees()) << "a canvas's pass could move what another packed";
}

}  // namespace
