/*
 * Collects key, mouse, touch and wheel events as they arrive and turns them into a state that
 * stays fixed for a frame. The feeding calls check their arguments and append to pending_;
 * beginFrame clears the last frame's edges, runs the queue through apply and then eases the axes
 * towards the keys held. The getters read what beginFrame left, so an event shows only from the
 * next beginFrame on. Events that would hide an earlier edge stay in pending_ for a later frame,
 * in the order fed.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::array<std::string_view, 15> kNamedKeys = {
    "space",     "left shift", "right shift", "escape",   "return",    "tab",      "backspace", "up",      "down",
    "left",      "right",      "left ctrl",   "right ctrl", "left alt", "right alt"};

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool ended(Input::TouchPhase p) { return p == Input::TouchPhase::Ended || p == Input::TouchPhase::Canceled; }

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts keep tolower defined for bytes above 127, which are negative where char is
           // signed.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

Input::Input(Scene& /*scene*/) {}

std::string Input::normalizeKey(std::string_view name) {
  std::string k(name);
  for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return k;
}

bool Input::isKnownKey(std::string_view name) {
  std::string k = normalizeKey(name);
  // Letters and digits need no table entry: a single alphanumeric character is a key by itself.
  if (k.size() == 1 && (std::isalnum(static_cast<unsigned char>(k[0])) != 0)) return true;
  return std::find(kNamedKeys.begin(), kNamedKeys.end(), k) != kNamedKeys.end();
}

bool Input::checkKey(std::string_view name, std::string& key) const {
  key = normalizeKey(name);
  if (isKnownKey(key)) return true;
  // The message appears once per name, because warned_ keeps those already reported; key is filled
  // in even when the name is unknown.
  if (warned_.insert("key " + key).second) log().warning("input: unknown key name \"" + std::string(name) + "\"");
  return false;
}

// ---- feeding ---------------------------------------------------------------------------------

void Input::keyDown(std::string_view name) {
  std::string key;
  if (checkKey(name, key)) pending_.push_back({Event::Kind::KeyDown, key});
}

void Input::keyUp(std::string_view name) {
  std::string key;
  if (checkKey(name, key)) pending_.push_back({Event::Kind::KeyUp, key});
}

void Input::pointerDown(int button, Vec2 position) {
  // apply and releaseAll index the button arrays with this id unchecked, so a bad one must be
  // stopped here.
  if (button < 0 || button >= kButtonCount || !finite(position)) {
    log().warning("input: pointer press ignored (button " + std::to_string(button) + " or its position is invalid)");
    return;
  }
  pending_.push_back({Event::Kind::PointerDown, {}, button, position});
}

void Input::pointerMove(Vec2 position) {
  if (!finite(position)) {
    log().warning("input: pointer move to a position that is not a number ignored");
    return;
  }
  pending_.push_back({Event::Kind::PointerMove, {}, 0, position});
}

void Input::pointerUp(int button, Vec2 position) {
  if (button < 0 || button >= kButtonCount || !finite(position)) {
    log().warning("input: pointer release ignored (button " + std::to_string(button) + " or its position is invalid)");
    return;
  }
  pending_.push_back({Event::Kind::PointerUp, {}, button, position});
}

namespace {
bool touchArgsValid(int fingerId, Vec2 position) {
  if (fingerId >= 0 && finite(position)) return true;
  log().warning("input: touch of finger " + std::to_string(fingerId) + " ignored (negative id or invalid position)");
  return false;
}
}  // namespace

void Input::touchBegin(int fingerId, Vec2 position) {
  if (touchArgsValid(fingerId, position)) pending_.push_back({Event::Kind::TouchBegin, {}, fingerId, position});
}
void Input::touchMove(int fingerId, Vec2 position) {
  if (touchArgsValid(fingerId, position)) pending_.push_back({Event::Kind::TouchMove, {}, fingerId, position});
}
void Input::touchEnd(int fingerId, Vec2 position) {
  if (touchArgsValid(fingerId, position)) pending_.push_back({Event::Kind::TouchEnd, {}, fingerId, position});
}
void Input::touchCancel(int fingerId, Vec2 position) {
  if (touchArgsValid(fingerId, position)) pending_.push_back({Event::Kind::TouchCancel, {}, fingerId, position});
}

void Input::mouseWheel(Vec2 delta) {
  // Queued without a position; apply fills in where the pointer is when the event's turn comes.
  if (finite(delta)) pending_.push_back({Event::Kind::Wheel, {}, 0, {}, delta});
}

// Queues a release for everything down, working from a copy of the state with the waiting events
// played over it. With "a" held, and a press of "b" and a release of "a" waiting, only a release
// of "b" is added. The real state changes when beginFrame applies these.
void Input::releaseAll() {
  // What will be held once the events still waiting are applied.
  std::unordered_set<std::string> keys = held_;
  bool buttons[kButtonCount];
  std::copy(std::begin(buttons_), std::end(buttons_), std::begin(buttons));
  Vec2 pointer = pointer_;
  std::map<int, Vec2> fingers;
  // A touch that has ended stays in touches_ until the next frame, but needs no cancel.
  for (const Touch& t : touches_)
    if (!ended(t.phase)) fingers[t.fingerId] = t.position;
  for (const Event& e : pending_) {
    switch (e.kind) {
      case Event::Kind::KeyDown: keys.insert(e.key); break;
      case Event::Kind::KeyUp: keys.erase(e.key); break;
      case Event::Kind::PointerDown: buttons[e.id] = true; pointer = e.position; break;
      case Event::Kind::PointerUp: buttons[e.id] = false; pointer = e.position; break;
      case Event::Kind::PointerMove: pointer = e.position; break;
      case Event::Kind::TouchBegin:
      case Event::Kind::TouchMove: fingers[e.id] = e.position; break;
      case Event::Kind::TouchEnd:
      case Event::Kind::TouchCancel: fingers.erase(e.id); break;
      case Event::Kind::Wheel: break;
    }
  }
  // An unordered set has no fixed order; sorting makes the releases come out the same on each run.
  std::vector<std::string> sorted(keys.begin(), keys.end());
  std::sort(sorted.begin(), sorted.end());
  for (auto& k : sorted) pending_.push_back({Event::Kind::KeyUp, k});
  for (int b = 0; b < kButtonCount; ++b)
    if (buttons[b]) pending_.push_back({Event::Kind::PointerUp, {}, b, pointer});
  for (auto& [id, pos] : fingers) pending_.push_back({Event::Kind::TouchCancel, {}, id, pos});
}

// ---- the frame -------------------------------------------------------------------------------

Input::Touch* Input::touch(int fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void Input::apply(const Event& e, std::vector<Event>& deferred) {
  // An edge that would hide an earlier edge of this frame waits for the next frame, so that every
  // press and release is seen by a game that reads once per frame.
  auto defer = [&] { deferred.push_back(e); };
  auto take = [&] { frameEvents_.push_back(e); };
  switch (e.kind) {
    case Event::Kind::KeyDown:
      // For press, release, press of one key in a frame, the first two are taken, since down_ and
      // up_ are separate sets, and the second press waits.
      if (up_.count(e.key)) return defer();
      if (!held_.insert(e.key).second) return;  // key repeat
      down_.insert(e.key);
      return take();
    case Event::Kind::KeyUp:
      // A release of a key that is not held, such as one fed twice, leaves no edge.
      if (!held_.erase(e.key)) return;
      up_.insert(e.key);
      return take();
    case Event::Kind::PointerDown:
      if (buttonsUp_[e.id]) return defer();
      pointer_ = e.position;
      if (buttons_[e.id]) return;
      buttons_[e.id] = buttonsDown_[e.id] = true;
      return take();
    case Event::Kind::PointerUp:
      pointer_ = e.position;
      if (!buttons_[e.id]) return;
      buttons_[e.id] = false;
      buttonsUp_[e.id] = true;
      return take();
    case Event::Kind::PointerMove:
      pointer_ = e.position;
      return take();
    case Event::Kind::TouchBegin:
      // There is one entry per finger: a begin for a finger already down is dropped.
      if (Touch* t = touch(e.id)) {
        if (ended(t->phase)) defer();  // the same finger again, after its end in this frame
        return;
      }
      touches_.push_back({e.id, e.position, {}, TouchPhase::Began});
      return take();
    case Event::Kind::TouchMove: {
      Touch* t = touch(e.id);
      if (!t || ended(t->phase)) return;
      // Moves within a frame add up: from 10 to 15 to 18 gives a delta of 8.
      t->deltaPosition = t->deltaPosition + (e.position - t->position);
      t->position = e.position;
      // Began outranks Moved, so a finger that lands and slides in one frame still shows its
      // landing.
      if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      return take();
    }
    case Event::Kind::TouchEnd:
    case Event::Kind::TouchCancel: {
      Touch* t = touch(e.id);
      if (!t || ended(t->phase)) return;
      // A touch has a single phase, so unlike a key it cannot show landing and lifting in one
      // frame; a quick tap reads Began, then Ended a frame later.
      if (t->phase == TouchPhase::Began) return defer();
      t->deltaPosition = t->deltaPosition + (e.position - t->position);
      t->position = e.position;
      t->phase = e.kind == Event::Kind::TouchEnd ? TouchPhase::Ended : TouchPhase::Canceled;
      return take();
    }
    case Event::Kind::Wheel: {
      wheel_ = wheel_ + e.wheel;
      Event w = e;
      w.position = pointer_;
      frameEvents_.push_back(w);
      return;
    }
  }
}

void Input::beginFrame(float dt) {
  down_.clear();
  up_.clear();
  std::fill(std::begin(buttonsDown_), std::end(buttonsDown_), false);
  std::fill(std::begin(buttonsUp_), std::end(buttonsUp_), false);
  wheel_ = {};
  // Ended touches were kept for one frame so the game could read them; they go before new events
  // are applied, which lets the same finger begin again.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(), [](const Touch& t) { return ended(t.phase); }),
                 touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }

  frameEvents_.clear();
  std::vector<Event> events;
  events.swap(pending_);
  std::vector<Event> deferred;
  for (const Event& e : events) {
    // Once one event waits, the later ones wait behind it, so the order stays the order fed.
    if (!deferred.empty())
      deferred.push_back(e);
    else
      apply(e, deferred);
  }
  // The first waiting event is not held back twice, as the edge it clashed with is cleared at the
  // next beginFrame, so the queue moves on with each frame.
  pending_ = std::move(deferred);

  // Written as a negation so that NaN also counts as no time; the axes then keep their values,
  // apart from the snap on reversal.
  if (!(dt > 0) || !std::isfinite(dt)) dt = 0;
  for (Axis& a : axes_) {
    float target = raw(a);
    if (target != 0) {
      // With a value of 0.6 and the opposite key now held, easing starts from 0, not from 0.6.
      if (a.value != 0 && (a.value > 0) != (target > 0)) a.value = 0;  // snap on reversal
      float step = kAxisSensitivity * dt;
      // min and max stop the step at the target, so a long frame does not overshoot it.
      a.value = target > a.value ? std::min(target, a.value + step) : std::max(target, a.value - step);
    } else {
      float step = kAxisGravity * dt;
      a.value = a.value > 0 ? std::max(0.f, a.value - step) : std::min(0.f, a.value + step);
    }
  }
}

// ---- reading ---------------------------------------------------------------------------------

bool Input::getKey(std::string_view name) const {
  std::string key;
  return checkKey(name, key) && held_.count(key) > 0;
}

bool Input::getKeyDown(std::string_view name) const {
  std::string key;
  return checkKey(name, key) && down_.count(key) > 0;
}

bool Input::getKeyUp(std::string_view name) const {
  std::string key;
  return checkKey(name, key) && up_.count(key) > 0;
}

bool Input::getMouseButton(int button) const { return button >= 0 && button < kButtonCount && buttons_[button]; }
bool Input::getMouseButtonDown(int button) const {
  return button >= 0 && button < kButtonCount && buttonsDown_[button];
}
bool Input::getMouseButtonUp(int button) const { return button >= 0 && button < kButtonCount && buttonsUp_[button]; }

Input::Touch Input::getTouch(int index) const {
  // The index counts through the current touches and is not a finger id; out of range gives a
  // default Touch.
  if (index < 0 || index >= touchCount()) return {};
  return touches_[static_cast<size_t>(index)];
}

const Input::Axis* Input::axis(std::string_view name) const {
  for (const Axis& a : axes_)
    if (sameName(a.name, name)) return &a;
  // The prefix keeps axis and key names apart in the one warned_ set.
  if (warned_.insert("axis " + std::string(name)).second)
    log().warning("input: unknown axis \"" + std::string(name) + "\" (there are \"Horizontal\" and \"Vertical\")");
  return nullptr;
}

// Either of two keys drives a direction, and opposite directions held together cancel to 0. It
// reads held_, so a key pressed and released within one frame does not move the axis.
float Input::raw(const Axis& a) const {
  auto held = [&](const char* const (&names)[2]) { return held_.count(names[0]) > 0 || held_.count(names[1]) > 0; };
  return (held(a.positive) ? 1.f : 0.f) - (held(a.negative) ? 1.f : 0.f);
}

float Input::getAxis(std::string_view name) const {
  const Axis* a = axis(name);
  return a ? a->value : 0.f;
}

float Input::getAxisRaw(std::string_view name) const {
  const Axis* a = axis(name);
  return a ? raw(*a) : 0.f;
}

}  // namespace engine
