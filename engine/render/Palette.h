#pragma once
// The game's colours, so every screen agrees on one look: a warm dusk sky above, a deep teal board
// below, cream text, gold for money and highlights.
#include <cstdint>

#include "engine/ui/Color.h"

namespace engine {

constexpr Color hexColor(uint32_t rgb, float alpha = 1) {
  return {((rgb >> 16) & 0xff) / 255.f, ((rgb >> 8) & 0xff) / 255.f, (rgb & 0xff) / 255.f, alpha};
}

constexpr Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

constexpr Color shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

namespace palette {
inline constexpr Color kLetterbox = hexColor(0x10151c);
inline constexpr Color kSkyTop = hexColor(0x2c3e63);
inline constexpr Color kSkyBottom = hexColor(0xe89a6a);
inline constexpr Color kBoardTop = hexColor(0x1f4e5a);
inline constexpr Color kBoardBottom = hexColor(0x15323d);
inline constexpr Color kPanel = hexColor(0x24424f);
inline constexpr Color kPanelLight = hexColor(0x3b6473);
inline constexpr Color kSlot = hexColor(0x2f5866);
inline constexpr Color kText = hexColor(0xfdf4e3);
inline constexpr Color kTextDim = hexColor(0xb9c7c9);
inline constexpr Color kTextDark = hexColor(0x1b2730);
inline constexpr Color kGold = hexColor(0xf6c445);
inline constexpr Color kGem = hexColor(0x63d3e8);
inline constexpr Color kGreen = hexColor(0x6cc070);
inline constexpr Color kRed = hexColor(0xe0524a);
inline constexpr Color kBlue = hexColor(0x4a9fe0);
inline constexpr Color kGround = hexColor(0x8a8f7a);
inline constexpr Color kGroundAlt = hexColor(0x7b806c);
inline constexpr Color kShadow{0, 0, 0, 0.35f};
inline constexpr Color kHighlight = hexColor(0xffe27a);
// The picture drawn where a picture file is missing.
inline constexpr Color kPlaceholder = hexColor(0xd04fd0);
}  // namespace palette

}  // namespace engine
