// The texts the store keeps counters and dates in, as a damaged or hand-edited store may hold them.
#include "engine/core/Clock.h"
#include "engine/core/Numbers.h"
#include "engine/core/Preferences.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

void fail(const char* what, std::string_view input) {
  std::fprintf(stderr, "fuzz: %s for \"%.*s\"\n", what, static_cast<int>(input.size()), input.data());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = fuzz::text(data, size);
  // A counter that reads back must write out as the same counter.
  if (auto v = engine::parseDecimal(input))
    if (engine::parseDecimal(engine::toDecimal(*v)) != v) fail("counter does not read back", input);
  // A date that reads back must write out as the same second.
  if (auto t = engine::parseLocalDateTime(input))
    if (engine::parseLocalDateTime(engine::formatLocalDateTime(*t)) != t) fail("date does not read back", input);

  // The same through the store's readers, which fall back to the default on anything odd.
  engine::MemoryPreferences prefs;
  prefs.setString("k", input);
  const int64_t counter = prefs.getInt64Text("k", -7);
  if (!engine::parseDecimal(input) && counter != -7) fail("odd counter did not read as the default", input);
  (void)prefs.getDateText("k");
  return fuzz::done();
}
