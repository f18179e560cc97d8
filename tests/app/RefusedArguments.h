#pragma once
// Command lines the game refuses, with a fragment of what it says: the parser's test and the
// executable's test (status 2, nothing written) both run every one.
#include <string>
#include <vector>

namespace testing_support {

struct RefusedArguments {
  std::vector<std::string> args;
  const char* fragment;
};

inline const std::vector<RefusedArguments>& refusedArguments() {
  static const std::vector<RefusedArguments> cases = {
      {{"--bogus"}, "unknown argument \"--bogus\""},
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "abc"}, "not \"abc\""},
      {{"--seed", "minus-one"}, "--seed needs a whole number"},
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
  return cases;
}

}  // namespace testing_support
