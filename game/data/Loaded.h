#pragma once
// What a loader hands back: the value it read, or the first fault it met.
#include <string>
#include <utility>

namespace game {

template <class T>
struct Loaded {
  T data{};           // what was read; T{} (the defaults) when the read failed
  std::string error;  // "<file>: <entry>: <field>: <what is wrong>"; empty when `data` holds the file
  bool ok() const { return error.empty(); }

  static Loaded failed(std::string error) {
    Loaded out;
    out.error = error.empty() ? std::string("unknown fault") : std::move(error);
    return out;
  }
  static Loaded of(T data) {
    Loaded out;
    out.data = std::move(data);
    return out;
  }
};

}  // namespace game
