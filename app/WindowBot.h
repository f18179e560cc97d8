#pragma once
// The player bot in a window: its taps, drags and presses are mouse events pushed into the window's
// own event queue, so they reach the game through the pointer filter and the input model as a
// player's mouse does; its looks wait for the window's frames.
#include <string>

#include "app/Bot.h"
#include "app/Session.h"
#include "app/Window.h"

namespace app {

class WindowBotHost final : public BotHost {
 public:
  WindowBotHost(WindowLoop& loop, engine::Scene& scene, const GameHooks& hooks)
      : loop_(loop), scene_(scene), hooks_(hooks) {}

  engine::GameObject* findAny(const std::string& path) const override { return findInScene(scene_, path); }
  std::string tap(const std::string& path) override;
  std::string drag(const std::string& from, const std::string& to) override;
  std::string press(const std::string& path) override;
  std::string dropOnHero(const std::string& slot) override;
  std::string dump() override;
  void frames(int64_t n) override;
  void wait(double seconds) override;
  double playedSeconds() const override;
  bool playing() const override { return loop_.open(); }

 private:
  std::string shownPoint(const std::string& path, engine::Vec2& screen) const;
  void pointer(Uint32 type, engine::Vec2 screen);

  WindowLoop& loop_;
  engine::Scene& scene_;
  const GameHooks& hooks_;
};

}  // namespace app
