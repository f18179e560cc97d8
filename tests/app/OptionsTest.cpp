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
  };
  for (const Case& c : cases) {
    auto r = parseOptions(c.args);
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << r.error;
  }
}
