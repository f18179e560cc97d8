// A player's round in the arena, through the real app wiring: from the board screen into the arena,
// shots, sightings, knife and rifle hits, a death and R, the last kill, and back through the menu to a
// board that is as it was.
#include <gtest/gtest.h>

#include "app/Game.h"
#include "engine/core/GameObject.h"
#include "engine/fx/SoundSource.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/arena/FT_Enemy.h"
#include "game/arena/FT_Manager.h"
#include "game/arena/FT_Player.h"
#include "support/TempDir.h"

#include <filesystem>
#include <set>
#include <string>

namespace app {
namespace {

using engine::Vec3;
using S = game::FNPC_EnemyState;

game::ArenaData::Enemy enemy(float x, float z, game::FNPC_WeaponType w, S idle) {
  game::ArenaData::Enemy e;
  e.x = x;
  e.z = z;
  e.facing = 90;  // up the screen, their backs to the hero
  e.weapon = w;
  e.idle = idle;
  return e;
}

class ArenaScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    GameData data = loadGameData();
    ASSERT_EQ(data.error, "");
    game::ArenaData& a = data.data.arena;
    a.obstacles.clear();
    a.heroStart = {-15, 0, 0};
    // A knife roamer and a rifle guard, both beyond sight of the hero and with their backs to him.
    a.enemies = {enemy(-3, 6, game::FNPC_WeaponType::KNIFE, S::IDLE_ROAMER),
                 enemy(-3, -6, game::FNPC_WeaponType::RIFLE, S::IDLE_STATIC)};
    slot = data.data.field.board.slots.at(2).name;
    session = std::make_unique<Session>(gameHooks(data), dir.path(), 7);
  }

  engine::Scene& scene() { return session->scene(); }
  engine::Input& input() { return scene().system<engine::Input>(); }
  game::FT_Manager& manager() { return *game::FT_Manager::myslf; }
  game::FT_Player& hero() { return *scene().findObjectOfType<game::FT_Player>(true); }
  // The living enemy of that weapon, or null.
  game::FT_Enemy* enemyWith(game::FNPC_WeaponType w) {
    for (game::FT_Enemy* e : scene().findObjectsOfType<game::FT_Enemy>())
      if (e->weaponType == w && !e->isDead()) return e;
    return nullptr;
  }
  engine::Vec2 screenOf(Vec3 p) {
    Vec3 s = engine::Camera::main(scene())->worldToScreenPoint(p);
    return {s.x, s.y};
  }
  // Aims at the point, clicks, and lets 0.1 s pass so the next click fires again.
  void clickAt(Vec3 p) {
    input().pointerMove(screenOf(p));
    session->frames(1);
    input().pointerDown(0, screenOf(p));
    session->frames(1);
    input().pointerUp(0, screenOf(p));
    session->frames(5);
  }
  template <class F>
  bool until(F done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      session->frames(1);
    }
    return done();
  }
  // Fires at the enemy until it is down; false when 100 shots were not enough.
  bool shootDown(game::FNPC_WeaponType w) {
    for (int i = 0; i < 100; ++i) {
      game::FT_Enemy* e = enemyWith(w);
      if (!e) return true;
      clickAt(e->transform().position());
    }
    return !enemyWith(w);
  }

  // The clips the arena's own speaker has played among its last records.
  std::set<std::string> heard() {
    std::set<std::string> out;
    engine::GameObject* go = session->findAny("Arena/Sounds");
    EXPECT_NE(go, nullptr);
    if (auto* s = go ? go->get<engine::SoundSource>() : nullptr)
      for (const auto& p : s->plays()) out.insert(p.clip);
    return out;
  }

  // The moments a player would look at, written for a look by eye (test-output/arena-*.png).
  void shot(const std::string& name) {
    std::filesystem::path out = testing_support::outputDir() / ("arena-" + name + ".png");
    std::filesystem::create_directories(out.parent_path());
    EXPECT_EQ(session->screenshot(out.string()), "") << name;
  }

  testing_support::TempDir dir{"arena-scenario"};
  std::string slot;
  std::unique_ptr<Session> session;
};

TEST_F(ArenaScenario, APlayersRoundFromTheBoardThroughTheArenaAndBack) {
  session->setPrefInt(slot, 3);
  session->reload();
  const std::string board = describeBoard(scene());
  ASSERT_NE(board.find("\"id\":3"), std::string::npos) << board;

  // Into the arena through the toolbar's menu.
  ASSERT_EQ(session->press("Canvas/Economy/OpenModes"), "");
  shot("menu");
  ASSERT_EQ(session->press("Canvas/ModeMenu/arena"), "");
  session->frames(1);
  shot("start");
  ASSERT_NE(game::FT_Manager::myslf, nullptr);
  EXPECT_EQ(manager().enemyCount, 2);
  game::FT_Enemy* roamer = enemyWith(game::FNPC_WeaponType::KNIFE);
  game::FT_Enemy* guard = enemyWith(game::FNPC_WeaponType::RIFLE);
  session->wait(0.2);

  // A shot between them alerts the roamer, never the guard.
  clickAt({5, 0, 0});
  EXPECT_EQ(roamer->currentState, S::INSPECT);
  EXPECT_EQ(guard->currentState, S::IDLE_STATIC);

  // The roamer comes for him, and its knife hurts.
  const int full = hero().playerLife;
  EXPECT_TRUE(until([&] { return hero().playerLife < full; }, 4)) << "the knife never reached him";
  shot("knife");
  ASSERT_TRUE(shootDown(game::FNPC_WeaponType::KNIFE));
  EXPECT_EQ(manager().currentScore, 1);
  for (const char* clip : {"shot-light", "hit", "zombie-death"}) EXPECT_TRUE(heard().count(clip)) << clip;
  EXPECT_FALSE(heard().count("death"));
  EXPECT_FALSE(manager().endSection->activeInHierarchy());

  // Walking up the screen into the guard's view: the sighting makes it inspect, and its shots hurt.
  input().keyDown("w");
  EXPECT_TRUE(until([&] { return guard->currentState != S::IDLE_STATIC; }, 3)) << "the guard never saw him";
  input().keyUp("w");
  const int before = hero().playerLife;
  EXPECT_TRUE(until([&] { return hero().playerLife < before; }, 3)) << "the rifle never hit him";
  session->frames(2);
  shot("rifle");

  // He falls; R brings the arena back as it started.
  EXPECT_TRUE(heard().count("shot-heavy")) << "the guard's shots are heard";
  ASSERT_TRUE(until([&] { return manager().gameOver; }, 40));
  session->frames(1);
  EXPECT_TRUE(heard().count("death"));
  EXPECT_TRUE(manager().restartMessage->activeInHierarchy());
  session->wait(0.5);
  shot("down");
  const uint64_t loads = scene().loadCount();
  ASSERT_EQ(session->key("r", true), "");
  ASSERT_EQ(session->key("r", false), "");
  EXPECT_EQ(scene().loadCount(), loads + 1);
  EXPECT_EQ(manager().enemyCount, 2);
  EXPECT_EQ(manager().currentScore, 0);
  EXPECT_EQ(hero().playerLife, full);
  EXPECT_FALSE(manager().restartMessage->activeInHierarchy());

  // The last kill shows the end panel, with a way back to the menu.
  session->wait(0.2);
  ASSERT_TRUE(shootDown(game::FNPC_WeaponType::RIFLE));
  EXPECT_FALSE(manager().endSection->activeInHierarchy());
  ASSERT_TRUE(shootDown(game::FNPC_WeaponType::KNIFE));
  EXPECT_EQ(manager().currentScore, 2);
  EXPECT_TRUE(manager().endSection->activeInHierarchy());
  session->wait(0.5);
  EXPECT_TRUE(heard().count("finish")) << "the cleared arena is heard";
  EXPECT_FALSE(heard().count("death"));
  shot("end");
  ASSERT_EQ(session->press("Canvas/endSection/Menu"), "");
  session->frames(1);
  EXPECT_EQ(game::FT_Manager::myslf, nullptr);
  bool open = false;
  ASSERT_EQ(session->readShown("Canvas/ModeMenu", open), "");
  EXPECT_TRUE(open);

  // Into the game: the board is as it was.
  ASSERT_EQ(session->press("Canvas/ModeMenu/game"), "");
  session->frames(1);
  ASSERT_EQ(session->readShown("Canvas/ModeMenu", open), "");
  EXPECT_FALSE(open);
  const std::string after = describeBoard(scene());
  EXPECT_EQ(after.substr(0, after.find("\"frame\"")), board.substr(0, board.find("\"frame\"")));
}

TEST_F(ArenaScenario, EscAndTheEndPanelsButtonsLeaveTheArena) {
  ASSERT_EQ(session->mode("arena"), "");
  ASSERT_EQ(session->key("escape", true), "");
  ASSERT_EQ(session->key("escape", false), "");
  EXPECT_EQ(game::FT_Manager::myslf, nullptr);
  bool open = false;
  ASSERT_EQ(session->readShown("Canvas/ModeMenu", open), "");
  EXPECT_TRUE(open);
  EXPECT_NE(session->mode("nowhere").find("unknown mode \"nowhere\" (known: game, arena, stunt, steering, runner, roam, target)"), std::string::npos);
  // Play again after the end panel: a fresh arena.
  ASSERT_EQ(session->mode("arena"), "");
  game::FT_Manager::myslf->endSection->setActive(true);
  const uint64_t loads = scene().loadCount();
  ASSERT_EQ(session->press("Canvas/endSection/PlayAgain"), "");
  session->frames(1);
  EXPECT_EQ(scene().loadCount(), loads + 1);
  EXPECT_FALSE(game::FT_Manager::myslf->endSection->activeInHierarchy());
}

}  // namespace
}  // namespace app
