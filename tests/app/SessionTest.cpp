/*
 * Runs scripts on a real session that holds a small screen in place of the game. The hooks give
 * the session a builder for the screen and a description for its dump. A button press raises a
 * number in the store and the label is written from the store, so a script can check the same
 * count in both places. Each test has its own temporary folder, in which the store is kept,
 * reopened or made impossible to open.
 */
#include "app/Session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TempDir.h"

namespace app {
namespace {

// A counter the player raises with a button; its label shows the stored count.
struct Counter : engine::Component {
  // Not owned. show() uses it unchecked, so buildScreen sets it right after adding the component,
  // before Start runs.
  engine::Text* label = nullptr;
  void Start() override { show(); }
  // The count lives only in the store, not in a field, so a rebuilt screen shows it again. An
  // absent key counts as 0.
  void bump() {
    scene().prefs().setInt("TAPS", scene().prefs().getInt("TAPS") + 1);
    show();
  }
  void show() { label->setText(std::to_string(scene().prefs().getInt("TAPS"))); }
};

// The button and the label are 150 high with centres 600 apart, so the label never covers the spot
// that is tapped.
void buildScreen(engine::Scene& s) {
  engine::GameObject* root = s.create("Screen");
  root->add<engine::Canvas>();
  engine::GameObject* button = s.create("Bump", root);
  engine::RectTransform::of(*button).set({.anchoredPosition = {0, -300}, .sizeDelta = {300, 150}});
  button->add<engine::Image>();
  auto* b = button->add<engine::Button>();
  engine::GameObject* label = s.create("Count", root);
  engine::RectTransform::of(*label).set({.anchoredPosition = {0, 300}, .sizeDelta = {300, 150}});
  auto* counter = root->add<Counter>();
  counter->label = label->add<engine::Text>();
  // The pointer is captured by value because the local variable is gone by the time of a click.
  b->onClick().addListener([counter] { counter->bump(); });
  engine::GameObject* hidden = s.create("Hidden", root);
  // Gives the tests an object that exists but is not shown, unlike a path that names nothing.
  hidden->setActive(false);
}

GameHooks hooks() {
  GameHooks h;
  h.build = buildScreen;
  h.describe = [](engine::Scene& s) { return "{\"objects\":" + std::to_string(s.objectCount()) + "}"; };
  return h;
}

std::pair<ScriptStatus, std::string> play(Session& session, const std::string& text) {
  std::ostringstream out, err;
  ScriptStatus st = runScript(parseScript(text, "s"), "s", session, out, err);
  return {st, out.str() + err.str()};
}

TEST(Session, DrivesTheScreenLikeAPlayerAndKeepsTheStoreAcrossARelaunch) {
  testing_support::TempDir dir("session");
  Session session(hooks(), dir.path(), 7);
  EXPECT_EQ(session.storeError(), "");
  // The first frame lets Start write the label. The tap and the press add one each, hence 2, and
  // after reload and restart the new label takes that 2 from the store.
  auto [status, text] = play(session,
                             "frames 1\n"
                             "expect-text Screen/Count 0\n"
                             "tap Screen/Bump\n"
                             "press Screen/Bump\n"
                             "expect-text Screen/Count 2\n"
                             "expect-pref TAPS 2\n"
                             "expect-shown Screen/Hidden false\n"
                             "reload\n"
                             "expect-text Screen/Count 2\n"
                             "restart\n"
                             "frames 1\n"
                             "expect-text Screen/Count 2\n");
  EXPECT_EQ(status, ScriptStatus::Passed) << text;

  // A later process on the same folder sees what the session kept.
  session.quit();
  Session again(hooks(), dir.path(), 7);
  std::string value;
  ASSERT_TRUE(again.readPref("TAPS", value));
  EXPECT_EQ(value, "2");
  // The dump holds the store's keys as well as what the describe hook returned.
  EXPECT_NE(again.dump().find("\"TAPS\": 2"), std::string::npos) << again.dump();
  EXPECT_NE(again.dump().find("\"objects\":"), std::string::npos);
}

TEST(Session, LinesThatCannotBeCarriedOutSayWhy) {
  testing_support::TempDir dir("session");
  // One session serves all the cases, so a line that fails must leave it fit for the next script.
  Session session(hooks(), dir.path(), 7);
  struct Case {
    const char* line;
    const char* why;
  };
  const Case cases[] = {
      {"tap Screen/Nothing", "no object at Screen/Nothing"},
      {"tap Screen/Hidden", "Screen/Hidden is not shown"},
      {"press Screen/Count", "Screen/Count is not a button"},
      {"key flux down", "unknown key \"flux\""},
      {"chest Weapon", "no chests"},
      {"expect-text Screen/Bump 1", "shows no text"},
  };
  for (const Case& c : cases) {
    auto [status, text] = play(session, std::string(c.line) + "\n");
    EXPECT_EQ(status, ScriptStatus::Broken) << c.line;
    EXPECT_NE(text.find(c.why), std::string::npos) << c.line << " -> " << text;
  }
}

TEST(Session, AStoreThatCannotOpenLeavesTheGamePlayingInMemory) {
  testing_support::TempDir dir("session");
  // A plain file stands where the session expects a folder, so the store cannot be opened there.
  std::filesystem::path file = dir.path() / "a-file";
  { std::ofstream(file) << "x"; }
  Session session(hooks(), file, 7);
  EXPECT_NE(session.storeError(), "");
  // The count must outlast a restart even when nothing is kept on disk.
  auto [status, text] = play(session, "frames 1\npress Screen/Bump\nexpect-pref TAPS 1\nrestart\nexpect-pref TAPS 1\n");
  EXPECT_EQ(status, ScriptStatus::Passed) << text;
}

}  // namespace
}  // namespace app
