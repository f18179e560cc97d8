/*
 * Reads the system clock as whole seconds and converts between epoch seconds and local date text.
 * Formatting asks the platform for the local fields and writes the offset in force at that moment.
 * Parsing a text with an offset uses calendar arithmetic alone, so the machine's zone plays no
 * part; a text without one goes through mktime.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

int64_t SystemClock::now() const {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t daysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, which puts the leap day last: 29 February 2024 belongs to year
  // 2023 here.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted to round down: year -1 lands in
  // era -1, not 0.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Days since 1 March: 1 March gives 0 and 1 April gives 155 / 5 = 31.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days, and 719468 is the count reached by 1 January 1970, so
  // that date yields 0.
  return era * 146097 + doe - 719468;
}

// The month indexes the table, so it must already be within 1 to 12.
int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::string formatLocalDateTime(int64_t epochSeconds) {
  std::time_t t = static_cast<std::time_t>(epochSeconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  // The offset from UTC makes the text one moment, whatever the clocks or the zone do later.
  long offset = tm.tm_gmtoff / 60;
  char sign = offset < 0 ? '-' : '+';
  // The sign is held apart so that hours and minutes both print positive: -210 minutes becomes
  // "-03:30".
  if (offset < 0) offset = -offset;
  char buf[80];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d %c%02ld:%02ld", tm.tm_mon + 1, tm.tm_mday,
                tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec, sign, offset / 60, offset % 60);
  return buf;
}

std::optional<int64_t> parseLocalDateTime(std::string_view text) {
  std::string s(text);
  int mon, day, year, hour, min, sec, used = 0;
  if (std::sscanf(s.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n", &mon, &day, &year, &hour, &min, &sec, &used) != 6)
    return std::nullopt;
  // The month is tested before daysInMonth uses it as an index. Second 60 is let through for a
  // leap second.
  if (mon < 1 || mon > 12 || day < 1 || day > daysInMonth(year, mon) || year < 1900 || hour > 23 || hour < 0 ||
      min < 0 || min > 59 || sec < 0 || sec > 60)
    return std::nullopt;
  std::string_view rest = std::string_view(s).substr(static_cast<size_t>(used));
  if (!rest.empty()) {
    int oh, om, tail = 0;
    char sign;
    // The offset must reach the exact end of the text, so trailing characters make the whole text
    // invalid.
    if (std::sscanf(rest.data(), " %c%2d:%2d%n", &sign, &oh, &om, &tail) != 3 || static_cast<size_t>(tail) != rest.size() ||
        (sign != '+' && sign != '-') || oh < 0 || oh > 18 || om < 0 || om > 59)
      return std::nullopt;
    // Local time is ahead of UTC for a plus sign, hence the subtraction below: 15:04:05 +01:00 is
    // 14:04:05 UTC.
    int64_t offset = (oh * 60 + om) * 60 * (sign == '-' ? -1 : 1);
    return daysFromCivil(year, mon, day) * 86400 + hour * 3600 + min * 60 + sec - offset;
  }
  // Texts written before the offset was added are read as local time, as they were written.
  std::tm tm{};
  tm.tm_mon = mon - 1;
  tm.tm_mday = day;
  tm.tm_year = year - 1900;
  tm.tm_hour = hour;
  tm.tm_min = min;
  tm.tm_sec = sec;
  // A negative flag makes mktime work out whether daylight saving applied on that date.
  tm.tm_isdst = -1;
  std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  return static_cast<int64_t>(t);
}

}  // namespace engine
