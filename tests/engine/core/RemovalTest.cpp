/*
 * Removes, moves and creates things from inside removal callbacks and checks that a single step
 * still settles it all. Each table case builds a Plan; the main test runs it once from OnDisable
 * and once from OnDestroy, marks the remover and then the plan's other objects, and steps. Probes
 * count their callbacks by id, so a skipped or doubled removal shows as a count other than 1. The
 * last two tests take a removal chain that never ends and the order of surviving roots.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

// Counts the removal moments each probe sees.
struct Counts {
  // Keyed by probe id. Reading an id that was never counted gives 0, which the bystander check
  // relies on.
  std::map<std::string, int> disabled, destroyed;
};

struct Probe : Component {
  Counts* counts;
  std::string id;
  Probe(Counts* c, std::string i) : counts(c), id(std::move(i)) {}
  void OnDisable() override { ++counts->disabled[id]; }
  void OnDestroy() override { ++counts->destroyed[id]; }
};

enum class Moment { OnDisable, OnDestroy };

// Removes something from inside one of its own removal moments.
struct Remover : Component {
  Moment moment;
  // Gets the remover as an argument because the plan is built before the remover exists.
  std::function<void(Remover&)> act;
  Remover(Moment m, std::function<void(Remover&)> a) : moment(m), act(std::move(a)) {}
  void OnDisable() override {
    if (moment == Moment::OnDisable) act(*this);
  }
  void OnDestroy() override {
    if (moment == Moment::OnDestroy) act(*this);
  }
};

// What a case builds: the remover's action, what must go, what must stay.
struct Plan {
  std::function<void(Remover&)> act;
  std::vector<GameObject*> gone;
  std::vector<std::string> probesGone;  // each sees OnDisable and OnDestroy exactly once
  GameObject* keeper = nullptr;         // must stay, with no children left
  std::vector<GameObject*> markedFirst = {};  // marked in the same frame, after the remover
};

struct Case {
  const char* what;
  std::function<Plan(Scene&, Counts&)> build;
};

// The actions copy their object pointers, since they run long after the builder has returned.
// Counts is captured by reference and belongs to the test's loop body.
const std::vector<Case> kCases = {
    {"an empty root", [](Scene& s, Counts&) {
       GameObject* marker = s.create("marker");
       // The marker is unmarked until this runs, so the request arrives in the middle of the
       // removal work and must still be met in the same step.
       return Plan{[=](Remover& r) { r.scene().destroy(marker); }, {marker}, {}};
     }},
    {"a root with components", [](Scene& s, Counts& c) {
       GameObject* t = s.create("target");
       t->add<Probe>(&c, "t1");
       t->add<Probe>(&c, "t2");
       return Plan{[=](Remover& r) { r.scene().destroy(t); }, {t}, {"t1", "t2"}};
     }},
    {"a child of a surviving parent", [](Scene& s, Counts& c) {
       GameObject* keeper = s.create("keeper");
       GameObject* child = s.create("child", keeper);
       child->add<Probe>(&c, "child");
       // The child must also leave the keeper's list of children, which the test reads as a
       // childCount of 0.
       return Plan{[=](Remover& r) { r.scene().destroy(child); }, {child}, {"child"}, keeper};
     }},
    {"an object already marked", [](Scene& s, Counts& c) {
       GameObject* t = s.create("marked");
       t->add<Probe>(&c, "marked");
       GameObject* bare = s.create("bare");
       return Plan{[=](Remover& r) {
                      // This is the second request for t, which markedFirst has already marked;
                      // its probe must still count 1. For bare it is the first request.
                      r.scene().destroy(t);
                      r.scene().destroy(bare);
                    },
                    {t, bare},
                    {"marked"},
                    nullptr,
                    {t}};
     }},
    {"a child of an object going in the same round", [](Scene& s, Counts& c) {
       GameObject* parent = s.create("parent");
       GameObject* child = s.create("child", parent);
       child->add<Probe>(&c, "child");
       // Only the parent is marked beforehand. The child is then due twice, by this request and
       // along with its parent, and must go once.
       return Plan{[=](Remover& r) { r.scene().destroy(child); }, {parent, child}, {"child"}, nullptr, {parent}};
     }},
    {"a marked child moved out from under its marked parent", [](Scene& s, Counts& c) {
       GameObject* keeper = s.create("keeper");
       GameObject* parent = s.create("parent");
       GameObject* child = s.create("child", parent);
       child->add<Probe>(&c, "child");
       // The mark stays with the child: landing under a surviving parent does not save it, and the
       // keeper must end up without children.
       return Plan{[=](Remover&) { child->setParent(keeper); }, {parent, child}, {"child"}, keeper, {parent, child}};
     }},
    {"the remover itself", [](Scene&, Counts&) {
       // The lists are empty because the test itself adds the remover to what must go.
       return Plan{[](Remover& r) { r.scene().destroy(&r.gameObject()); }, {}, {}};
     }},
    {"a whole subtree", [](Scene& s, Counts& c) {
       GameObject* root = s.create("root");
       GameObject* a = s.create("a", root);
       GameObject* b = s.create("b", root);
       GameObject* leaf = s.create("leaf", a);
       a->add<Probe>(&c, "a");
       leaf->add<Probe>(&c, "leaf");
       // Only the root is asked for; a, b and the leaf two levels down have to follow it.
       return Plan{[=](Remover& r) { r.scene().destroy(root); }, {root, a, b, leaf}, {"a", "leaf"}};
     }},
    {"a component added to the remover", [](Scene&, Counts& c) {
       // The probe joins an object that is already going, and still has to see OnDisable and
       // OnDestroy once each, whichever of the two moments added it.
       return Plan{[&c](Remover& r) { r.gameObject().add<Probe>(&c, "added"); }, {}, {"added"}};
     }},
    {"a child made under the remover", [](Scene&, Counts& c) {
       // No pointer to the late child is kept, so its removal shows in the probe's counts and in
       // the scene's object count.
       return Plan{[&c](Remover& r) { r.scene().create("late", &r.gameObject())->add<Probe>(&c, "late"); },
                    {},
                    {"late"}};
     }},
};

TEST(RemovalFromRemovalMoments, EverythingAskedForGoesOnceAndTheRestStays) {
  for (Moment moment : {Moment::OnDisable, Moment::OnDestroy}) {
    for (const Case& k : kCases) {
      SCOPED_TRACE(std::string(k.what) + (moment == Moment::OnDisable ? " from OnDisable" : " from OnDestroy"));
      // Declared before the scene and so destroyed after it: the probes hold a pointer to it for
      // as long as they live.
      Counts counts;
      Scene scene;
      GameObject* bystander = scene.create("bystander");
      bystander->add<Probe>(&counts, "bystander");
      Plan plan = k.build(scene, counts);
      GameObject* removerObject = scene.create("remover");
      removerObject->add<Remover>(moment, plan.act);
      // A Ref reads as null once its object is gone, while the plan's raw pointers would dangle
      // after the step.
      std::vector<Ref<GameObject>> gone(plan.gone.begin(), plan.gone.end());
      gone.emplace_back(removerObject);
      Ref<GameObject> keeper(plan.keeper);
      // The bystander, and the keeper where the plan has one; everything else the case made must
      // be gone.
      size_t survivors = plan.keeper ? 2 : 1;

      // destroy only marks, and the callbacks run inside step. With the remover marked ahead of
      // the others, its action can meet objects that are marked but not yet gone.
      scene.destroy(removerObject);
      for (GameObject* go : plan.markedFirst) scene.destroy(go);
      scene.step(1.f / 60);

      for (size_t i = 0; i < gone.size(); ++i) EXPECT_FALSE(gone[i]) << "object " << i << " is still there";
      for (const std::string& id : plan.probesGone) {
        EXPECT_EQ(counts.disabled[id], 1) << id;
        EXPECT_EQ(counts.destroyed[id], 1) << id;
      }
      EXPECT_EQ(counts.disabled["bystander"], 0);
      EXPECT_EQ(scene.objectCount(), survivors);
      if (plan.keeper) {
        ASSERT_TRUE(keeper);
        EXPECT_EQ(keeper->transform().childCount(), 0u);
      }
      // The scene goes on working after such a frame.
      scene.step(1.f / 60);
      EXPECT_EQ(scene.objectCount(), survivors);
    }
  }
}

// Each removal makes another: the flush stops after its rounds and says so once.
TEST(RemovalFromRemovalMoments, AnEndlessChainIsCutAndReportedOnce) {
  struct Chain : Component {
    // Each link leaves a new marked one behind, so the removal work never runs out by itself.
    void OnDestroy() override {
      GameObject* next = scene().create("link");
      next->add<Chain>();
      scene().destroy(next);
    }
  };
  log().clear();
  {
    // The inner block ends the scene before the log is cleared for the last time, so anything
    // logged while it goes is cleared as well.
    Scene scene;
    GameObject* first = scene.create("link");
    first->add<Chain>();
    scene.destroy(first);
    scene.step(1.f / 60);
    EXPECT_EQ(scene.objectCount(), 1u) << "one link is left for the next frame";
    scene.step(1.f / 60);
    // The chain has gone on through two steps, yet the report is there once, not once a frame.
    EXPECT_EQ(log().count("removal"), 1u);
  }
  log().clear();
}

// The roots that stay keep their order whichever roots go: a few (found one by one) or many (one pass),
// with a root moved under a survivor and one made under a dying root in the same frame.
TEST(RemovalOfRoots, SurvivorsKeepTheirOrder) {
  struct Case {
    const char* name;
    std::vector<int> removed;  // indices among 40 roots
  };
  std::vector<int> many;
  // Steps by 1 from an even index and by 2 from an odd one: 0, 1, 3, 5 and so on to 39. That is 21
  // roots, leaving 2, 4 up to 38.
  for (int i = 0; i < 40; i += 1 + (i % 2)) many.push_back(i);
  const std::vector<Case> cases{
      {"the oldest", {0, 1, 2}},
      {"the newest", {39, 38}},
      {"scattered, out of order", {17, 3, 30, 4, 39}},
      {"every root", [] {
         std::vector<int> all;
         for (int i = 0; i < 40; ++i) all.push_back(i);
         return all;
       }()},
      {"more than are found one by one", many},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    std::vector<GameObject*> roots;
    for (int i = 0; i < 40; ++i) roots.push_back(scene.create("r" + std::to_string(i)));
    std::vector<bool> goes(40, false);
    for (int i : c.removed) {
      goes[static_cast<size_t>(i)] = true;
      scene.destroy(roots[static_cast<size_t>(i)]);
    }
    // A child made under a dying root becomes a root and goes too; a root moved under a survivor
    // leaves the roots without going.
    GameObject* orphan = scene.create("orphan", roots[static_cast<size_t>(c.removed.front())]);
    // The first root that stays, or -1 when every root goes.
    int keeper = -1;
    for (int i = 0; i < 40 && keeper < 0; ++i)
      if (!goes[static_cast<size_t>(i)]) keeper = i;
    // The last root that stays, searched from the end down to just above the keeper so the two
    // can't be the same. With 0, 1 and 2 removed, keeper is 3 and moved is 39. It stays -1 when
    // every root goes, and then nothing is moved.
    int moved = -1;
    for (int i = 39; i > keeper && moved < 0; --i)
      if (!goes[static_cast<size_t>(i)]) moved = i;
    if (moved >= 0) roots[static_cast<size_t>(moved)]->setParent(roots[static_cast<size_t>(keeper)]);
    (void)orphan;
    scene.step(0);

    std::vector<std::string> expected, got;
    for (int i = 0; i < 40; ++i)
      if (!goes[static_cast<size_t>(i)] && i != moved) expected.push_back("r" + std::to_string(i));
    for (GameObject* r : scene.roots()) got.push_back(r->name());
    EXPECT_EQ(got, expected);
    // The moved root is no longer among the roots but still lives. With three removed, 36 names
    // are expected and 37 objects counted.
    EXPECT_EQ(scene.objectCount(), expected.size() + (moved >= 0 ? 1 : 0));
  }
}

}  // namespace
