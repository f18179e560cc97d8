// What a script names is checked on the starting game before its first line runs, so a wrong line
// never leaves a half-played store; what only play can tell fails at its own line with status 2.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Game.h"
#include "support/TempDir.h"

namespace app {
namespace {

// Loaded once, on the first call, and shared by the tests of this file. A failed load is told in
// the error field, so the tests assert that it is empty before they build a session.
const GameData& gameData() {
  static const GameData data = loadGameData();
  return data;
}

// The script is named "s", so its messages begin with "s:" and the line number. Both streams are
// joined because the tests only search the text.
std::pair<ScriptStatus, std::string> play(Session& session, const std::string& text) {
  std::ostringstream out, err;
  ScriptStatus st = runScript(parseScript(text, "s"), "s", session, out, err);
  return {st, out.str() + err.str()};
}

TEST(ScriptCheck, AWrongLineAfterGoodOnesRunsNothing) {
  ASSERT_EQ(gameData().error, "");
  const std::string good =
      "set-pref COINS text 500\n"
      "chest Weapon\n"
      "frames 10\n"
      "tap Canvas/Board/itemSlots/Slot0/Piece/chestObject\n";  // there only once the chest has landed
  struct Case {
    const char* line;
    const char* why;
  } cases[] = {
      {"chest Crate", "unknown chest kind \"Crate\""},
      {"tap Canvas/Board/itemSlot/Slot1", "no object at Canvas/Board/itemSlot/Slot1"},
      {"drag Canvas/Board/itemSlots/Slot0/Piece Canvas/Board/itemSlotz/Slot1", "no object at Canvas/Board/itemSlotz/Slot1"},
      {"tap Canvas/Board/itemSlotz/Slot0/Piece/chestObject", "no object at Canvas/Board/itemSlotz/Slot0"},
      {"press Canvas/Economy/OpenShop", "no object at Canvas/Economy/OpenShop"},
      {"expect-text Canvas/Economy/Wallet/Coins 500", "no object at Canvas/Economy/Wallet/Coins"},
      {"expect-shown Canvas/Nothing true", "no object at Canvas/Nothing"},
      {"console m_debuger", "console: unknown command \"m_debuger\""},
      {"console m_debugger now", "console: \"m_debugger\" takes no arguments"},
      {"screenshot /no/such/folder/shot.png",
       "cannot write the screenshot /no/such/folder/shot.png: the folder /no/such/folder does not exist"},
      {"key sideways down", "unknown key \"sideways\""},
  };
  // Each case has its own folder and session, so a key written in one case cannot show up in the
  // next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    testing_support::TempDir dir("script-check");
    Session session(gameHooks(gameData()), dir.path(), 4);
    auto [status, text] = play(session, good + c.line + "\nframes 1\n");
    EXPECT_EQ(status, ScriptStatus::Broken);
    EXPECT_NE(text.find(std::string("s:5: ") + c.why), std::string::npos) << text;
    std::string value;
    EXPECT_FALSE(session.readPref("COINS", value)) << "line 1 ran: " << value;
    EXPECT_FALSE(session.readPref("Slot0", value)) << "the chest of line 2 landed";
  }
  testing_support::TempDir dir("script-check");
  Session session(gameHooks(gameData()), dir.path(), 4);
  auto [status, text] = play(session, good + "expect-pref COINS 500\nexpect-pref Slot0 0\n");
  EXPECT_EQ(status, ScriptStatus::Passed) << text;
}

TEST(ScriptCheck, AByteOrderMarkIsSkipped) {
  // The mark is followed by a plain line, by Windows line ends and by a comment. In the last text
  // the first parsed line is still the wait, as a comment adds no entry.
  for (const char* text : {"\xEF\xBB\xBFwait 1\n", "\xEF\xBB\xBFwait 1\r\nframes 2\r\n", "\xEF\xBB\xBF# note\nwait 1\n"}) {
    ParsedScript s = parseScript(text, "bom.script");
    EXPECT_EQ(s.error, "") << text;
    ASSERT_FALSE(s.lines.empty()) << text;
    EXPECT_TRUE(std::holds_alternative<cmd::Wait>(s.lines[0].command)) << text;
  }
  // Only at the very start is it a mark; elsewhere it is part of a word.
  EXPECT_NE(parseScript("wait 1\n\xEF\xBB\xBFwait 1\n", "bom.script").error.find("bom.script:2: unknown command"),
            std::string::npos);
}

TEST(ScriptCheck, AScreenshotThatCannotBeWrittenStopsTheScript) {
  ASSERT_EQ(gameData().error, "");
  testing_support::TempDir dir("script-shot");
  Session session(gameHooks(gameData()), dir.path(), 4);
  auto [status, text] = play(session, "screenshot /dev/full\nframes 1\n");
  EXPECT_EQ(status, ScriptStatus::Broken);
  EXPECT_NE(text.find("s:1: cannot write the screenshot /dev/full"), std::string::npos) << text;
}

}  // namespace
}  // namespace app
