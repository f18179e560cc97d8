/*
 * Parses fuzzed script text from its own string and checks the error against "fuzz.txt:", colon
 * included.
 */
#include "app/Script.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  app::ParsedScript s = app::parseScript(std::string(fuzz::text(data, size)), "fuzz.txt");
  fuzz::expectNamed(s.error, "fuzz.txt:");
  return fuzz::done();
}
