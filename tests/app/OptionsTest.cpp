#include <gtest/gtest.h>

#include "app/Options.h"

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
  struct Case {
    std::vector<std::string> args;
    const char* fragment;
  } cases[] = {
      {{"--bogus"}, "unknown argument \"--bogus\""},
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "abc"}, "not \"abc\""},
      {{"--seed", "-3"}, "0 or more"},
      {{"--data-dir", "--headless"}, "--data-dir needs a value"},
      {{"--script", "a.txt"}, "only with --headless"},
      {{"--headless", "--seconds", "x"}, "--seconds needs a number"},
      {{"--bot", "5", "--script", "s.txt"}, "only with --headless"},
      {{"--headless", "--bot", "-1"}, "--bot needs a number of minutes from 0 to 1440"},
      {{"--headless", "--bot", "2000"}, "--bot needs a number of minutes from 0 to 1440"},
      {{"--headless", "--bot"}, "--bot needs a value"},
      {{"--headless", "--bot", "5", "--script", "s.txt"}, "do not go together"},
      {{"--journal", "j.jsonl"}, "--journal runs only with --headless"},
      {{"--headless", "--journal"}, "--journal needs a value"},
  };
  for (const Case& c : cases) {
    auto r = parseOptions(c.args);
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
  }
}
