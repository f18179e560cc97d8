/*
 * Steps a Scene by hand at 1/60 s and checks when coroutine sequences and named delayed calls run,
 * and when their owner ends them. A component starts a sequence, which runs at once up to its
 * first wait; the scene's steps then resume it. Switching the owner off or destroying it drops
 * what was waiting, so the tests read logs and counters afterwards, and in places the scheduler's
 * count of pending waits.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"

using namespace engine;

namespace {

struct Stepper : Component {
  std::vector<std::string> log;
  Sequence Steps() {
    log.push_back("begin");
    co_await wait_seconds(0.1f);
    log.push_back("after 0.1");
    co_await next_frame();
    log.push_back("next frame");
  }
};

TEST(Sequences, RunToTheFirstWaitAtOnceThenResumeOnTime) {
  Scene scene;
  auto* s = scene.create("s")->add<Stepper>();
  s->startSequence(s->Steps());
  EXPECT_EQ(s->log, std::vector<std::string>{"begin"});
  // Five frames make 0.083 s, short of the 0.1 s wait, so the log still holds its single entry.
  for (int i = 0; i < 5; ++i) scene.step(1.f / 60);
  EXPECT_EQ(s->log.size(), 1u);
  scene.step(1.f / 60);  // 6 frames of 1/60 make 0.1 s
  EXPECT_EQ(s->log.back(), "after 0.1");
  scene.step(1.f / 60);
  EXPECT_EQ(s->log.back(), "next frame");
}

TEST(Sequences, StopWhenTheOwnerIsSwitchedOffOrRemoved) {
  Scene scene;
  GameObject* a = scene.create("a");
  GameObject* b = scene.create("b");
  auto* sa = a->add<Stepper>();
  auto* sb = b->add<Stepper>();
  sa->startSequence(sa->Steps());
  sb->startSequence(sb->Steps());
  // Both sequences are inside their 0.1 s wait here. The 30 frames that follow make 0.5 s, long
  // enough for a surviving wait to show in the log.
  a->setActive(false);
  scene.destroy(b);
  for (int i = 0; i < 30; ++i) scene.step(1.f / 60);
  EXPECT_EQ(sa->log, std::vector<std::string>{"begin"});
  a->setActive(true);  // switching on does not revive a stopped sequence
  for (int i = 0; i < 30; ++i) scene.step(1.f / 60);
  EXPECT_EQ(sa->log, std::vector<std::string>{"begin"});
  // Two runs of 30 steps. The frame counter goes on although no sequence is left to resume.
  EXPECT_EQ(scene.scheduler().frame(), 60u);
  EXPECT_EQ(scene.scheduler().pending(), 0u) << "nothing of theirs is left waiting";
}

TEST(Sequences, OwnerSwitchedOffFromInsideItsOwnSequence) {
  struct SelfStopper : Component {
    int after = 0;
    Sequence Run() {
      co_await next_frame();
      gameObject().setActive(false);
      ++after;  // the frame stays valid until the resume returns
      co_await next_frame();
      ++after;
    }
  };
  Scene scene;
  auto* c = scene.create("x")->add<SelfStopper>();
  c->startSequence(c->Run());
  for (int i = 0; i < 3; ++i) scene.step(1.f / 60);
  // The first increment belongs to the resume that switched the owner off; the second sits behind
  // a wait that is never resumed.
  EXPECT_EQ(c->after, 1);
}

// Stopped before its first wait, while it runs for the first time: the run ends before the frame goes.
TEST(Sequences, StoppedDuringItsFirstRunFinishesThatRunFirst) {
  struct Quitter : Component {
    int after = 0;
    Sequence Run() {
      stopSequences();
      ++after;
      co_await next_frame();
      ++after;
    }
  };
  Scene scene;
  auto* q = scene.create("q")->add<Quitter>();
  q->startSequence(q->Run());
  for (int i = 0; i < 3; ++i) scene.step(1.f / 60);
  EXPECT_EQ(q->after, 1);
  EXPECT_EQ(scene.scheduler().pending(), 0u);
}

TEST(DelayedCalls, FireOnceCancelByNameAndStopWithTheOwner) {
  Scene scene;
  GameObject* go = scene.create("x");
  auto* c = go->add<Component>();
  int fired = 0, cancelled = 0, offFired = 0;
  c->invoke("fire", 0.5f, [&] { ++fired; });
  c->invoke("cancel", 0.5f, [&] { ++cancelled; });
  c->cancelInvoke("cancel");
  EXPECT_TRUE(c->isInvoking("fire"));
  EXPECT_FALSE(c->isInvoking("cancel"));
  // One second, twice the delay, so a call that repeated would have fired again.
  for (int i = 0; i < 60; ++i) scene.step(1.f / 60);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(cancelled, 0);
  c->invoke("off", 0.1f, [&] { ++offFired; });
  // Off and on again with no step between: the call has to be dropped by the switch itself, since
  // a check made when it falls due would find the owner active.
  go->setActive(false);
  go->setActive(true);
  for (int i = 0; i < 30; ++i) scene.step(1.f / 60);
  EXPECT_EQ(offFired, 0);
}

}  // namespace
