#pragma once
// The game's arithmetic: single-precision growth curves and conversions that never wrap.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Power in single precision (base and exponent as floats), widened to double.
inline double pow32(float base, float exponent) {
  return static_cast<double>(std::pow(base, exponent));
}

// Truncation toward zero; values beyond the range saturate, NaN becomes 0.
int32_t truncToInt32(double v);
int64_t truncToInt64(double v);
int32_t saturateToInt32(int64_t v);
// a + b clamped to the 64-bit range.
int64_t saturatingAdd(int64_t a, int64_t b);

// Decimal digits of a signed 64-bit value ("-" only when negative, no grouping).
std::string toDecimal(int64_t v);
// Strict parse of the form toDecimal writes (surrounding spaces are tolerated); nullopt otherwise.
std::optional<int64_t> parseDecimal(std::string_view text);

}  // namespace engine

