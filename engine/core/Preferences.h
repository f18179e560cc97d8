#pragma once
// The key-value store the game keeps its progress in: 32-bit integers and texts, kept apart.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

class Preferences {
 public:
  virtual ~Preferences() = default;
  // Reading a key stored as the other kind returns the default.
  virtual int32_t getInt(std::string_view key, int32_t def = 0) const = 0;
  virtual std::string getString(std::string_view key, std::string_view def = {}) const = 0;
  virtual void setInt(std::string_view key, int32_t value) = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;
  virtual bool hasKey(std::string_view key) const = 0;
  // Makes this frame's writes durable; called at the end of every frame and on pause or quit.
  virtual void commit() {}

  // 64-bit counters as decimal text; text that does not parse reads as `def` with one log line.
  int64_t getInt64Text(std::string_view key, int64_t def = 0) const;
  void setInt64Text(std::string_view key, int64_t value);
  // Local date and time text, read back to the same second; unparsable text reads as nullopt.
  std::optional<int64_t> getDateText(std::string_view key) const;
  void setDateText(std::string_view key, int64_t epochSeconds);
};

struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// A store that lives only in memory: the default for a bare scene and for tests.
class MemoryPreferences : public Preferences {
 public:
  using Value = std::variant<int32_t, std::string>;
  int32_t getInt(std::string_view key, int32_t def = 0) const override;
  std::string getString(std::string_view key, std::string_view def = {}) const override;
  void setInt(std::string_view key, int32_t value) override;
  void setString(std::string_view key, std::string_view value) override;
  bool hasKey(std::string_view key) const override;
  const std::unordered_map<std::string, Value, StringHash, std::equal_to<>>& entries() const {
    return entries_;
  }

 private:
  std::unordered_map<std::string, Value, StringHash, std::equal_to<>> entries_;
};

}  // namespace engine
