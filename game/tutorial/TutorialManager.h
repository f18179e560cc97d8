#pragma once
// Timed hints on the tutorial run: each checkpoint the hero reaches schedules its steps, and each
// step shows a picture and a text, slides one of them into place and hides both a moment later.
// It blocks nothing and waits for no input.
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class TutorialManager : public engine::Component {
 public:
  static inline TutorialManager* _instance = nullptr;

  engine::GameObject* tutorialHolder = nullptr;  // no operation reads it
  engine::GameObject* part1 = nullptr;
  engine::GameObject* text1 = nullptr;
  engine::GameObject* part2 = nullptr;
  engine::GameObject* text2 = nullptr;
  engine::GameObject* part3 = nullptr;
  engine::GameObject* text3 = nullptr;
  engine::GameObject* part4 = nullptr;
  engine::GameObject* text4 = nullptr;
  engine::GameObject* part5 = nullptr;
  engine::GameObject* text5 = nullptr;
  engine::GameObject* shootGamePart = nullptr;  // no operation reads it

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The checkpoint's handler: schedules the steps of the checkpoint just passed.
  void NextTutorialPart();

 private:
  void PartActive1();
  void PartActive2();
  void PartActive3();
  void PartActive4();
  void PartActive5();
  void PartActive1Stop();
  void PartActive2Stop();
  void PartActive3Stop();
  void PartActive4Stop();
  void PartActive5Stop();
  void schedule(const char* name, float at, void (TutorialManager::*step)());
};

}  // namespace game
