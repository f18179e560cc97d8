/*
 * Drives one DebugConsole taken from a Scene in two ways: whole lines handed to check and run, and
 * text typed, erased and submitted. The registered commands capture counters by reference, so a
 * test sees both what the console answered and whether the operation really ran. The table rows
 * share one console, so their order matters.
 */
#include <gtest/gtest.h>

#include "engine/core/DebugConsole.h"

namespace engine {
namespace {

TEST(DebugConsole, RunsNamedCommandsAndSaysWhyALineRunsNothing) {
  Scene scene;
  DebugConsole& console = scene.system<DebugConsole>();
  int opened = 0, replaced = 0;
  console.add("m_debugger", "Opens the mediation debugger", [&] { ++opened; });
  console.add("reset", "Starts over", [] {});
  struct Row {
    const char* line;
    bool ran;
    const char* answer;
    // Running total after the row, not the row's own runs: the padded line brings it to 2 and the
    // later rows must leave it there.
    int opened;
  } rows[] = {
      {"m_debugger", true, "", 1},
      {"  m_debugger  ", true, "", 2},
      {"help", true, "m_debugger - Opens the mediation debugger\nreset - Starts over", 2},
      {"m_debugger now", false, "\"m_debugger\" takes no arguments", 2},
      {"M_DEBUGGER", false, "unknown command \"M_DEBUGGER\" (help lists the commands)", 2},
      {"", false, "", 2},
  };
  for (const Row& r : rows) {
    // The check a script runs before its first line gives the same verdict, and runs nothing.
    EXPECT_EQ(console.check(r.line), r.ran ? "" : r.answer) << r.line;
    DebugConsole::Answer a = console.run(r.line);
    EXPECT_EQ(a.ran, r.ran) << r.line;
    EXPECT_EQ(a.text, r.answer) << r.line;
    EXPECT_EQ(opened, r.opened) << r.line;
  }
  // The empty last row adds neither echo nor answer, so the back is still the reply to M_DEBUGGER.
  EXPECT_EQ(console.output().front(), "> m_debugger");
  EXPECT_EQ(console.output().back(), "unknown command \"M_DEBUGGER\" (help lists the commands)");

  // A later load registers again: one entry, the new operation.
  console.add("m_debugger", "Opens the mediation debugger", [&] { ++replaced; });
  ASSERT_EQ(console.commands().size(), 2u);
  console.run("m_debugger");
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(replaced, 1);
}

TEST(DebugConsole, TypingErasesWholeCharactersAndSubmitClearsTheLine) {
  Scene scene;
  DebugConsole& console = scene.system<DebugConsole>();
  int ran = 0;
  console.add("m_debugger", "Opens the mediation debugger", [&] { ++ran; });
  console.type("m_debuggeré");  // é is two bytes in UTF-8
  console.erase();
  EXPECT_EQ(console.input(), "m_debugger");
  EXPECT_TRUE(console.submit().ran);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(console.input(), "");
  console.erase();  // nothing left to erase
  EXPECT_EQ(console.input(), "");
  // Earlier lines are already in the output, so this many runs must push past the limit.
  for (size_t i = 0; i < DebugConsole::kKeptLines; ++i) console.run("nothing");
  EXPECT_EQ(console.output().size(), DebugConsole::kKeptLines) << "old lines go";
}

}  // namespace
}  // namespace engine
