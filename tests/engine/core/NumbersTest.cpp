#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

constexpr int32_t kI32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t kI32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kI64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t kI64Min = std::numeric_limits<int64_t>::min();

TEST(Numbers, TruncationTowardZeroSaturates) {
  struct Case {
    double in;
    int32_t i32;
    int64_t i64;
  } cases[] = {
      {108.99, 108, 108},
      {-108.99, -108, -108},
      {2147483647.5, kI32Max, 2147483647},
      {3e9, kI32Max, 3000000000},
      {-3e9, kI32Min, -3000000000},
      {1e30, kI32Max, kI64Max},
      {-1e30, kI32Min, kI64Min},
      {std::numeric_limits<double>::infinity(), kI32Max, kI64Max},
      {std::numeric_limits<double>::quiet_NaN(), 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(truncToInt32(c.in), c.i32) << c.in;
    EXPECT_EQ(truncToInt64(c.in), c.i64) << c.in;
  }
}

TEST(Numbers, SinglePrecisionPower) {
  EXPECT_DOUBLE_EQ(pow32(1.3f, 1.f), 1.2999999523162842);
  // The growth factors of the curves, each the single-precision power widened: 1.12², 1.15², 1.15¹⁰.
  EXPECT_EQ(pow32(1.12f, 2.f), 1.2544000148773193);
  EXPECT_EQ(pow32(1.15f, 2.f), 1.3224999904632568);
  EXPECT_EQ(pow32(1.15f, 10.f), 4.045557022094727);
  EXPECT_NE(pow32(1.15f, 10.f), std::pow(1.15, 10.0)) << "not the double-precision power";
}

TEST(Numbers, SaturatingAddAndNarrowing) {
  EXPECT_EQ(saturatingAdd(kI64Max - 1, 5), kI64Max);
  EXPECT_EQ(saturatingAdd(kI64Min + 1, -5), kI64Min);
  EXPECT_EQ(saturatingAdd(40, -2), 38);
  EXPECT_EQ(saturateToInt32(int64_t{1} << 40), kI32Max);
  EXPECT_EQ(saturateToInt32(-(int64_t{1} << 40)), kI32Min);
}

TEST(Numbers, DecimalTextRoundTripAndStrictParse) {
  for (int64_t v : {int64_t{0}, int64_t{-1}, int64_t{3000000000}, kI64Max, kI64Min})
    EXPECT_EQ(parseDecimal(toDecimal(v)), v);
  EXPECT_EQ(toDecimal(-42), "-42");
  for (const char* bad : {"", "12a", "1.5", "abc", "99999999999999999999", "--1", "1 2"})
    EXPECT_FALSE(parseDecimal(bad).has_value()) << bad;
  EXPECT_EQ(parseDecimal(" 17 "), 17);
}

// Runs with the process's zone set to `tz`, and puts the old one back.
class InZone {
 public:
  explicit InZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~InZone() {
    if (old_)
      setenv("TZ", old_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

TEST(LocalDateTime, ReadsBackToTheSecondAndRefusesGarbage) {
  // In pinned zones, not the machine's: with summer time either side of the equator, a half-hour
  // offset, one west of UTC. The moments include both passes through Berlin's repeated hour, the
  // skipped one in spring, Auckland's repeated hour and the turns of the century and of a year.
  const int64_t moments[] = {1766500000, 1766500000 + 86399, 946684800, 946684799, 1792888200, 1792888200 + 3600,
                             1774747800, 1775309400, 1775313000, 1798761599};
  for (const char* tz : {"UTC0", "CET-1CEST,M3.5.0,M10.5.0/3", "NZST-12NZDT,M9.5.0,M4.1.0/3", "IST-5:30",
                         "<-03>3"}) {
    InZone zone(tz);
    for (int64_t t : moments) EXPECT_EQ(parseLocalDateTime(formatLocalDateTime(t)), t) << tz << " " << t;
  }
  for (const char* bad : {"", "yesterday", "13/01/2026 10:00:00", "02/31/2026 10:00:00", "02/29/2027 10:00:00 +00:00",
                          "12/23/2026 25:00:00", "12/23/2026 10:00:00 trailing", "12/23/2026 10:00:00 +01:00x",
                          "12/23/2026 10:00:00 *01:00", "12/23/2026 10:00:00 +01:75"})
    EXPECT_FALSE(parseLocalDateTime(bad).has_value()) << bad;
}

TEST(LocalDateTime, TheOffsetKeepsTheMomentAcrossClockChangesAndZones) {
  // Central Europe: clocks go back from 03:00 summer time to 02:00 on the last Sunday of October.
  InZone berlin("CET-1CEST,M3.5.0,M10.5.0/3");
  const int64_t firstHalfPast2 = 1792888200;  // 2026-10-25 00:30 UTC, 02:30 summer time
  const int64_t secondHalfPast2 = firstHalfPast2 + 3600;  // 01:30 UTC, 02:30 winter time
  struct Case {
    int64_t t;
    const char* text;
  } cases[] = {{firstHalfPast2, "10/25/2026 02:30:00 +02:00"}, {secondHalfPast2, "10/25/2026 02:30:00 +01:00"},
               {1766500000, "12/23/2025 15:26:40 +01:00"}};
  for (const Case& c : cases) {
    EXPECT_EQ(formatLocalDateTime(c.t), c.text);
    EXPECT_EQ(parseLocalDateTime(c.text), c.t) << c.text;
  }
  EXPECT_EQ(*parseLocalDateTime(formatLocalDateTime(secondHalfPast2)) - *parseLocalDateTime(formatLocalDateTime(firstHalfPast2)),
            3600)
      << "an hour away in the hour after clocks go back is an hour";
  // A move to another zone changes the text, not the moment it names.
  std::string written = formatLocalDateTime(secondHalfPast2);
  InZone tokyo("JST-9");
  EXPECT_EQ(parseLocalDateTime(written), secondHalfPast2);
  // Old texts without an offset are local time, as they were written.
  EXPECT_EQ(parseLocalDateTime("10/25/2026 10:30:00"), secondHalfPast2) << "10:30 in Tokyo is 01:30 UTC";
}

TEST(RandomNumbers, RangesAndReplay) {
  Random a(7), b(7);
  for (int i = 0; i < 1000; ++i) {
    float f = a.range(-2.f, 3.f);
    EXPECT_GE(f, -2.f);
    EXPECT_LE(f, 3.f);
    int32_t n = a.range(2, 5);
    EXPECT_GE(n, 2);
    EXPECT_LT(n, 5);
    EXPECT_LE(a.insideUnitSphere().sqrLength(), 1.f);
  }
  EXPECT_EQ(a.range(4, 4), 4) << "empty range gives its lower bound";
  Random c(7);
  EXPECT_EQ(c.range(0.f, 1.f), b.range(0.f, 1.f));
}

}  // namespace
