/*
 * Converts between doubles, integers and decimal text, clamping to the target type's limits where
 * a value would not fit. Parsing is the exception: it reports out-of-range text as nullopt instead
 * of clamping.
 */
#include "engine/core/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

int32_t truncToInt32(double v) {
  // NaN fails both range tests below and would reach the cast, which is undefined for it.
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

int64_t truncToInt64(double v) {
  if (std::isnan(v)) return 0;
  // 2^63 is exactly representable; anything at or above it saturates.
  if (v >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
  if (v <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(v);
}

int32_t saturateToInt32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

int64_t saturatingAdd(int64_t a, int64_t b) {
  int64_t r;
  // Overflow needs two operands of the same sign, so the sign of b alone tells which limit was
  // passed.
  if (__builtin_add_overflow(a, b, &r))
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return r;
}

std::string toDecimal(int64_t v) { return std::to_string(v); }

std::optional<int64_t> parseDecimal(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  int64_t v = 0;
  // from_chars takes a leading minus but no plus, so "+5" fails. On "12x" it succeeds and stops at
  // the x, which the end check turns into a failure.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

}  // namespace engine
