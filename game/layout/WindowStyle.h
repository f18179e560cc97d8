#pragma once
// The one window style of the board screen, for every window and panel (the run's panels too):
// an opaque frame of one size at one place, a title and a line saying what the window is, the
// close button in its top-right corner, and a dimmed backdrop over the whole screen that takes every
// tap outside the frame. The window carries a ModalWindow, so only one is open at a time.
//
//   <name>            the window: shown and hidden, holds the content (coordinates from its
//                     bottom-left corner, kWindowSize)
//   <name>/backdrop   the dim over the screen below the wallet and level band, and
//   <name>/backdropAbove the dim over the screen above it (the run): between them every tap outside
//                     the frame lands on the backdrop, and the band stays readable
//   <name>/Frame      the opaque frame
//   <name>/<title>    the title ("Title" unless the window names it after a field)
//   <name>/Line       the line under the title
//   <name>/<close>    the close button ("close" unless named otherwise)
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class ModalWindow;

namespace layout {

// One size and place for every window: over the board and its toolbar, leaving the wallet and the
// level in view above it (the band from 956 up), so a purchase is seen paid.
inline constexpr engine::Vec2 kWindowSize{1000, 920};
inline constexpr engine::Vec2 kWindowCentre{540, 488};
// The content lies below the line.
inline constexpr float kContentTop = 700;
// The wallet and level band at the top of the board screen, in canvas units from the bottom.
inline constexpr float kBandBottom = 956, kBandHeight = 100;
// The top of the board screen (the lower 55 % of the 1920-high canvas).
inline constexpr float kBoardScreenTop = 1056;
// Font sizes on the 1080-wide canvas; nothing on the board screen is smaller than kSmallestText.
inline constexpr float kTitleSize = 64, kLineSize = 40, kSmallestText = 28;

struct WindowDef {
  std::string name;
  std::string title = {};
  std::string line = {};
  std::string closePicture = {};
  std::string titleName = "Title";
  std::string closeName = "close";
  // The window's centre relative to its parent's centre. The default suits a parent that covers the
  // board screen (the board, the economy); one that covers the whole canvas passes its own.
  engine::Vec2 offset{0, kWindowCentre.y - kBoardScreenTop / 2};
};

struct WindowParts {
  engine::GameObject* root = nullptr;
  engine::Text* title = nullptr;
  engine::Text* line = nullptr;
  engine::Button* close = nullptr;
  ModalWindow* modal = nullptr;
};

// Builds the window hidden, under `parent`. `onClose` runs on the close button (hiding the window
// when empty).
WindowParts buildWindow(engine::GameObject& parent, const WindowDef& def, std::function<void()> onClose = {});

}  // namespace layout
}  // namespace game
