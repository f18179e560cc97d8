/*
 * Checks the callback list behind an Event: its order, duplicates, removal, and a raise during
 * which the list changes. Listener joins in OnEnable and leaves in OnDisable, so adding one to an
 * active object already subscribes it once, and switching that object off or on edits the list.
 * The event is static and outlives each test, so the fixture empties it.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

struct Raiser {
  static inline Event<int> OnValue;
};

struct Listener : Component {
  std::vector<int>* seen;
  int tag;
  Listener(std::vector<int>* s, int t) : seen(s), tag(t) {}
  // Puts listener and value into one number: tag 2 hearing 1 gives 201, so seen shows who ran and
  // in what order.
  void Hear(int v) { seen->push_back(tag * 100 + v); }
  void Other(int v) { seen->push_back(-v); }
  void OnEnable() override { Raiser::OnValue.subscribe(this, &Listener::Hear); }
  void OnDisable() override { Raiser::OnValue.unsubscribe(this, &Listener::Hear); }
};

struct Events : ::testing::Test {
  std::vector<int> seen;
  Scene scene;
  // Runs while the fixture's members still exist, so no callback is left in the static event for
  // the next test.
  void TearDown() override { Raiser::OnValue.clear(); }
};

TEST_F(Events, NobodyListeningDoesNothing) {
  Raiser::OnValue.raise(1);
  EXPECT_EQ(Raiser::OnValue.size(), 0u);
}

TEST_F(Events, TwiceSubscribedRunsTwiceAndOneUnsubscribeRemovesOne) {
  auto* l = scene.create("l")->add<Listener>(&seen, 1);
  // Being added has already subscribed Hear through OnEnable, so this is its second entry.
  Raiser::OnValue.subscribe(l, &Listener::Hear);
  Raiser::OnValue.subscribe(l, &Listener::Other);
  Raiser::OnValue.raise(5);
  EXPECT_EQ(seen, (std::vector<int>{105, 105, -5}));
  Raiser::OnValue.unsubscribe(l, &Listener::Hear);
  seen.clear();
  Raiser::OnValue.raise(6);
  EXPECT_EQ(seen, (std::vector<int>{106, -6})) << "the other method on the same object stays";
}

TEST_F(Events, UnsubscribeRemovesTheLastEqualCallback) {
  auto* a = scene.create("a")->add<Listener>(&seen, 1);
  auto* b = scene.create("b")->add<Listener>(&seen, 2);
  Raiser::OnValue.subscribe(a, &Listener::Hear);  // list: a b a
  Raiser::OnValue.unsubscribe(a, &Listener::Hear);  // list: a b
  Raiser::OnValue.raise(0);
  EXPECT_EQ(seen, (std::vector<int>{100, 200}));
  (void)b;
}

TEST_F(Events, ARaiseKeepsTheListItStartedWith) {
  struct Remover : Component {
    Listener* victim;
    explicit Remover(Listener* v) : victim(v) {}
    void Hear(int) { victim->gameObject().setActive(false); }
  };
  GameObject* ro = scene.create("r");
  auto* victim = scene.create("v")->add<Listener>(&seen, 2);
  auto* remover = ro->add<Remover>(victim);
  // The victim joined when it was added. Leaving and joining again puts it behind the remover, so
  // the remover runs first and takes it off before its turn.
  Raiser::OnValue.unsubscribe(victim, &Listener::Hear);
  Raiser::OnValue.subscribe(remover, &Remover::Hear);
  Raiser::OnValue.subscribe(victim, &Listener::Hear);
  Raiser::OnValue.raise(1);
  EXPECT_EQ(seen, (std::vector<int>{201})) << "unsubscribed during the raise, still ran in it";
  seen.clear();
  Raiser::OnValue.raise(2);
  EXPECT_TRUE(seen.empty());
}

TEST_F(Events, SwitchedOffSubscriberHearsNothingAndRejoinsAtTheEnd) {
  GameObject* ao = scene.create("a");
  scene.create("a")->add<Listener>(&seen, 1);
  auto* second = scene.create("b")->add<Listener>(&seen, 2);
  (void)ao;
  second->gameObject().setActive(false);
  Raiser::OnValue.raise(0);
  EXPECT_EQ(seen, (std::vector<int>{100}));
  second->gameObject().setActive(true);
  auto* third = scene.create("c")->add<Listener>(&seen, 3);
  // The list is a, b, c here. Off and on again moves b behind c, hence 100, 300, 200.
  second->gameObject().setActive(false);
  second->gameObject().setActive(true);
  seen.clear();
  Raiser::OnValue.raise(0);
  EXPECT_EQ(seen, (std::vector<int>{100, 300, 200}));
  (void)third;
}

TEST_F(Events, RemovedSubscriberThatForgotToLeaveIsSkipped) {
  struct Forgetful : Component {
    std::vector<int>* seen;
    explicit Forgetful(std::vector<int>* s) : seen(s) {}
    void Hear(int v) { seen->push_back(v); }
  };
  GameObject* go = scene.create("f");
  // Nothing here unsubscribes, so the entry is still listed when the raise comes after the
  // object's removal.
  Raiser::OnValue.subscribe(go->add<Forgetful>(&seen), &Forgetful::Hear);
  scene.destroy(go);
  scene.step(0.016f);
  Raiser::OnValue.raise(9);
  EXPECT_TRUE(seen.empty());
}

}  // namespace
