/*
 * Keeps the arena's score, enemy count and game-over flag behind static methods, so enemies and
 * the hero need no pointer to it. Each of these calls goes through myslf, set in Awake, and does
 * nothing when there is no manager.
 */
#include "game/arena/FT_Manager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace game {

FT_Manager* FT_Manager::myslf = nullptr;

namespace {
void show(engine::GameObject* go, bool on) {
  if (go) go->setActive(on);
}
}  // namespace

void FT_Manager::Awake() { myslf = this; }

void FT_Manager::OnDestroy() {
  // Another manager may have taken the pointer already; it must not be cleared then.
  if (myslf == this) myslf = nullptr;
}

void FT_Manager::AddScore(int pointsAdded) {
  FT_Manager* m = myslf;
  if (!m) return;
  m->currentScore += pointsAdded;
  if (m->scoreText) m->scoreText->setText(std::to_string(m->currentScore));
}

void FT_Manager::AddToEnemyCount() {
  if (myslf) ++myslf->enemyCount;
}

void FT_Manager::RemoveEnemy() {
  FT_Manager* m = myslf;
  if (!m) return;
  // Enemies add themselves in Start and leave in Damage, so the end section opens when the last
  // counted one dies.
  if (--m->enemyCount <= 0) show(m->endSection, true);
}

void FT_Manager::RegisterPlayerDeath() {
  FT_Manager* m = myslf;
  if (!m) return;
  show(m->restartMessage, true);
  if (m->restartMessage) m->restartMessage->transform().setLocalScale({2, 2, 2});
  m->gameOver = true;
}

void FT_Manager::SelectWeapon(FPlayerWeaponType weaponType) {
  FT_Manager* m = myslf;
  if (!m) return;
  if (weaponType == FPlayerWeaponType::KNIFE) {
    show(m->knifeSelector, true);
    show(m->gunSelector, false);
  } else if (weaponType == FPlayerWeaponType::PISTOL) {
    show(m->knifeSelector, false);
    show(m->gunSelector, true);
  }
}

void FT_Manager::Update() {
  if (gameOver && scene().system<engine::Input>().getKeyDown("r")) scene().reload();
}

}  // namespace game
