#pragma once
// A board screen with only the economy's widgets, driven through the harness.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/harness/Harness.h"
#include "engine/harness/UiDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/BoardLink.h"
#include "game/data/EconomyData.h"
#include "game/layout/EconomyLayout.h"

namespace game::test {

// Keeps every text write, so a test can see payments one by one.
class RecordingPrefs : public engine::MemoryPreferences {
 public:
  void setString(std::string_view key, std::string_view value) override {
    writes.emplace_back(key, value);
    MemoryPreferences::setString(key, value);
  }
  std::vector<std::string> writesOf(std::string_view key) const {
    std::vector<std::string> out;
    for (auto& [k, v] : writes)
      if (k == key) out.push_back(v);
    return out;
  }
  std::vector<std::pair<std::string, std::string>> writes;
};

class EconomyFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    BoardLink::clear();
    engine::log().clear();
  }
  void TearDown() override { BoardLink::clear(); }

  // Loads the playing field (again) and runs its first frames.
  void load(int frames = 2) {
    h.load([this](engine::Scene& s) {
      engine::GameObject* canvas = s.create("Canvas");
      canvas->add<engine::Canvas>();
      engine::RectTransform::of(*canvas).set({{0, 0}, {0, 0}, {0, 0}, {0, 0}, {1080, 1920}});
      w = layout::buildEconomy(*canvas, data);
    });
    h.scene().system<engine::UiSystem>().setScreenSize(1080, 1920);
    h.frames(frames);
  }
  engine::GameObject* find(const std::string& path) { return h.scene().find("Canvas/Economy/" + path); }
  std::string label(const std::string& path) {
    engine::GameObject* go = find(path);
    engine::Text* t = go ? go->get<engine::Text>() : nullptr;
    return t ? t->text() : "<no label at " + path + ">";
  }
  // A tap at the button's centre through the pointer, as a finger makes it; false when there is no
  // such button, something else lies on top of it, or it cannot click.
  bool press(const std::string& path) {
    engine::GameObject* go = find(path);
    engine::Button* b = go ? go->get<engine::Button>() : nullptr;
    return b && ui.press(*b);
  }

  RecordingPrefs prefs;
  engine::Harness h{&prefs};
  engine::UiDriver ui{h};
  EconomyData data;
  layout::EconomyWidgets w;
};

}  // namespace game::test
