#pragma once
// Named factories that build a fresh object tree ("Enemy.Small", "Crate.Wooden").
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Scene;

class Templates {
 public:
  using Factory = std::function<GameObject*(Scene&, GameObject* parent)>;

  void define(std::string name, Factory factory) { factories_[std::move(name)] = std::move(factory); }
  bool has(std::string_view name) const { return factories_.find(name) != factories_.end(); }
  // Builds the tree under `parent`; every component in it wakes once the whole tree exists.
  // An unknown name logs an error and returns nullptr.
  GameObject* create(std::string_view name, Scene& scene, GameObject* parent = nullptr) const;
  void clear() { factories_.clear(); }

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace engine
