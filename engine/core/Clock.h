#pragma once
// The local wall clock, injectable so tests can move time.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the Unix epoch.
  virtual int64_t now() const = 0;
};

class SystemClock final : public Clock {
 public:
  int64_t now() const override;
};

class ManualClock final : public Clock {
 public:
  explicit ManualClock(int64_t start = 1'766'000'000) : now_(start) {}
  int64_t now() const override { return now_; }
  void set(int64_t t) { now_ = t; }
  void advanceSeconds(int64_t s) { now_ += s; }
  void advanceMinutes(int64_t m) { now_ += m * 60; }

 private:
  int64_t now_;
};

// Local date and time text: short date, the long time with seconds and the offset from UTC
// ("12/23/2026 15:04:05 +01:00"). It reads back to the same second in any zone. A text without the
// offset (written by earlier versions) reads as local time.
std::string formatLocalDateTime(int64_t epochSeconds);
std::optional<int64_t> parseLocalDateTime(std::string_view text);

}  // namespace engine
