#include "app/Script.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace app {
namespace {

// Records what the script asked for; paths named "missing" fail as an absent object would.
class FakeHost : public ScriptHost {
 public:
  // In the order they came. Store writes, the reads and dump add nothing here, so lines such as
  // set-pref and expect-text have no entry in the lists the tests compare.
  std::vector<std::string> calls;
  // Whole numbers are kept as text too, so -1 set as an int is read back as "-1".
  std::map<std::string, std::string> prefs;
  std::map<std::string, std::string> texts{{"Board/Coins", "1.5K"}};

  void frames(int64_t n) override { calls.push_back("frames " + std::to_string(n)); }
  // std::to_string prints six decimals, so 1.5 is noted as "wait 1.500000".
  void wait(double s) override { calls.push_back("wait " + std::to_string(s)); }
  std::string tap(const std::string& p) override { return record("tap " + p, p); }
  // Only the target can make a drag fail here; a start named "missing" is noted and accepted.
  std::string drag(const std::string& a, const std::string& b) override {
    return record("drag " + a + " -> " + b, b);
  }
  std::string press(const std::string& p) override { return record("press " + p, p); }
  std::string key(const std::string& n, bool d) override {
    calls.push_back("key " + n + (d ? " down" : " up"));
    return {};
  }
  std::string chest(const std::string& k) override { return record("chest " + k, k); }
  void setPrefInt(const std::string& k, int32_t v) override { prefs[k] = std::to_string(v); }
  void setPrefText(const std::string& k, const std::string& v) override { prefs[k] = v; }
  // For an absent key it returns false and leaves `out` alone; the runner then reports "(no such
  // key)" as the value found.
  bool readPref(const std::string& k, std::string& out) override {
    auto it = prefs.find(k);
    if (it == prefs.end()) return false;
    out = it->second;
    return true;
  }
  // An empty return means success, and `out` is filled only then; other text is the reason for the
  // failure.
  std::string readText(const std::string& p, std::string& out) override {
    auto it = texts.find(p);
    if (it == texts.end()) return "no object at " + p;
    out = it->second;
    return {};
  }
  // Only Board/Shop counts as shown. Another path, such as Board/Toast, exists but is hidden, and
  // "missing" gives an error.
  std::string readShown(const std::string& p, bool& out) override {
    out = p == "Board/Shop";
    return p == "missing" ? "no object at missing" : "";
  }
  void clockMinutes(int64_t m) override { calls.push_back("clock " + std::to_string(m)); }
  void reload() override { calls.push_back("reload"); }
  std::string mode(const std::string& n) override { return record("mode " + n, n); }
  std::string restart() override { return record("restart", ""); }
  std::string screenshot(const std::string& f) override { return record("screenshot " + f, f); }
  std::string dump() override { return "{\"dump\":true}"; }
  std::string start() override { return record("start", ""); }
  std::string dropOnHero(const std::string& slot) override { return record("drop-on-hero " + slot, slot); }
  std::string console(const std::string& l) override { return record("console " + l, l); }
  std::string bot(double m) override { return record("bot " + std::to_string(m), ""); }

 private:
  // Notes the call before judging it, so a failed call is in the list as well. Commands that pass
  // an empty `arg`, such as restart, cannot fail.
  std::string record(std::string call, const std::string& arg) {
    calls.push_back(std::move(call));
    return arg == "missing" ? "no object at missing" : "";
  }
};

struct Outcome {
  ScriptStatus status;
  std::string out, err;
  std::vector<std::string> calls;
};

// The host is taken by value, so each run starts with fresh notes and store keys and changes only
// its own copy.
Outcome run(const std::string& text, FakeHost host = {}) {
  std::ostringstream out, err;
  // A parse error is not looked at here; the parsed script goes to the runner as it is, and the
  // tests read the refusal from the status and `err`.
  ParsedScript s = parseScript(text, "t.script");
  // Values in braces are evaluated from left to right, so the script has finished before the
  // streams and the calls are read. Moving `status` behind them in Outcome would return them
  // empty.
  Outcome r{runScript(s, "t.script", host, out, err), out.str(), err.str(), host.calls};
  return r;
}

TEST(Script, RunsEveryCommandInOrderAndPasses) {
  // Besides the order, this covers how words are read: quotes keep the space in "Slot 1", a #
  // after a command starts a comment, a store value such as 12 000 keeps its space unquoted, and
  // +90 reaches the host as 90.
  Outcome r = run(
      "# a first session\n"
      "frames 3\n"
      "wait 1.5   # seconds\n"
      "chest Weapon\n"
      "tap \"Board/Slots/Slot 1\"\n"
      "drag Board/Slots/Slot1 Board/Slots/Slot2\n"
      "press Board/ShopButton\n"
      "key space down\n"
      "set-pref COINS text 12 000\n"
      "set-pref levelShooterGame int -1\n"
      "expect-pref COINS 12 000\n"
      "expect-pref levelShooterGame -1\n"
      "expect-text Board/Coins 1.5K\n"
      "expect-shown Board/Shop true\n"
      "clock +90\n"
      "reload\n"
      "mode arena\n"
      "restart\n"
      "screenshot out.png\n"
      "start\n"
      "drop-on-hero Slot3\n"
      "console m_debugger\n"
      "bot 2.5\n"
      "dump\n");
  EXPECT_EQ(r.status, ScriptStatus::Passed) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "{\"dump\":true}\n");
  std::vector<std::string> want{"frames 3", "wait 1.500000", "chest Weapon", "tap Board/Slots/Slot 1",
                                "drag Board/Slots/Slot1 -> Board/Slots/Slot2", "press Board/ShopButton",
                                "key space down", "clock 90", "reload", "mode arena", "restart", "screenshot out.png",
                                "start", "drop-on-hero Slot3", "console m_debugger", "bot 2.500000"};
  EXPECT_EQ(r.calls, want);
}

// Notes each flush of the output among the host's calls, so the test sees when a dump left.
class FlushNoter : public std::stringbuf {
 public:
  explicit FlushNoter(std::vector<std::string>& calls) : calls_(calls) {}

 protected:
  int sync() override {
    calls_.push_back("flushed " + str());
    return 0;
  }

 private:
  std::vector<std::string>& calls_;
};

TEST(Script, EachDumpIsFlushedBeforeTheNextCommand) {
  FakeHost host;
  FlushNoter buf(host.calls);
  std::ostream out(&buf);
  std::ostringstream err;
  ASSERT_EQ(runScript(parseScript("dump\nbot 1\ndump\nbot 1\n", "t.script"), "t.script", host, out, err),
            ScriptStatus::Passed)
      << err.str();
  const std::string d = "{\"dump\":true}\n";
  std::vector<std::string> want{"flushed " + d, "bot 1.000000", "flushed " + d + d, "bot 1.000000"};
  EXPECT_EQ(host.calls, want);
}

TEST(Script, WrongLinesAreRefusedBeforeAnythingRuns) {
  struct Case {
    const char* line;
    const char* why;
  };
  // Several cases sit at a limit: 3000000000 is above the largest 32-bit int, 2147483647; the
  // twenty nines do not fit in 64 bits; 1441 is one past the last allowed minute.
  const Case cases[] = {
      {"jump 3", "unknown command \"jump\""},
      {"wait", "expected: wait SECONDS"},
      {"wait soon", "SECONDS must be a number"},
      {"wait -1", "SECONDS must be a number"},
      {"wait nan", "SECONDS must be a number"},
      {"frames 1.5", "N must be a whole number"},
      {"frames 99999999999999999999", "N must be a whole number"},
      {"drag OnlyOne", "expected: drag FROM TO"},
      {"key space sideways", "down or up"},
      {"set-pref K float 1", "int or text"},
      {"set-pref K int 3000000000", "32-bit range"},
      {"set-pref K int", "expected: set-pref KEY int|text VALUE"},
      {"expect-shown P maybe", "true or false"},
      {"clock 30", "+N"},
      {"clock +x", "+N"},
      {"tap \"Board/unclosed", "not closed"},
      {"reload now", "expected: reload"},
      {"start now", "expected: start"},
      {"drop-on-hero", "expected: drop-on-hero SLOT"},
      {"mode", "expected: mode NAME"},
      {"mode arena twice", "expected: mode NAME"},
      {"console", "expected: console LINE"},
      {"bot", "expected: bot MINUTES"},
      {"bot 1441", "MINUTES must be a number from 0 to 1440"},
      {"bot soon", "MINUTES must be a number from 0 to 1440"},
  };
  for (const Case& c : cases) {
    Outcome r = run(std::string("frames 1\n\n") + c.line + "\n");
    EXPECT_EQ(r.status, ScriptStatus::Broken) << c.line;
    EXPECT_NE(r.err.find("t.script:3: "), std::string::npos) << c.line << " -> " << r.err;
    EXPECT_NE(r.err.find(c.why), std::string::npos) << c.line << " -> " << r.err;
    EXPECT_TRUE(r.calls.empty()) << c.line;
  }
}

TEST(Script, FailedExpectationsAreReportedAndTheRunGoesOn) {
  // One failing expectation of each kind, then a command whose note shows that the run went on.
  Outcome r = run(
      "expect-text Board/Coins 2K\n"
      "expect-pref COINS 5\n"
      "expect-shown Board/Toast true\n"
      "frames 2\n");
  EXPECT_EQ(r.status, ScriptStatus::ExpectationFailed);
  EXPECT_NE(r.err.find("t.script:1: text of Board/Coins: expected \"2K\", found \"1.5K\""), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("t.script:2: store key COINS: expected \"5\", found \"(no such key)\""),
            std::string::npos);
  EXPECT_NE(r.err.find("t.script:3: Board/Toast shown: expected \"true\", found \"false\""),
            std::string::npos);
  EXPECT_EQ(r.calls, std::vector<std::string>{"frames 2"});
}

TEST(Script, ALineTheGameCannotCarryOutStopsTheRun) {
  Outcome r = run("frames 1\ntap missing\nframes 5\n");
  EXPECT_EQ(r.status, ScriptStatus::Broken);
  EXPECT_NE(r.err.find("t.script:2: no object at missing"), std::string::npos) << r.err;
  // The failed tap is noted but "frames 5" is not. The outer parentheses keep the macro from
  // splitting its arguments at the comma inside the braces.
  EXPECT_EQ(r.calls, (std::vector<std::string>{"frames 1", "tap missing"}));
}

TEST(Script, AMissingFileIsNamed) {
  ParsedScript s = loadScript("/nonexistent/dir/first.script");
  EXPECT_NE(s.error.find("/nonexistent/dir/first.script: cannot read"), std::string::npos) << s.error;
}

}  // namespace
}  // namespace app
