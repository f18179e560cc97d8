/*
 * Turns the shop, weapon choice and picture settings of a JSON document into an EconomyData that
 * starts from its defaults. Both entry points parse their input and hand the result to one reader,
 * which overwrites the defaults section by section. A fault in one section does not stop the later
 * ones from being read, but JsonReader keeps the first fault, and a recorded fault discards the
 * whole result.
 */
#include "game/data/EconomyData.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "game/data/JsonFile.h"

namespace game {

namespace {

using nlohmann::json;

// Held as 64 bits to match the bounds JsonReader takes; as an upper limit it keeps the narrowing
// to int32_t lossless.
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

Loaded<EconomyData> readEconomyData(const Loaded<json>& file, const std::string& source) {
  if (!file.ok()) return Loaded<EconomyData>::failed(file.error);
  const json& doc = file.data;
  JsonReader r{source, {}};
  EconomyData d;
  if (const json* shop = r.member(doc, "", "currencyShop")) {
    r.integer(*shop, "/currencyShop", "packLabels", 1, EconomyData::kMaxPacks, d.packLabels);
    r.integers(*shop, "/currencyShop", "coinPacks", 0, 16, true, EconomyData::kMaxPacks, d.coinPacks);
    r.integers(*shop, "/currencyShop", "gemPacks", 1, kInt32Max, false, EconomyData::kMaxPacks, d.gemPacks);
    r.integers(*shop, "/currencyShop", "prices", 0, kInt32Max, false, EconomyData::kMaxPacks, d.prices);
  }
  if (const json* choice = r.member(doc, "", "weaponChoice"))
    r.integers(*choice, "/weaponChoice", "ids", 0, 12, true, EconomyData::kMaxChoices, d.weaponChoiceIds);
  if (const json* pics = r.member(doc, "", "pictures")) {
    EconomyData::Pictures& p = d.pictures;
    const std::pair<const char*, std::string*> keys[] = {
        {"coin", &p.coin},  {"gem", &p.gem},           {"close", &p.close},    {"selected", &p.selected},
        {"shop", &p.shop},  {"upgrades", &p.upgrades}, {"weapons", &p.weapons}};
    for (const auto& [key, field] : keys)
      if (!r.text(*pics, "/pictures", key, *field, "a picture name")) break;
  }
  // An empty `ids` array passes integers(), which limits only the greatest length, so the least
  // length is checked here.
  if (r.error.empty() && d.weaponChoiceIds.empty()) r.fail("/weaponChoice/ids", "needs at least one entry");
  if (!r.error.empty()) return Loaded<EconomyData>::failed(r.error);
  return Loaded<EconomyData>::of(std::move(d));
}

}  // namespace

Loaded<EconomyData> parseEconomyData(std::string_view text, const std::string& source) {
  return readEconomyData(parseJson(text, source), source);
}

Loaded<EconomyData> loadEconomyData(const std::filesystem::path& file) {
  return readEconomyData(readJsonFile(file), file.string());
}

}  // namespace game
