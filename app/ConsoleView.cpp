/*
 * Connects the debug console to SDL input and draws it. feedConsole gets events first and tells
 * the caller whether the console used them; drawConsole paints the console's current state and
 * changes nothing in it. Opening and closing go through setOpen, which keeps SDL's text input in
 * step with the console.
 */
#include "app/ConsoleView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Painter.h"
#include "game/layout/Palette.h"

namespace app {

namespace {

void setOpen(engine::DebugConsole& console, bool open) {
  console.setOpen(open);
  if (open)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

}  // namespace

bool feedConsole(const SDL_Event& e, engine::DebugConsole& console) {
  if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_BACKQUOTE) {
    // A held key repeats, which would flip the console open and shut; the repeats are still
    // consumed.
    if (!e.key.repeat) setOpen(console, !console.isOpen());
    return true;
  }
  if (!console.isOpen()) return false;
  switch (e.type) {
    case SDL_TEXTINPUT: {
      std::string typed = e.text.text;
      // The key that opens the console can also arrive as text, so its character is dropped from
      // what is typed.
      typed.erase(std::remove(typed.begin(), typed.end(), '`'), typed.end());
      console.type(typed);
      return true;
    }
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
        // A command that ran and said nothing opened something to look at: the band steps aside.
        engine::DebugConsole::Answer a = console.submit();
        if (a.ran && a.text.empty()) setOpen(console, false);
      }
      if (e.key.keysym.sym == SDLK_BACKSPACE) console.erase();
      if (e.key.keysym.sym == SDLK_ESCAPE) setOpen(console, false);
      return true;
    case SDL_KEYUP:
    case SDL_TEXTEDITING:
      return true;
    // Mouse, touch and window events still reach the game while the console is open.
    default:
      return false;
  }
}

void drawConsole(engine::Renderer& r, const engine::DebugConsole& console, int width, int height) {
  if (!console.isOpen()) return;
  const float scale = std::min(width / 1080.f, height / 1920.f);
  const float lineH = 46 * scale, pad = 24 * scale;
  constexpr size_t kLines = 8;
  // Eight lines of output and one for input: at 1080 x 1920 the band is 48 + 46 * 9 = 462 pixels
  // high.
  const float bandH = pad * 2 + lineH * (kLines + 1);
  engine::Painter painter(r.sdl());
  painter.fillRect({0, 0, float(width), bandH}, game::palette::kDark);
  painter.fillRect({0, bandH - 4 * scale, float(width), 4 * scale}, game::palette::kButton);
  auto line = [&](const std::string& text, float y, engine::Color c) {
    if (const auto* l = r.text().get(text, int(36 * scale), c, false, 0, engine::Text::HAlign::Left))
      painter.drawTexture(l->texture, {std::round(pad), std::round(y), float(l->width), float(l->height)},
                          engine::Color::white());
  };
  const auto& out = console.output();
  if (out.empty()) line("Type a command and Enter; help lists them, Esc closes", pad, game::palette::kMutedText);
  // Shows the newest lines: with 11 in the output, drawing starts at index 3.
  size_t first = out.size() > kLines ? out.size() - kLines : 0;
  float y = pad;
  for (size_t i = first; i < out.size(); ++i, y += lineH) line(out[i], y, game::palette::kMutedText);
  line("> " + console.input() + "_", pad + lineH * kLines, game::palette::kText);
}

}  // namespace app
