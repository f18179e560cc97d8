/*
 * Hands argument lists straight to parseOptions, without starting the program, and checks the
 * options or the error text that come back; an empty error means the arguments were accepted. The
 * refused lists come from a table that the tests of the executable run too, so an entry added
 * there is checked in both places.
 */
#include <gtest/gtest.h>

#include "app/Options.h"
#include "RefusedArguments.h"

using app::parseOptions;

TEST(CommandLine, UnderstoodForms) {
  auto r = parseOptions({"--headless", "--data-dir", "/tmp/x", "--seed", "42", "--script", "s.txt"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.dataDir, "/tmp/x");
  EXPECT_EQ(r.options.seed, 42u);
  EXPECT_EQ(r.options.script, "s.txt");
  EXPECT_EQ(parseOptions({"--headless", "--bot", "12.5"}).options.botMinutes, 12.5);
  EXPECT_EQ(parseOptions({"--headless", "--bot", "1", "--journal", "j.jsonl"}).options.journal, "j.jsonl");
  auto windowed = parseOptions({"--bot", "5"});  // the bot plays in the window too
  EXPECT_EQ(windowed.error, "");
  EXPECT_FALSE(windowed.options.headless);
  EXPECT_EQ(windowed.options.botMinutes, 5);
  EXPECT_TRUE(parseOptions({"--help"}).options.help);
  EXPECT_EQ(parseOptions({}).error, "");
}

TEST(CommandLine, RefusedFormsNameTheProblem) {
  for (const auto& c : testing_support::refusedArguments()) {
    auto r = parseOptions(c.args);
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
  }
}
