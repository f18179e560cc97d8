/*
 * Lets a test build a scene from small helpers, run it forward and read which callbacks came and
 * in what order. The builders stack on one another, from a bare object to a box, then to a trigger
 * or a dynamic box. Recorders attached through record() share the fixture's one journal, so lines
 * from different objects stand in calling order.
 */
#pragma once
// A scene with a physics world, shape builders and a component that writes down every callback.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace physics_test {

using namespace engine;

// Writes "<id> <event> <own collider's object>/<other collider's object>" for every callback.
struct Recorder : Component {
  std::vector<std::string>* journal;
  std::string id;
  // Begin, stay and end all append here, so front() is the first contact seen.
  std::vector<Collision> collisions;
  Recorder(std::vector<std::string>* j, std::string i) : journal(j), id(std::move(i)) {}
  void note(const std::string& what, const std::string& pair) { journal->push_back(id + " " + what + " " + pair); }
  // Trigger lines carry just the other object's name, as in "G enter ball".
  void OnTriggerEnter(Collider& other) override { note("enter", other.gameObject().name()); }
  void OnTriggerExit(Collider& other) override { note("exit", other.gameObject().name()); }
  void OnCollisionEnter(const Collision& c) override { seen("begin", c); }
  void OnCollisionStay(const Collision& c) override { seen("stay", c); }
  void OnCollisionExit(const Collision& c) override { seen("end", c); }
  void seen(const std::string& what, const Collision& c) {
    collisions.push_back(c);
    note(what, c.own->gameObject().name() + "/" + c.other->gameObject().name());
  }
};

struct PhysicsFixture : ::testing::Test {
  // Members are destroyed in reverse order of declaration, so this must stay above the scene.
  std::vector<std::string> journal;  // outlives the scene, whose removal may still write to it
  Scene scene;

  PhysicsWorld& world() { return scene.system<PhysicsWorld>(); }

  // The position is set before a builder adds the collider: later moves reach the physics world
  // with the next step, and some tests query without one.
  GameObject* object(const std::string& name, Vec3 pos) {
    GameObject* go = scene.create(name);
    go->transform().setPosition(pos);
    return go;
  }
  GameObject* box(const std::string& name, Vec3 pos, Vec3 size = Vec3::one()) {
    GameObject* go = object(name, pos);
    go->add<BoxCollider>(size);
    return go;
  }
  GameObject* trigger(const std::string& name, Vec3 pos, Vec3 size = Vec3::one()) {
    GameObject* go = box(name, pos, size);
    go->get<BoxCollider>()->setTrigger(true);
    return go;
  }
  GameObject* dynamicBox(const std::string& name, Vec3 pos, Vec3 size = Vec3::one()) {
    GameObject* go = box(name, pos, size);
    go->add<Rigidbody>();
    return go;
  }
  Recorder* record(GameObject* go, const std::string& id) { return go->add<Recorder>(&journal, id); }
  void steps(int n) {
    for (int i = 0; i < n; ++i) scene.step(Scene::kFixedDeltaTime);
  }
  size_t count(const std::string& line) const { return static_cast<size_t>(std::count(journal.begin(), journal.end(), line)); }
  size_t countPrefix(const std::string& prefix) const {
    // Searching back from position 0 can match only at the start of the line, so "C end" finds "C
    // end crate/floor".
    return static_cast<size_t>(std::count_if(journal.begin(), journal.end(),
                                             [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
  }
};

}  // namespace physics_test
