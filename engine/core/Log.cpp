/*
 * Collects log lines in one process-wide list that can be searched, and optionally echoes each to
 * stderr as it is written.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

Log& Log::get() {
  static Log instance;
  return instance;
}

void Log::write(Level level, std::string_view text) {
  // Bounded so a message repeated every frame cannot grow without end.
  constexpr size_t kMaxLines = 10000;
  // Dropping the older 5000 at once keeps the costly shift at the front of the vector rare.
  if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin(), lines_.begin() + kMaxLines / 2);
  lines_.push_back({level, std::string(text)});
  if (echo_) {
    const char* tag = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
    // A string_view need not end in a null, so the length is passed along.
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
  }
}

bool Log::contains(std::string_view fragment) const { return count(fragment) > 0; }

size_t Log::count(std::string_view fragment) const {
  size_t n = 0;
  // Counts matching lines, not occurrences: a fragment found twice in one line adds one.
  for (const Line& l : lines_)
    if (l.text.find(fragment) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
