/*
 * Feeds hand-made SDL events to a PointerFilter and checks which InputActions come out, in what
 * order and, where it matters, with which position, key or wheel amount. The filter remembers
 * between events who holds the pointer, so the order of the events in a chain is what each test is
 * about. Filtered joins a filter to the list it fills, and a new one starts with nothing held. The
 * event helpers fill in the few fields the tests need and leave the rest zero.
 */
#include "app/PointerFilter.h"

#include <gtest/gtest.h>

using app::InputAction;
using app::PointerFilter;
using Kind = InputAction::Kind;

namespace {

// Motion and button events are different members of SDL's event union, so the type decides which
// one is filled; `button` is ignored for a motion. The default `which` is an ordinary mouse, while
// SDL_TOUCH_MOUSEID marks an event SDL made from a touch.
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// Unlike the mouse helper, x and y are fractions of the window from 0 to 1. The default touch
// device is a real one; SDL_MOUSE_TOUCHID marks a touch SDL made from the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// `repeat` marks the further presses sent while a key is held down.
SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

struct Filtered {
  PointerFilter filter;
  std::vector<InputAction> out;
  Filtered() { filter.setSizes(540, 960, 1080, 1920); }  // a high-DPI window: 2 pixels a point
  // Returns itself so that events can be chained. An event may add no action, one or several, and
  // `out` keeps growing until a test clears it.
  Filtered& operator<<(const SDL_Event& e) {
    filter.translate(e, out);
    return *this;
  }
  std::vector<Kind> kinds() const {
    std::vector<Kind> k;
    for (const auto& a : out) k.push_back(a.kind);
    return k;
  }
};

}  // namespace

TEST(PointerFilter, MouseBecomesPixelsFromTheBottomLeft) {
  Filtered f;
  f << mouse(SDL_MOUSEBUTTONDOWN, 100, 200) << mouse(SDL_MOUSEMOTION, 110, 210) << mouse(SDL_MOUSEBUTTONUP, 110, 210);
  ASSERT_EQ(f.kinds(), (std::vector<Kind>{Kind::PointerDown, Kind::PointerMove, Kind::PointerUp}));
  // At two pixels a point (100, 200) becomes (200, 400), and y is then counted from the bottom:
  // 1920 - 400 = 1520.
  EXPECT_EQ(f.out[0].position, engine::Vec2(200, 1920 - 400));
  EXPECT_EQ(f.out[2].position, engine::Vec2(220, 1920 - 420));
}

TEST(PointerFilter, ATouchIsOnePointerAndItsSynthesisedCopiesAreDropped) {
  Filtered f;
  // Each finger event is followed by the mouse event SDL would derive from it. For the press, 0.25
  // x 540 = 135 and 0.5 x 960 = 480 points.
  f << finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f) << mouse(SDL_MOUSEBUTTONDOWN, 135, 480, SDL_TOUCH_MOUSEID)
    << finger(SDL_FINGERMOTION, 7, 0.3f, 0.5f) << mouse(SDL_MOUSEMOTION, 160, 480, SDL_TOUCH_MOUSEID)
    << finger(SDL_FINGERUP, 7, 0.3f, 0.5f) << mouse(SDL_MOUSEBUTTONUP, 160, 480, SDL_TOUCH_MOUSEID);
  ASSERT_EQ(f.kinds(), (std::vector<Kind>{Kind::PointerDown, Kind::PointerMove, Kind::PointerUp}));
  // 0.25 x 1080 = 270 and 0.5 x 1920 = 960. Half the height is the same from the top and from the
  // bottom, so the flip does not show here.
  EXPECT_EQ(f.out[0].position, engine::Vec2(270, 960));
  EXPECT_EQ(f.out[0].button, 0);

  // Touches made from the mouse are dropped too: the mouse press alone counts.
  Filtered g;
  g << mouse(SDL_MOUSEBUTTONDOWN, 10, 10) << finger(SDL_FINGERDOWN, 0, 0.1f, 0.1f, SDL_MOUSE_TOUCHID)
    << mouse(SDL_MOUSEBUTTONUP, 10, 10) << finger(SDL_FINGERUP, 0, 0.1f, 0.1f, SDL_MOUSE_TOUCHID);
  EXPECT_EQ(g.kinds(), (std::vector<Kind>{Kind::PointerDown, Kind::PointerUp}));
}

TEST(PointerFilter, ASecondFingerOrTheMouseDuringADragIsIgnored) {
  Filtered f;
  // Nine events, three actions: finger 1 has the pointer from its press to its lift. The lift of
  // finger 2 does not end that drag, and the last mouse release is dropped because its press was
  // never accepted.
  f << finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f) << finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f)
    << finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f) << mouse(SDL_MOUSEBUTTONDOWN, 5, 5) << mouse(SDL_MOUSEMOTION, 6, 6)
    << finger(SDL_FINGERMOTION, 1, 0.6f, 0.5f) << finger(SDL_FINGERUP, 2, 0.2f, 0.2f) << finger(SDL_FINGERUP, 1, 0.6f, 0.5f)
    << mouse(SDL_MOUSEBUTTONUP, 6, 6);
  EXPECT_EQ(f.kinds(), (std::vector<Kind>{Kind::PointerDown, Kind::PointerMove, Kind::PointerUp}));
  // Once lifted, the next finger may press.
  f.out.clear();
  // Finger 2 was ignored during the drag, and that must not be held against its next press.
  f << finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f);
  EXPECT_EQ(f.kinds(), (std::vector<Kind>{Kind::PointerDown}));
}

TEST(PointerFilter, KeysFocusAndQuit) {
  Filtered f;
  // Six events and six actions, but not one for one: the repeated "a" and F13 give nothing, while
  // Escape and M each give a KeyDown followed by their own toggle.
  f << key(SDL_KEYDOWN, SDLK_a) << key(SDL_KEYDOWN, SDLK_a, true) << key(SDL_KEYUP, SDLK_a) << key(SDL_KEYDOWN, SDLK_ESCAPE)
    << key(SDL_KEYDOWN, SDLK_m) << key(SDL_KEYDOWN, SDLK_F13);
  ASSERT_EQ(f.kinds(), (std::vector<Kind>{Kind::KeyDown, Kind::KeyUp, Kind::KeyDown, Kind::TogglePause, Kind::KeyDown,
                                          Kind::ToggleMute}));
  EXPECT_EQ(f.out[0].key, "a");
  EXPECT_EQ(f.out[2].key, "escape");

  Filtered g;
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  g << mouse(SDL_MOUSEBUTTONDOWN, 5, 5) << focus << mouse(SDL_MOUSEBUTTONUP, 5, 5) << quit;
  // The press is forgotten with the focus, so its late release is not a second one.
  EXPECT_EQ(g.kinds(), (std::vector<Kind>{Kind::PointerDown, Kind::FocusLost, Kind::Quit}));
  EXPECT_FALSE(g.filter.pointerHeld());
}

namespace {

// SDL sends all window changes under one type; this second code tells focus, size and minimising
// apart.
SDL_Event windowEvent(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  return e;
}

// Only the precise fields are filled, so the amounts the filter reports must come from them and
// not from the whole-number x and y, which stay 0.
SDL_Event wheel(float x, float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.preciseX = x;
  e.wheel.preciseY = y;
  e.wheel.direction = direction;
  return e;
}

}  // namespace

TEST(PointerFilter, RowsOfMixedInput) {
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    std::vector<Kind> kinds;
    // Whether something still holds the pointer after the last event, which the list of kinds
    // alone cannot show.
    bool heldAfter;
  } cases[] = {
      {"a finger while the mouse owns the pointer is ignored",
       {mouse(SDL_MOUSEBUTTONDOWN, 5, 5), finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), finger(SDL_FINGERMOTION, 3, 0.6f, 0.5f),
        finger(SDL_FINGERUP, 3, 0.6f, 0.5f), mouse(SDL_MOUSEBUTTONUP, 5, 5)},
       {Kind::PointerDown, Kind::PointerUp},
       false},
      {"a second button mid-drag is its own press; the pointer stays held until both lift",
       {mouse(SDL_MOUSEBUTTONDOWN, 5, 5), mouse(SDL_MOUSEMOTION, 9, 9),
        mouse(SDL_MOUSEBUTTONDOWN, 9, 9, 0, SDL_BUTTON_RIGHT), mouse(SDL_MOUSEBUTTONUP, 9, 9),
        mouse(SDL_MOUSEMOTION, 12, 12)},
       {Kind::PointerDown, Kind::PointerMove, Kind::PointerDown, Kind::PointerUp, Kind::PointerMove},
       true},
      {"a press of a button already down is not a second press",
       {mouse(SDL_MOUSEBUTTONDOWN, 5, 5), mouse(SDL_MOUSEBUTTONDOWN, 5, 5), mouse(SDL_MOUSEBUTTONUP, 5, 5),
        mouse(SDL_MOUSEBUTTONUP, 5, 5)},
       {Kind::PointerDown, Kind::PointerUp},
       false},
      {"focus lost in a finger drag forgets the finger: its late moves and lift are dropped",
       {finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), finger(SDL_FINGERMOTION, 1, 0.6f, 0.5f),
        windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), finger(SDL_FINGERMOTION, 1, 0.7f, 0.5f),
        finger(SDL_FINGERUP, 1, 0.7f, 0.5f), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
       {Kind::PointerDown, Kind::PointerMove, Kind::FocusLost, Kind::FocusGained},
       false},
      {"minimise and restore are focus lost and gained, and let go of the mouse",
       {mouse(SDL_MOUSEBUTTONDOWN, 5, 5), windowEvent(SDL_WINDOWEVENT_MINIMIZED), mouse(SDL_MOUSEBUTTONUP, 5, 5),
        windowEvent(SDL_WINDOWEVENT_RESTORED), mouse(SDL_MOUSEBUTTONDOWN, 6, 6)},
       {Kind::PointerDown, Kind::FocusLost, Kind::FocusGained, Kind::PointerDown},
       true},
      {"the wheel passes during a finger drag",
       {finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), wheel(0, 2), finger(SDL_FINGERUP, 1, 0.5f, 0.5f)},
       {Kind::PointerDown, Kind::Wheel, Kind::PointerUp},
       false},
      {"a resize is passed on and changes no ownership",
       {mouse(SDL_MOUSEBUTTONDOWN, 5, 5), windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), mouse(SDL_MOUSEMOTION, 6, 6)},
       {Kind::PointerDown, Kind::Resized, Kind::PointerMove},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new filter for each row: three of the rows end with the pointer held, which would
    // otherwise carry over into the next one.
    Filtered f;
    for (const SDL_Event& e : c.events) f << e;
    EXPECT_EQ(f.kinds(), c.kinds);
    // In the second-button row the left button lifts while the right is still down, so the later
    // move is reported and the pointer counts as held.
    EXPECT_EQ(f.filter.pointerHeld(), c.heldAfter);
  }

  // The wheel's direction: a flipped wheel reports the other way, in the units SDL gives.
  Filtered g;
  // Flipping negates both axes, so (1.5, -2) comes out as (-1.5, 2), and the fraction is kept.
  g << wheel(1.5f, -2) << wheel(1.5f, -2, SDL_MOUSEWHEEL_FLIPPED);
  ASSERT_EQ(g.out.size(), 2u);
  EXPECT_EQ(g.out[0].wheel, engine::Vec2(1.5f, -2));
  EXPECT_EQ(g.out[1].wheel, engine::Vec2(-1.5f, 2));
  Filtered t;
  SDL_Event fromTouch = wheel(0, 1);
  // A wheel event made from a touch is dropped like the other synthesised copies, whereas a real
  // wheel passes even during a finger drag.
  fromTouch.wheel.which = SDL_TOUCH_MOUSEID;
  t << fromTouch;
  EXPECT_TRUE(t.out.empty());
}
