/*
 * Filters SDL events into input actions, appending zero, one or two per event to the caller's
 * list. Pointer events pass through an ownership state: a press claims the pointer for mouse or
 * finger, and the other device's presses and moves are dropped until it is released or reset()
 * runs. Mouse and touch positions are converted with the sizes from setSizes(), which therefore
 * has to be called again when the window changes.
 */
#include "app/PointerFilter.h"

#include <cctype>

#include "engine/input/Input.h"

namespace app {

using Kind = InputAction::Kind;

namespace {

InputAction act(Kind kind, int button = 0, engine::Vec2 position = {}) {
  InputAction a;
  a.kind = kind;
  a.button = button;
  a.position = position;
  return a;
}

}  // namespace

void PointerFilter::setSizes(int windowW, int windowH, int pixelW, int pixelH) {
  // A size of zero or less keeps the previous values, because fromWindow() divides by the window
  // size.
  if (windowW <= 0 || windowH <= 0 || pixelW <= 0 || pixelH <= 0) return;
  windowW_ = static_cast<float>(windowW);
  windowH_ = static_cast<float>(windowH);
  pixelW_ = static_cast<float>(pixelW);
  pixelH_ = static_cast<float>(pixelH);
}

// finger_ may keep its old id, since it is compared only while a finger owns the pointer. A button
// or finger still down at this moment yields no PointerUp later, because its release no longer
// finds an owner.
void PointerFilter::reset() {
  owner_ = Owner::None;
  buttons_ = 0;
}

// Scales to pixels and flips y. With a 540x960 window and 1080x1920 pixels, the mouse at (270,
// 240) becomes (540, 1920 - 480) = (540, 1440).
engine::Vec2 PointerFilter::fromWindow(float x, float y) const {
  return {x * pixelW_ / windowW_, pixelH_ - y * pixelH_ / windowH_};
}

// SDL gives finger positions as fractions from 0 to 1 measured from the top left, so the window
// size plays no part: (0.5, 0.25) on 1080x1920 pixels becomes (540, 1440).
engine::Vec2 PointerFilter::fromTouch(float x, float y) const { return {x * pixelW_, (1 - y) * pixelH_}; }

void PointerFilter::translate(const SDL_Event& e, std::vector<InputAction>& out) {
  // Other buttons give -1, which must be refused before it is used as a shift count.
  auto buttonIndex = [](Uint8 b) { return b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : b == SDL_BUTTON_LEFT ? 0 : -1; };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN: {
      int b = buttonIndex(e.button.button);
      // Further buttons may join while the mouse is the owner, but a press of a button already
      // held is dropped, so downs and ups stay paired.
      if (e.button.which == SDL_TOUCH_MOUSEID || owner_ == Owner::Finger || b < 0 || (buttons_ & (1u << b))) return;
      owner_ = Owner::Mouse;
      buttons_ |= 1u << b;
      out.push_back(act(Kind::PointerDown, b, fromWindow(e.button.x, e.button.y)));
      return;
    }
    case SDL_MOUSEBUTTONUP: {
      int b = buttonIndex(e.button.button);
      if (e.button.which == SDL_TOUCH_MOUSEID || owner_ != Owner::Mouse || b < 0 || !(buttons_ & (1u << b))) return;
      buttons_ &= ~(1u << b);
      // The mouse keeps the pointer until its last button lifts: with left and right held,
      // buttons_ is 3, and releasing left makes it 2, so a finger is still shut out.
      if (buttons_ == 0) owner_ = Owner::None;
      out.push_back(act(Kind::PointerUp, b, fromWindow(e.button.x, e.button.y)));
      return;
    }
    case SDL_MOUSEMOTION:
      // Moves pass with no button held as well, which gives hovering.
      if (e.motion.which == SDL_TOUCH_MOUSEID || owner_ == Owner::Finger) return;
      out.push_back(act(Kind::PointerMove, 0, fromWindow(e.motion.x, e.motion.y)));
      return;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      // SDL reports flipped scrolling with its sign reversed; this turns it back so that one
      // direction means the same on either setting.
      float k = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      InputAction a = act(Kind::Wheel);
      a.wheel = {e.wheel.preciseX * k, e.wheel.preciseY * k};
      out.push_back(a);
      return;
    }
    case SDL_FINGERDOWN:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || owner_ != Owner::None) return;
      owner_ = Owner::Finger;
      finger_ = e.tfinger.fingerId;
      out.push_back(act(Kind::PointerDown, 0, fromTouch(e.tfinger.x, e.tfinger.y)));
      return;
    case SDL_FINGERMOTION:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || owner_ != Owner::Finger || e.tfinger.fingerId != finger_) return;
      out.push_back(act(Kind::PointerMove, 0, fromTouch(e.tfinger.x, e.tfinger.y)));
      return;
    case SDL_FINGERUP:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || owner_ != Owner::Finger || e.tfinger.fingerId != finger_) return;
      owner_ = Owner::None;
      out.push_back(act(Kind::PointerUp, 0, fromTouch(e.tfinger.x, e.tfinger.y)));
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat is dropped, so holding Esc or M toggles once.
      if (e.key.repeat) return;
      bool down = e.type == SDL_KEYDOWN;
      std::string name = engine::Input::normalizeKey(SDL_GetKeyName(e.key.keysym.sym));
      if (engine::Input::isKnownKey(name)) {
        InputAction a = act(down ? Kind::KeyDown : Kind::KeyUp);
        a.key = name;
        out.push_back(a);
      }
      // These come in addition to the key action above, so one press can yield two actions.
      if (down && e.key.keysym.sym == SDLK_ESCAPE) out.push_back(act(Kind::TogglePause));
      if (down && e.key.keysym.sym == SDLK_m) out.push_back(act(Kind::ToggleMute));
      return;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        // Ownership is cleared before the action goes out, so the next press starts afresh even if
        // the release was never delivered.
        reset();
        out.push_back(act(Kind::FocusLost));
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
        out.push_back(act(Kind::FocusGained));
      } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        out.push_back(act(Kind::Resized));
      } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
        out.push_back(act(Kind::Exposed));
      }
      return;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      out.push_back(act(Kind::Exposed));
      return;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      reset();
      out.push_back(act(Kind::Background));
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      out.push_back(act(Kind::Foreground));
      return;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      out.push_back(act(Kind::Quit));
      return;
    default:
      return;
  }
}

}  // namespace app
