#pragma once
// What every fuzz target shares: the input as text and the designer files it is checked against.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace fuzz {

inline std::string_view text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A shipped data file, read once; a missing one ends the run, as no input could be checked.
inline std::string dataFile(const std::string& relative) {
  std::ifstream in(std::string(CHESTFALL_SOURCE_DATA_DIR) + "/" + relative, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "fuzz: cannot read data/%s\n", relative.c_str());
    std::abort();
  }
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A refusal must name the file it came from, so the player's message points somewhere.
inline void expectNamed(const std::string& error, std::string_view source) {
  if (!error.empty() && error.rfind(source, 0) != 0) {
    std::fprintf(stderr, "fuzz: message does not start with \"%.*s\": %s\n", static_cast<int>(source.size()),
                 source.data(), error.c_str());
    std::abort();
  }
}

// The end of an input: the log keeps its lines, and a million inputs must not pile them up.
inline int done() {
  engine::log().clear();
  return 0;
}

}  // namespace fuzz
