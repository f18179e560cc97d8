/*
 * Turns a JSON document of economy settings into EconomyData or an error text. Both entry points,
 * one for text in memory and one for a path, parse through JsonFile and hand the outcome to
 * readEconomyData, which visits the shop, weapon choice and picture sections with one Reader. The
 * Reader's helpers write their output only after a value has passed its checks. Section results
 * are not tested one by one; the reader's shared error field decides at the end whether data is
 * returned.
 */
#include "game/economy/EconomyData.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "game/board/JsonFile.h"

namespace game {

namespace {

using nlohmann::json;

struct Reader : JsonReader {
  bool integer(const json& v, const std::string& where, int64_t lo, int64_t hi, int32_t& out) {
    // The test is on the stored JSON type, so 3.0 is refused although its value is whole.
    if (!v.is_number_integer())
      return fail(where, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    // An unsigned value above INT64_MAX is held there, so 18446744073709551615 is reported as too
    // large rather than as -1.
    int64_t n = v.is_number_unsigned() ? static_cast<int64_t>(std::min<uint64_t>(v.get<uint64_t>(), INT64_MAX))
                                       : v.get<int64_t>();
    if (n < lo || n > hi)
      return fail(where, std::to_string(n) + " is outside " + std::to_string(lo) + " to " + std::to_string(hi));
    // The narrowing keeps the value because the ranges passed in all lie within int32_t.
    out = static_cast<int32_t>(n);
    return true;
  }
  bool integers(const json& obj, const std::string& where, const char* key, int64_t lo, int64_t hi,
                bool distinct, std::vector<int32_t>& out) {
    const json* v = member(obj, where, key);
    std::string path = where + "/" + key;
    if (!v) return false;
    if (!v->is_array()) return fail(path, "expected an array of whole numbers");
    // Collected apart from out, so a bad entry halfway leaves the caller's list as it was. An
    // empty array passes.
    std::vector<int32_t> values;
    for (size_t i = 0; i < v->size(); ++i) {
      int32_t n = 0;
      if (!integer((*v)[i], path + "/" + std::to_string(i), lo, hi, n)) return false;
      // With distinct set, [3, 5, 3] fails at index 2, the later of the two equal entries.
      for (int32_t seen : values)
        if (distinct && seen == n) return fail(path + "/" + std::to_string(i), std::to_string(n) + " appears twice");
      values.push_back(n);
    }
    out = std::move(values);
    return true;
  }
  bool text(const json& obj, const std::string& where, const char* key, std::string& out) {
    const json* v = member(obj, where, key);
    if (!v) return false;
    if (!v->is_string() || v->get<std::string>().empty())
      return fail(where + "/" + key, "expected a picture name");
    out = v->get<std::string>();
    return true;
  }
};

constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

EconomyDataResult readEconomyData(const JsonFile& file, const std::string& source) {
  EconomyDataResult result;
  if (!file.ok()) {
    result.error = file.error;
    return result;
  }
  const json& doc = file.doc;
  Reader r{{source, {}}};
  EconomyData d;
  if (const json* shop = r.member(doc, "", "currencyShop")) {
    if (const json* n = r.member(*shop, "/currencyShop", "packLabels"))
      r.integer(*n, "/currencyShop/packLabels", 1, 16, d.packLabels);
    r.integers(*shop, "/currencyShop", "coinPacks", 0, 16, true, d.coinPacks);
    r.integers(*shop, "/currencyShop", "gemPacks", 1, kInt32Max, false, d.gemPacks);
    r.integers(*shop, "/currencyShop", "prices", 0, kInt32Max, false, d.prices);
  }
  if (const json* choice = r.member(doc, "", "weaponChoice"))
    r.integers(*choice, "/weaponChoice", "ids", 0, 12, true, d.weaponChoiceIds);
  if (const json* pics = r.member(doc, "", "pictures")) {
    EconomyData::Pictures& p = d.pictures;
    const char* where = "/pictures";
    // The && chain stops at the first picture that cannot be read.
    r.text(*pics, where, "coin", p.coin) && r.text(*pics, where, "gem", p.gem) &&
        r.text(*pics, where, "close", p.close) &&
        r.text(*pics, where, "selected", p.selected) && r.text(*pics, where, "shop", p.shop) &&
        r.text(*pics, where, "upgrades", p.upgrades) && r.text(*pics, where, "weapons", p.weapons);
  }
  // Checked only when nothing else failed, so an earlier, more exact error is not followed by this
  // one.
  if (r.error.empty() && d.weaponChoiceIds.empty()) r.fail("/weaponChoice/ids", "needs at least one entry");
  if (!r.error.empty()) {
    result.error = r.error;
    return result;
  }
  result.data = std::move(d);
  return result;
}

}  // namespace

EconomyDataResult parseEconomyData(std::string_view text, const std::string& source) {
  return readEconomyData(JsonFile::parse(text, source), source);
}

EconomyDataResult loadEconomyData(const std::filesystem::path& file) {
  return readEconomyData(JsonFile::read(file), file.string());
}

}  // namespace game
