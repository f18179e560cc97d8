#include "engine/core/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

int64_t SystemClock::now() const {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::string formatLocalDateTime(int64_t epochSeconds) {
  std::time_t t = static_cast<std::time_t>(epochSeconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", tm.tm_mon + 1, tm.tm_mday,
                tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

std::optional<int64_t> parseLocalDateTime(std::string_view text) {
  std::string s(text);
  int mon, day, year, hour, min, sec;
  char tail;
  if (std::sscanf(s.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &mon, &day, &year, &hour, &min, &sec,
                  &tail) != 6)
    return std::nullopt;
  if (mon < 1 || mon > 12 || day < 1 || day > 31 || year < 1900 || hour > 23 || hour < 0 ||
      min < 0 || min > 59 || sec < 0 || sec > 60)
    return std::nullopt;
  std::tm tm{};
  tm.tm_mon = mon - 1;
  tm.tm_mday = day;
  tm.tm_year = year - 1900;
  tm.tm_hour = hour;
  tm.tm_min = min;
  tm.tm_sec = sec;
  tm.tm_isdst = -1;
  std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  // mktime normalises 31 February into March: refuse dates that do not exist.
  if (tm.tm_mday != day || tm.tm_mon != mon - 1) return std::nullopt;
  return static_cast<int64_t>(t);
}

}  // namespace engine
