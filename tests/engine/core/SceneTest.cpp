#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

using namespace engine;

namespace {

// Records every moment it sees into a shared journal.
struct Probe : Component {
  std::vector<std::string>* journal;
  std::string id;
  Probe(std::vector<std::string>* j, std::string i) : journal(j), id(std::move(i)) {}
  void note(const char* what) { journal->push_back(id + ":" + what); }
  void Awake() override { note("Awake"); }
  void OnEnable() override { note("OnEnable"); }
  void Start() override { note("Start"); }
  void Update() override { note("Update"); }
  void LateUpdate() override { note("LateUpdate"); }
  void OnDisable() override { note("OnDisable"); }
  void OnDestroy() override { note("OnDestroy"); }
};

struct Journal : ::testing::Test {
  std::vector<std::string> j;  // outlives the scene, whose removal still writes to it
  Scene scene;
  // Finds the first matching entry, so a repeated moment is judged by its first time. A missing
  // one gives SIZE_MAX, which fails as the left side of EXPECT_LT.
  size_t indexOf(const std::string& s) const {
    auto it = std::find(j.begin(), j.end(), s);
    return it == j.end() ? SIZE_MAX : static_cast<size_t>(it - j.begin());
  }
};

TEST_F(Journal, LoadWakesEverythingBeforeAnyFirstFrame) {
  scene.load([&](Scene& s) {
    s.create("a")->add<Probe>(&j, "a");
    s.create("b")->add<Probe>(&j, "b");
  });
  EXPECT_EQ(j, (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
  scene.step(0.016f);
  // All first frames come before any Update: b starts before a updates, although a was made first.
  EXPECT_LT(indexOf("b:Start"), indexOf("a:Update"));
  EXPECT_LT(indexOf("a:Start"), indexOf("a:Update"));
  EXPECT_LT(indexOf("a:Update"), indexOf("a:LateUpdate"));
}

TEST_F(Journal, ComponentCreatedDuringPlayStartsAfterItsCreatorFinished) {
  struct Spawner : Component {
    std::vector<std::string>* j;
    explicit Spawner(std::vector<std::string>* jj) : j(jj) {}
    void Update() override {
      // Spawns in the first step only; a second "late" would blur the order checked below.
      if (scene().frameCount() != 1) return;
      scene().create("late")->add<Probe>(j, "late");
      j->push_back("spawner:done");
    }
  };
  scene.create("s")->add<Spawner>(&j);
  scene.step(0.016f);
  EXPECT_LT(indexOf("late:OnEnable"), indexOf("spawner:done"));
  EXPECT_EQ(indexOf("late:Start"), SIZE_MAX) << "no first frame inside the frame that created it";
  scene.step(0.016f);
  EXPECT_LT(indexOf("spawner:done"), indexOf("late:Start"));
  EXPECT_LT(indexOf("late:Start"), indexOf("late:Update"));
}

TEST_F(Journal, SwitchedOffObjectWakesWhenFirstSwitchedOn) {
  GameObject* go = nullptr;
  scene.load([&](Scene& s) {
    go = s.create("off");
    // Switched off before the probe is added, so the probe has no active moment in which to wake.
    go->setActive(false);
    go->add<Probe>(&j, "off");
  });
  scene.step(0.016f);
  EXPECT_TRUE(j.empty());
  go->setActive(true);
  // Switching on wakes it at once, without a step; only Start waits for the next one.
  EXPECT_EQ(j, (std::vector<std::string>{"off:Awake", "off:OnEnable"}));
  scene.step(0.016f);
  EXPECT_NE(indexOf("off:Start"), SIZE_MAX);
  // Another round off and on repeats OnEnable but not Awake or Start, hence the totals 1, 2 and 1.
  go->setActive(false);
  go->setActive(true);
  EXPECT_EQ(std::count(j.begin(), j.end(), "off:Awake"), 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "off:OnEnable"), 2);
  EXPECT_EQ(std::count(j.begin(), j.end(), "off:Start"), 1);
}

TEST_F(Journal, ParentSwitchRespectsChildrensOwnFlags) {
  GameObject* parent = scene.create("p");
  GameObject* on = scene.create("on", parent);
  GameObject* off = scene.create("off", parent);
  // With its own flag off, this child must hear nothing from the parent's switch in either
  // direction.
  off->setActive(false);
  on->add<Probe>(&j, "on");
  off->add<Probe>(&j, "off");
  // Drops what the adding wrote, so the next comparison sees the parent's switch alone.
  j.clear();
  parent->setActive(false);
  EXPECT_EQ(j, (std::vector<std::string>{"on:OnDisable"}));
  EXPECT_FALSE(on->activeInHierarchy());
  EXPECT_TRUE(on->activeSelf());
  j.clear();
  parent->setActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"on:OnEnable"}));
  EXPECT_FALSE(off->activeInHierarchy());
}

TEST_F(Journal, RemovalIsDeferredToTheEndOfTheFrame) {
  struct Remover : Component {
    GameObject* victim;
    bool sawVictimAfterDestroy = false;
    explicit Remover(GameObject* v) : victim(v) {}
    void Update() override {
      if (!victim) return;
      scene().destroy(victim);
      // Victim, child and remover make 3, and the count must still be 3 right after destroy.
      sawVictimAfterDestroy = transform().gameObject().scene().objectCount() == 3;
      // The victim goes at the end of this step, so a later Update must not use the pointer.
      victim = nullptr;
    }
  };
  GameObject* victim = scene.create("victim");
  scene.create("child", victim)->add<Probe>(&j, "child");
  auto* remover = scene.create("remover")->add<Remover>(victim);
  Ref<GameObject> ref(victim);
  scene.step(0.016f);
  EXPECT_TRUE(remover->sawVictimAfterDestroy);
  EXPECT_FALSE(ref) << "gone at the frame's end";
  EXPECT_EQ(scene.objectCount(), 1u);
  // Though marked during Update, the child still gets the LateUpdate of its last frame.
  EXPECT_LT(indexOf("child:LateUpdate"), indexOf("child:OnDisable"));
  EXPECT_LT(indexOf("child:OnDisable"), indexOf("child:OnDestroy"));
}

// The wake and start queues hold plain pointers: one removed and freed while it waits there (by an
// Awake or a Start that removes it and runs a frame of its own) is never called again. Under the
// sanitizers a stale entry is a use after free.
TEST_F(Journal, AComponentRemovedWhileQueuedIsNeverCalledAgain) {
  struct Remover : Component {
    GameObject* victim = nullptr;
    bool inAwake;
    explicit Remover(bool a) : inAwake(a) {}
    void strike() {
      if (!victim) return;
      scene().destroy(victim);
      victim = nullptr;
      scene().step(0);  // its frame's end frees the victim
    }
    void Awake() override {
      if (inAwake) strike();
    }
    void Start() override {
      if (!inAwake) strike();
    }
  };
  for (bool inAwake : {true, false}) {
    SCOPED_TRACE(inAwake ? "wake queue" : "start queue");
    scene.load([](Scene&) {});
    j.clear();
    scene.beginBatch();
    auto* remover = scene.create("remover")->add<Remover>(inAwake);
    GameObject* victim = scene.create("victim");
    victim->add<Probe>(&j, "victim");
    remover->victim = victim;
    scene.endBatch();
    scene.step(0.016f);
    EXPECT_EQ(scene.objectCount(), 1u);
    EXPECT_EQ(std::count(j.begin(), j.end(), "victim:Start"), 0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "victim:Awake"), inAwake ? 0 : 1);
  }
}

TEST_F(Journal, DelayedRemoval) {
  Ref<GameObject> go(scene.create("x"));
  scene.destroy(go.get(), 0.5f);
  // 29 steps of 1/60 s come to about 0.483 s, short of the 0.5 s delay. The two steps after the
  // check reach about 0.517 s, so rounding at the 30th doesn't matter.
  for (int i = 0; i < 29; ++i) scene.step(1.f / 60);
  EXPECT_TRUE(go);
  scene.step(1.f / 60);
  scene.step(1.f / 60);
  EXPECT_FALSE(go);
}

TEST_F(Journal, LoadingAgainRemovesEverythingAndKeepsTheStore) {
  int builds = 0;
  scene.load([&](Scene& s) {
    ++builds;
    s.create("a")->add<Probe>(&j, "a");
    // Counts the builds in the store: it reads 2 at the end only if the value written by the first
    // build outlives the reload.
    s.prefs().setInt("loads", s.prefs().getInt("loads") + 1);
  });
  scene.step(0.016f);
  struct Reloader : Component {
    // Asks for the reload from inside a frame. The reloader goes with everything else, so the one
    // object left is the rebuilt "a".
    void Update() override { scene().reload(); }
  };
  scene.create("r")->add<Reloader>();
  j.clear();
  scene.step(0.016f);
  EXPECT_EQ(builds, 2);
  // The journal was cleared after the first build, so this Awake belongs to the second: the old
  // tree is gone before the new one wakes.
  EXPECT_LT(indexOf("a:OnDestroy"), indexOf("a:Awake"));
  EXPECT_EQ(scene.objectCount(), 1u);
  EXPECT_EQ(scene.prefs().getInt("loads"), 2);
}

TEST(SceneFixedStep, AccumulatesFrameTimeAndCapsAStall) {
  struct Counter : Component {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  Scene scene;
  auto* c = scene.create("c")->add<Counter>();
  // One second of frames must give 50 fixed steps, one for each 0.02 s, although the frame length
  // doesn't divide evenly into them.
  for (int i = 0; i < 60; ++i) scene.step(1.f / 60);
  EXPECT_EQ(c->fixed, 50);
  scene.step(10.f);  // a stall
  EXPECT_EQ(c->fixed, 50 + Scene::kMaxFixedStepsPerFrame);
  // Ten seconds would be 500 fixed steps. Had the part beyond the cap been kept, this short frame
  // would run more than one.
  scene.step(0.02f);
  EXPECT_EQ(c->fixed, 51 + Scene::kMaxFixedStepsPerFrame) << "the stall's backlog was dropped";
}

TEST(SceneLookup, FindsByPathTagAndKindAmongShownObjects) {
  struct Marker : Component {};
  Scene scene;
  GameObject* board = scene.create("Board");
  GameObject* slot = scene.create("Slot 1", scene.create("Slots", board));
  slot->setTag("Slot");
  slot->add<Marker>();
  EXPECT_EQ(scene.find("Board/Slots/Slot 1"), slot);
  EXPECT_EQ(scene.find("Board/Nope"), nullptr);
  EXPECT_EQ(scene.findWithTag("Slot"), slot);
  EXPECT_EQ(slot->path(), "Board/Slots/Slot 1");
  EXPECT_NE(scene.findObjectOfType<Marker>(), nullptr);
  // Hiding the root hides the whole tree from lookups by path, tag and type; only the type lookup
  // that is passed true still finds the slot.
  board->setActive(false);
  EXPECT_EQ(scene.find("Board/Slots/Slot 1"), nullptr);
  EXPECT_EQ(scene.findWithTag("Slot"), nullptr);
  EXPECT_EQ(scene.findObjectOfType<Marker>(), nullptr);
  EXPECT_NE(scene.findObjectOfType<Marker>(true), nullptr);
}

TEST(SceneLookup, TagIndexFollowsTagChangesRemovalAndShowing) {
  Scene scene;
  auto tagged = [&](GameObject* go, const char* tag) {
    go->setTag(tag);
    return go;
  };
  GameObject* a = tagged(scene.create("a"), "Zombi");
  GameObject* b = tagged(scene.create("b"), "Zombi");
  GameObject* pack = scene.create("pack");
  GameObject* c = tagged(scene.create("c", pack), "Zombi");
  using List = std::vector<GameObject*>;
  EXPECT_EQ(scene.findAllWithTag("Zombi"), (List{a, b, c}));
  EXPECT_EQ(scene.findWithTag("Zombi"), a);

  b->setTag("Player");
  EXPECT_EQ(scene.findAllWithTag("Zombi"), (List{a, c}));
  EXPECT_EQ(scene.findWithTag("Player"), b);
  pack->setActive(false);
  EXPECT_EQ(scene.findAllWithTag("Zombi"), (List{a}));
  scene.destroy(a);
  EXPECT_EQ(scene.findWithTag("Zombi"), nullptr) << "marked for removal counts as gone";
  scene.step(1.f / 60);
  // Showing the pack brings c back under its tag without setting the tag again, while a is gone
  // for good.
  pack->setActive(true);
  EXPECT_EQ(scene.findAllWithTag("Zombi"), (List{c}));
  GameObject* d = tagged(scene.create("d"), "Zombi");
  // b is older than c and d but takes the tag back last, so it moves to the end of the list.
  b->setTag("Zombi");
  EXPECT_EQ(scene.findAllWithTag("Zombi"), (List{c, d, b})) << "in the order they took the tag";
  EXPECT_EQ(scene.findWithTag("Player"), nullptr);
  // The pack was never given a tag, and such an object is found as "Untagged".
  EXPECT_EQ(scene.findWithTag("Untagged"), pack);
}

// The frame loop calls only the moments a component's type overrides, also through a base class or
// as a private member.
TEST(SceneMoments, OverridesRunWhereverTheyAreDeclared) {
  struct Counting : Component {
    int fixed = 0, updates = 0, late = 0;
    void FixedUpdate() override { ++fixed; }
    void Update() override { ++updates; }
  };
  // Inherits two of its moments and overrides the third itself, so all three are found only if the
  // base class counts too.
  struct Derived : Counting {
    void LateUpdate() override { ++late; }
  };
  class Hidden : public Component {
   public:
    int late = 0;

   private:
    // Private, so code outside the class can't name this member, though a virtual call through
    // Component still reaches it.
    void LateUpdate() override { ++late; }
  };
  Scene scene;
  auto* d = scene.create("d")->add<Derived>();
  auto* plain = scene.create("p")->add<Counting>();
  auto* hidden = scene.create("h")->add<Hidden>();
  // Each frame is as long as one fixed step, so all the counts come to 3.
  for (int i = 0; i < 3; ++i) scene.step(0.02f);
  EXPECT_EQ(d->fixed, 3);
  EXPECT_EQ(d->updates, 3);
  EXPECT_EQ(d->late, 3);
  EXPECT_EQ(plain->updates, 3);
  EXPECT_EQ(hidden->late, 3);
}

TEST(SceneTemplates, BuildAFreshTreeThatWakesWhole) {
  struct NeedsSibling : Component {
    bool sawSibling = false;
    void Awake() override {}
    // The part is created after this component is added. Start runs in a later step, when the
    // whole tree is there, so it must see one child.
    void Start() override { sawSibling = gameObject().transform().childCount() == 1; }
  };
  Scene scene;
  scene.templates().define("Thing", [](Scene& s, GameObject* parent) {
    GameObject* root = s.create("Thing", parent);
    root->add<NeedsSibling>();
    s.create("Part", root);
    return root;
  });
  GameObject* a = scene.templates().create("Thing", scene);
  GameObject* b = scene.templates().create("Thing", scene);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  scene.step(0.016f);
  EXPECT_TRUE(a->get<NeedsSibling>()->sawSibling);
  // An unknown template name gives null and builds nothing to return.
  EXPECT_EQ(scene.templates().create("Missing", scene), nullptr);
}

TEST(SceneTransform, ReparentingKeepsWorldPlaceWhenAsked) {
  Scene scene;
  GameObject* p = scene.create("p");
  p->transform().setPosition({10, 0, 0});
  p->transform().setLocalScale({2, 2, 2});
  GameObject* c = scene.create("c");
  c->transform().setPosition({12, 4, 0});
  c->setParent(p);
  EXPECT_TRUE(approx(c->transform().position(), {12, 4, 0}));
  // The world offset from the parent is (2, 4, 0); divided by the parent's scale of 2 it becomes
  // (1, 2, 0).
  EXPECT_TRUE(approx(c->transform().localPosition(), {1, 2, 0}));
  p->transform().setRotation(Quat::euler(0, 90, 0));
  // The scaled offset (2, 4, 0) turned 90 degrees about y becomes (0, 4, -2), and the parent's
  // (10, 0, 0) is added.
  EXPECT_TRUE(approx(c->transform().position(), {10, 4, -2}));
  // With false the local values are kept instead of the world place, so (1, 2, 0) becomes the
  // world position.
  c->setParent(nullptr, false);
  EXPECT_TRUE(approx(c->transform().position(), {1, 2, 0}));
}

}  // namespace

namespace engine {
namespace {

struct LateSystem : SceneSystem {
  explicit LateSystem(Scene&) {}
  int begun = 0;
  void beginFrame(float) override { ++begun; }
};

// Asks for a system nobody used yet from inside its own begin-frame work, as a handler may.
struct EagerSystem : SceneSystem {
  explicit EagerSystem(Scene& s) : scene(s) {}
  Scene& scene;
  void beginFrame(float) override {
    // Enough new systems to make the list reallocate under a walk that is not by index.
    scene.system<LateSystem>();
    // SystemB and SystemC are declared further down; a member function's body may use them because
    // it is compiled against the complete class.
    scene.system<SystemB>();
    scene.system<SystemC>();
  }
  struct SystemB : SceneSystem {
    explicit SystemB(Scene&) {}
  };
  struct SystemC : SceneSystem {
    explicit SystemC(Scene&) {}
  };
};

TEST(SceneSystems, ASystemCreatedDuringAStepJoinsFromTheNextStep) {
  Scene scene;
  scene.system<EagerSystem>();
  scene.step(1.f / 60);
  ASSERT_NE(scene.findSystem<LateSystem>(), nullptr);
  // The system exists after the step that created it, but that step's begin-frame round has passed
  // it by.
  EXPECT_EQ(scene.findSystem<LateSystem>()->begun, 0);
  scene.step(1.f / 60);
  // One call, from the second step. The eager system asks for it again there and gets the same
  // system, whose count goes on.
  EXPECT_EQ(scene.findSystem<LateSystem>()->begun, 1);
}

}  // namespace
}  // namespace engine
