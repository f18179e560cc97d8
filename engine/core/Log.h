#pragma once
// The debug log: lines are kept so tests and the script runner can read them.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
 public:
  enum class Level { Info, Warning, Error };
  struct Line {
    Level level;
    std::string text;
  };

  static Log& get();

  void info(std::string_view text) { write(Level::Info, text); }
  void warning(std::string_view text) { write(Level::Warning, text); }
  void error(std::string_view text) { write(Level::Error, text); }
  void write(Level level, std::string_view text);

  const std::vector<Line>& lines() const { return lines_; }
  bool contains(std::string_view fragment) const;
  size_t count(std::string_view fragment) const;
  void clear() { lines_.clear(); }
  // Echo to stderr (the game); tests keep it quiet.
  void setEcho(bool echo) { echo_ = echo; }

 private:
  std::vector<Line> lines_;
  bool echo_ = false;
};

inline Log& log() { return Log::get(); }

}  // namespace engine
