#include "app/Script.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "engine/core/Numbers.h"
#include "engine/input/Input.h"

namespace app {
namespace {

// Splits a line into words; a word in double quotes may hold spaces ("Slot 3"), with \" and \\ inside.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& why) {
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::string w;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        // A backslash inside quotes takes the next character as it is, whichever it is, so an
        // escaped quote does not close the word.
        if (c == '\\' && i < line.size()) {
          w += line[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          w += c;
        }
      }
      if (!closed) {
        why = "a quoted word is not closed";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') w += line[i++];
    }
    // A pair of quotes with nothing between them adds an empty word, which is how a script passes
    // an empty value. Outside a quoted word, quotes and backslashes are ordinary characters.
    words.push_back(std::move(w));
  }
  return true;
}

// Runs before the words are split, so it has to follow quotes by itself: in tap "A#1" # note, the
// first # stays and the second ends the line. Skipping the character after a backslash keeps an
// escaped quote from switching the state.
std::string stripComment(const std::string& line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\' && quoted) {
      ++i;
    } else if (line[i] == '"') {
      quoted = !quoted;
    } else if (line[i] == '#' && !quoted) {
      return line.substr(0, i);
    }
  }
  return line;
}

// Takes a finite number from 0 to 86400, one day in seconds. Comparing end with the full length
// refuses trailing characters, so "5s" fails.
std::optional<double> parseSeconds(const std::string& s) {
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(v) || v < 0 || v > 86400) return std::nullopt;
  return v;
}

// The value words after `from`, joined: lets `expect-text Coins/Label 1.5K coins` go unquoted.
std::string joinFrom(const std::vector<std::string>& w, size_t from) {
  // Unquoted words are joined by a single space however many stood between them; quoted words keep
  // their inner spaces. When `from` is past the end the result is empty.
  std::string out;
  for (size_t i = from; i < w.size(); ++i) {
    if (i > from) out += ' ';
    out += w[i];
  }
  return out;
}

// Turns the words of one line into a command, or returns nothing with the reason in `why`. It
// refers to the caller's words, which must outlive it and hold at least the command name, since
// parse() reads w[0] and the argument counts subtract one from the size.
struct LineParser {
  const std::vector<std::string>& w;
  std::string why;

  bool count(size_t n, const char* form) {
    if (w.size() - 1 == n) return true;
    why = std::string("expected: ") + form;
    return false;
  }
  bool atLeast(size_t n, const char* form) {
    if (w.size() - 1 >= n) return true;
    why = std::string("expected: ") + form;
    return false;
  }

  // A bare `return {}` follows a failed count() or atLeast(), which has already set `why`; the
  // other refusals go through fail().
  std::optional<Command> parse() {
    const std::string& c = w[0];
    if (c == "wait") {
      if (!count(1, "wait SECONDS")) return {};
      auto s = parseSeconds(w[1]);
      if (!s) return fail("SECONDS must be a number from 0 to 86400, not \"" + w[1] + "\"");
      return cmd::Wait{*s};
    }
    if (c == "frames") {
      if (!count(1, "frames N")) return {};
      auto n = engine::parseDecimal(w[1]);
      if (!n || *n < 0 || *n > 10'000'000) return fail("N must be a whole number from 0 to 10000000");
      return cmd::Frames{*n};
    }
    // The explicit optional type is needed because a command and std::nullopt have no common type
    // for the conditional operator.
    if (c == "tap") return count(1, "tap PATH") ? std::optional<Command>(cmd::Tap{w[1]}) : std::nullopt;
    if (c == "drag")
      return count(2, "drag FROM TO") ? std::optional<Command>(cmd::Drag{w[1], w[2]}) : std::nullopt;
    if (c == "press")
      return count(1, "press PATH") ? std::optional<Command>(cmd::Press{w[1]}) : std::nullopt;
    if (c == "key") {
      if (!count(2, "key NAME down|up")) return {};
      if (w[2] != "down" && w[2] != "up") return fail("the key's state must be down or up, not \"" + w[2] + "\"");
      if (!engine::Input::isKnownKey(w[1])) return fail("unknown key \"" + w[1] + "\"");
      return cmd::Key{w[1], w[2] == "down"};
    }
    if (c == "chest")
      return count(1, "chest KIND") ? std::optional<Command>(cmd::Chest{w[1]}) : std::nullopt;
    if (c == "set-pref") {
      // The minimum covers the key, the kind and one value word. An int then needs exactly four
      // words with the command name, while text may run on and is joined, so an empty text has to
      // be written as "".
      if (!atLeast(3, "set-pref KEY int|text VALUE")) return {};
      if (w[2] == "int") {
        if (w.size() != 4) return fail("expected: set-pref KEY int VALUE");
        auto n = engine::parseDecimal(w[3]);
        // The range is tested on the parsed number before the cast, which would otherwise change a
        // larger value silently.
        if (!n || *n < INT32_MIN || *n > INT32_MAX)
          return fail("an int value must be a whole number in the 32-bit range, not \"" + w[3] + "\"");
        return cmd::SetPref{w[1], true, static_cast<int32_t>(*n), {}};
      }
      if (w[2] == "text") return cmd::SetPref{w[1], false, 0, joinFrom(w, 3)};
      return fail("the kind must be int or text, not \"" + w[2] + "\"");
    }
    if (c == "expect-pref") {
      if (!atLeast(2, "expect-pref KEY VALUE")) return {};
      return cmd::ExpectPref{w[1], joinFrom(w, 2)};
    }
    if (c == "expect-text") {
      // Just the path is required: without further words the expected text is empty, so the line
      // checks that a label is blank.
      if (!atLeast(1, "expect-text PATH TEXT")) return {};
      return cmd::ExpectText{w[1], joinFrom(w, 2)};
    }
    if (c == "expect-shown") {
      if (!count(2, "expect-shown PATH true|false")) return {};
      if (w[2] != "true" && w[2] != "false") return fail("expected true or false, not \"" + w[2] + "\"");
      return cmd::ExpectShown{w[1], w[2] == "true"};
    }
    if (c == "clock") {
      if (!count(1, "clock +MINUTES")) return {};
      const std::string& m = w[1];
      // The plus sign is compulsory: "+90" is parsed as 90, while "90" and a lone "+" give no
      // number. The upper limit works out to 52,560,000 minutes.
      auto n = m.size() > 1 && m[0] == '+' ? engine::parseDecimal(m.substr(1)) : std::nullopt;
      if (!n || *n < 0 || *n > 100LL * 365 * 24 * 60)
        return fail("MINUTES must be written +N with N a whole number of minutes (at most 100 years)");
      return cmd::ClockMinutes{*n};
    }
    if (c == "reload") return count(0, "reload") ? std::optional<Command>(cmd::Reload{}) : std::nullopt;
    if (c == "mode") return count(1, "mode NAME") ? std::optional<Command>(cmd::Mode{w[1]}) : std::nullopt;
    if (c == "restart") return count(0, "restart") ? std::optional<Command>(cmd::Restart{}) : std::nullopt;
    if (c == "screenshot")
      return count(1, "screenshot FILE") ? std::optional<Command>(cmd::Screenshot{w[1]}) : std::nullopt;
    if (c == "dump") return count(0, "dump") ? std::optional<Command>(cmd::Dump{}) : std::nullopt;
    if (c == "start") return count(0, "start") ? std::optional<Command>(cmd::Start{}) : std::nullopt;
    if (c == "drop-on-hero")
      return count(1, "drop-on-hero SLOT") ? std::optional<Command>(cmd::DropOnHero{w[1]}) : std::nullopt;
    if (c == "bot") {
      if (!count(1, "bot MINUTES")) return {};
      // parseSeconds() serves here for its number checks; the value stays in minutes, with the
      // tighter limit of 1440, one day.
      auto m = parseSeconds(w[1]);
      if (!m || *m > 1440) return fail("MINUTES must be a number from 0 to 1440, not \"" + w[1] + "\"");
      return cmd::Bot{*m};
    }
    // The host receives the words rejoined with single spaces and without their quotes, not the
    // raw line.
    if (c == "console")
      return atLeast(1, "console LINE") ? std::optional<Command>(cmd::Console{joinFrom(w, 1)}) : std::nullopt;
    return fail("unknown command \"" + c + "\"");
  }

  std::optional<Command> fail(std::string text) {
    why = std::move(text);
    return std::nullopt;
  }
};

}  // namespace

// The result holds either an error or the complete list of commands: a bad line clears what was
// collected, so no half-read script can run.
ParsedScript parseScript(const std::string& text, const std::string& fileName) {
  ParsedScript out;
  // An editor's byte-order mark is invisible; the first command must not carry it.
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  std::istringstream in(text.starts_with(kBom) ? text.substr(kBom.size()) : text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // getline removes just the newline. In a file with CRLF endings the carriage return would
    // otherwise stick to the last word, and "reload" would be an unknown command.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> words;
    std::string why;
    if (!splitWords(stripComment(line), words, why)) {
      out.error = fileName + ":" + std::to_string(number) + ": " + why;
      out.lines.clear();
      return out;
    }
    // Blank and comment-only lines yield no command but have been counted, so messages give the
    // line number an editor shows. This also ensures that LineParser finds a first word.
    if (words.empty()) continue;
    LineParser p{words, {}};
    auto c = p.parse();
    if (!c) {
      out.error = fileName + ":" + std::to_string(number) + ": " + p.why;
      out.lines.clear();
      return out;
    }
    out.lines.push_back({number, std::move(*c)});
  }
  return out;
}

ParsedScript loadScript(const std::string& path) {
  // Binary mode passes the bytes unchanged on every platform; parseScript() deals with the line
  // endings and the byte-order mark.
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    ParsedScript out;
    out.error = path + ": cannot read the script file";
    return out;
  }
  std::ostringstream s;
  s << f.rdbuf();
  return parseScript(s.str(), path);
}

namespace {

struct Runner {
  ScriptHost& host;
  std::ostream& out;
  bool expectationFailed = false;

  std::string operator()(const cmd::Wait& c) {
    host.wait(c.seconds);
    return {};
  }
  std::string operator()(const cmd::Frames& c) {
    host.frames(c.count);
    return {};
  }
  std::string operator()(const cmd::Tap& c) { return host.tap(c.path); }
  std::string operator()(const cmd::Drag& c) { return host.drag(c.from, c.to); }
  std::string operator()(const cmd::Press& c) { return host.press(c.path); }
  std::string operator()(const cmd::Key& c) { return host.key(c.name, c.down); }
  std::string operator()(const cmd::Chest& c) { return host.chest(c.kind); }
  std::string operator()(const cmd::SetPref& c) {
    if (c.isInt)
      host.setPrefInt(c.key, c.intValue);
    else
      host.setPrefText(c.key, c.textValue);
    return {};
  }
  std::string operator()(const cmd::ExpectPref& c) {
    std::string found;
    if (!host.readPref(c.key, found)) return expect("store key " + c.key, c.value, "(no such key)");
    return found == c.value ? std::string{} : expect("store key " + c.key, c.value, found);
  }
  std::string operator()(const cmd::ExpectText& c) {
    std::string found;
    if (std::string why = host.readText(c.path, found); !why.empty()) return why;
    return found == c.text ? std::string{} : expect("text of " + c.path, c.text, found);
  }
  std::string operator()(const cmd::ExpectShown& c) {
    bool shown = false;
    if (std::string why = host.readShown(c.path, shown); !why.empty()) return why;
    auto word = [](bool b) { return std::string(b ? "true" : "false"); };
    return shown == c.shown ? std::string{} : expect(c.path + " shown", word(c.shown), word(shown));
  }
  std::string operator()(const cmd::ClockMinutes& c) {
    host.clockMinutes(c.minutes);
    return {};
  }
  std::string operator()(const cmd::Reload&) {
    host.reload();
    return {};
  }
  std::string operator()(const cmd::Mode& c) { return host.mode(c.name); }
  std::string operator()(const cmd::Restart&) { return host.restart(); }
  std::string operator()(const cmd::Screenshot& c) { return host.screenshot(c.file); }
  std::string operator()(const cmd::Dump&) {
    // Out at once, not when the buffer fills or the game ends: a reader (scripts/soak) measures the
    // process as each dump arrives and must find it still playing.
    out << host.dump() << '\n' << std::flush;
    return {};
  }
  std::string operator()(const cmd::Start&) { return host.start(); }
  std::string operator()(const cmd::Bot& c) { return host.bot(c.minutes); }
  std::string operator()(const cmd::DropOnHero& c) { return host.dropOnHero(c.slot); }
  std::string operator()(const cmd::Console& c) { return host.console(c.line); }

  // An expectation's failure is not a broken line: it is reported here and the run goes on.
  std::string expect(const std::string& what, const std::string& expected, const std::string& found) {
    // This flag stays set for the rest of the run and decides the final status, whereas `pending`
    // lives for one line. The empty return tells runScript() that the line itself was fine.
    expectationFailed = true;
    pending = what + ": expected \"" + expected + "\", found \"" + found + "\"";
    return {};
  }
  // The message waits here because the line number is known to runScript(), which prints it and
  // clears it.
  std::string pending;
};

}  // namespace

namespace {

// What a line names that the starting game can confirm. What appears only in play (a piece, a
// window's state, room on the disk) is checked when its line runs.
struct Checker {
  ScriptHost& host;
  // Once set, it stays set, even if a later line goes back to the game, and paths are accepted
  // unchecked from then on. Chest kinds, console lines, mode names and screenshot folders are
  // still checked.
  bool otherScene = false;  // a `mode` line came: the starting game no longer tells
  std::string path(const std::string& p) { return otherScene ? std::string{} : host.checkPath(p); }
  std::string operator()(const cmd::Tap& c) { return path(c.path); }
  std::string operator()(const cmd::Drag& c) {
    std::string why = path(c.from);
    return why.empty() ? path(c.to) : why;
  }
  std::string operator()(const cmd::Press& c) { return path(c.path); }
  std::string operator()(const cmd::ExpectText& c) { return path(c.path); }
  std::string operator()(const cmd::ExpectShown& c) { return path(c.path); }
  std::string operator()(const cmd::Mode& c) {
    otherScene = true;
    return host.checkMode(c.name);
  }
  std::string operator()(const cmd::Chest& c) { return host.checkChest(c.kind); }
  std::string operator()(const cmd::Console& c) { return host.checkConsole(c.line); }
  std::string operator()(const cmd::Screenshot& c) {
    // A bare file name has an empty parent path and needs no folder check. The error_code overload
    // keeps a file system error from throwing; such a folder is reported as not existing.
    std::filesystem::path folder = std::filesystem::path(c.file).parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
      return "cannot write the screenshot " + c.file + ": the folder " + folder.string() + " does not exist";
    return {};
  }
  // Takes the commands with nothing to check in advance. The overloads above win for their own
  // types because a non-template is preferred on an equal match, so a new command type lands here
  // silently until it gets an overload.
  template <class Other>
  std::string operator()(const Other&) {
    return {};
  }
};

}  // namespace

ScriptStatus runScript(const ParsedScript& script, const std::string& fileName, ScriptHost& host,
                       std::ostream& out, std::ostream& err) {
  if (!script.error.empty()) {
    err << script.error << '\n';
    return ScriptStatus::Broken;
  }
  Checker checker{host};
  for (const ScriptLine& line : script.lines) {
    if (std::string why = std::visit(checker, line.command); !why.empty()) {
      err << fileName << ":" << line.number << ": " << why << '\n';
      return ScriptStatus::Broken;
    }
  }
  Runner r{host, out, false, {}};
  for (const ScriptLine& line : script.lines) {
    std::string why = std::visit(r, line.command);
    // The pending message must be printed and cleared before the next line, or it would be
    // reported again under a wrong number.
    if (!r.pending.empty()) {
      err << fileName << ":" << line.number << ": " << r.pending << '\n';
      r.pending.clear();
    }
    if (!why.empty()) {
      err << fileName << ":" << line.number << ": " << why << '\n';
      return ScriptStatus::Broken;
    }
  }
  // Reached when no line was broken; a single unmet expectation anywhere is enough to deny a pass.
  return r.expectationFailed ? ScriptStatus::ExpectationFailed : ScriptStatus::Passed;
}

}  // namespace app
