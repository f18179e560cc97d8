/*
 * Two layers of the preference store. The base class keeps 64-bit counters and dates as text,
 * going through the virtual hasKey, getString and setString, so any store gets them by
 * implementing those. MemoryPreferences is such a store, a map whose values hold either an int or
 * a string.
 */
#include "engine/core/Preferences.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"

namespace engine {

int64_t Preferences::getInt64Text(std::string_view key, int64_t def) const {
  // A missing key is normal and returns quietly; only text that is present but unreadable is
  // logged.
  if (!hasKey(key)) return def;
  // A key stored as an int passes hasKey but reads here as the fallback text, so it ends in the
  // warning and def.
  std::string text = getString(key, "");
  if (auto v = parseDecimal(text)) return *v;
  log().warning("preference \"" + std::string(key) + "\" holds \"" + text +
                "\", which is not a whole number; using " + toDecimal(def));
  return def;
}

void Preferences::setInt64Text(std::string_view key, int64_t value) {
  setString(key, toDecimal(value));
}

std::optional<int64_t> Preferences::getDateText(std::string_view key) const {
  if (!hasKey(key)) return std::nullopt;
  std::string text = getString(key, "");
  auto t = parseLocalDateTime(text);
  if (!t) log().warning("preference \"" + std::string(key) + "\" holds \"" + text + "\", which is not a date");
  return t;
}

void Preferences::setDateText(std::string_view key, int64_t epochSeconds) {
  setString(key, formatLocalDateTime(epochSeconds));
}

int32_t MemoryPreferences::getInt(std::string_view key, int32_t def) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return def;
  // get_if yields null when the entry holds a string, which leads to the default rather than an
  // exception.
  const int32_t* v = std::get_if<int32_t>(&it->second);
  return v ? *v : def;
}

std::string MemoryPreferences::getString(std::string_view key, std::string_view def) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::string(def);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(def);
}

// Overwriting may change the entry's kind: after setInt on a text key, getString returns its
// default. Looking up by view first avoids building a key string for an existing entry.
void MemoryPreferences::setInt(std::string_view key, int32_t value) {
  auto it = entries_.find(key);
  if (it == entries_.end())
    entries_.emplace(std::string(key), value);
  else
    it->second = value;
}

void MemoryPreferences::setString(std::string_view key, std::string_view value) {
  auto it = entries_.find(key);
  if (it == entries_.end())
    entries_.emplace(std::string(key), std::string(value));
  else
    it->second = std::string(value);
}

bool MemoryPreferences::hasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

}  // namespace engine
