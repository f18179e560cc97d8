#pragma once
// The game's colours, in one place for every screen and the window: a deep teal screen, dark
// slate panels and slots, gold for buttons and money, cream text, a dusk sky above the road.
#include "engine/render/Backdrop.h"
#include "engine/ui/Color.h"

namespace game::palette {

using engine::Color;
using engine::hexColor;

// The screen
inline constexpr Color kLetterbox = hexColor(0x10151c);
inline constexpr Color kScreen = hexColor(0x15323d);
inline constexpr Color kSkyTop = hexColor(0x2c3e63);
inline constexpr Color kSkyBottom = hexColor(0xe89a6a);
inline constexpr engine::Backdrop kBackdrop{kLetterbox, kScreen, kSkyTop, kSkyBottom};

// Windows, panels and their controls
inline constexpr Color kPanel{0.13f, 0.15f, 0.2f, 0.97f};
inline constexpr Color kFrame{0.16f, 0.19f, 0.27f, 1};
inline constexpr Color kEntry{0.22f, 0.25f, 0.32f, 1};
inline constexpr Color kButton{0.96f, 0.72f, 0.18f, 1};
inline constexpr Color kSell{0.72f, 0.2f, 0.16f, 1};  // white reads on it at 5.9 : 1
inline constexpr Color kDark{0.05f, 0.05f, 0.08f, 0.85f};  // wells: the progress bar, the list
inline constexpr Color kFill{0.36f, 0.82f, 0.3f, 1};       // progress, the chosen mark
inline constexpr Color kDim{0.02f, 0.03f, 0.06f, 0.7f};    // over the screen behind an open window
inline constexpr Color kPauseDim{0, 0, 0, 0.55f};          // over the whole window while it is away
inline constexpr Color kLevelDisc{0.98f, 0.78f, 0.25f, 1};

// The board
inline constexpr Color kSlot{0.2f, 0.23f, 0.3f, 1};
inline constexpr Color kLock{0.1f, 0.11f, 0.14f, 1};
inline constexpr Color kItem{0.93f, 0.9f, 0.82f, 1};
inline constexpr Color kHighlight{1, 0.84f, 0.3f, 1};  // the ring round a piece that would merge

// Text
inline constexpr Color kInk = Color::white();
inline constexpr Color kDarkInk{0.16f, 0.11f, 0.04f, 1};  // on gold
inline constexpr Color kText = hexColor(0xfdf4e3);        // the window's own labels
inline constexpr Color kTextDim = hexColor(0xb9c7c9);     // a window's line and captions
inline constexpr Color kMutedText{0.72f, 0.76f, 0.86f, 1};  // names beside their values, past lines

}  // namespace game::palette
