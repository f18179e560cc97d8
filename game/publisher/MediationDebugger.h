#pragma once
// The ad-mediation debugger screen: what the SDK has recorded (newest first) and its counters.
// It follows the SDK while it is open.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class MediationDebugger : public engine::Component {
 public:
  static inline MediationDebugger* _instance = nullptr;
  static constexpr std::string_view kTitle = "Mediation debugger";

  // Set by the layout.
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::Button> closeButton;
  // One value per counter row, in the order of counters().
  std::vector<engine::Ref<engine::Text>> counterValues;
  // Per report row: the event's name and its parameters.
  std::vector<engine::Ref<engine::Text>> reportEvents, reportParams;

  struct Counter {
    std::string_view name;   // the row's object
    std::string_view label;  // what the row says
  };
  static const std::vector<Counter>& counters();
  // A recorded line as the screen shows it: "level_id 4   result lose   time 12 s ...".
  static std::string describeParams(const std::string& line, std::string& event);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void Open();
  void Close();
  bool isOpen() const;

 private:
  void refresh();
};

}  // namespace game
