#pragma once
// The consent screen's preset for the SDK: the template it shows. The game does not read it.
#include <string>
#include <utility>

namespace game {

class GDPR_presetObject {
 public:
  explicit GDPR_presetObject(std::string prefab = {}) : m_prefab(std::move(prefab)) {}
  const std::string& RelativePrefab() const { return m_prefab; }

 private:
  std::string m_prefab;  // a template's name
};

}  // namespace game
