/*
 * Builds the board's clips as sample buffers from layered tones and noise, then registers them
 * under their names. Each layer is added into the same buffer at its own start time, and the
 * finished sum is limited to the sample range.
 */
#include "game/board/BoardSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/SoundMixer.h"

namespace game {

namespace {

constexpr float kTwoPi = 6.2831853f;

// A tone with a short attack and an exponential fall, added into `out` from `start` seconds.
void tone(std::vector<float>& out, int rate, float start, float length, float f0, float f1, float gain,
          float decay, float harmonic = 0) {
  size_t first = static_cast<size_t>(start * rate), n = static_cast<size_t>(length * rate);
  // Grows the buffer but never shortens it, so layers may overlap or come in any order.
  if (out.size() < first + n) out.resize(first + n, 0);
  float phase = 0;
  for (size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / rate;
    float f = f0 + (f1 - f0) * (t / length);
    // The phase is summed step by step, so a gliding pitch stays continuous; computing it from t
    // and the current f would bend the glide.
    phase += kTwoPi * f / rate;
    // Rises over 4 ms and falls to zero over the last 10 ms, so neither end clicks.
    float env = std::min(1.f, t / 0.004f) * std::exp(-t * decay) * std::min(1.f, (length - t) / 0.01f);
    float s = std::sin(phase) + harmonic * std::sin(2 * phase) + harmonic * 0.5f * std::sin(3 * phase);
    // The harmonics add at most 1.5 times harmonic, so this division keeps the layer within gain.
    out[first + i] += gain * env * s / (1 + 1.5f * harmonic);
  }
}

void noise(std::vector<float>& out, int rate, float start, float length, float gain, float decay) {
  size_t first = static_cast<size_t>(start * rate), n = static_cast<size_t>(length * rate);
  if (out.size() < first + n) out.resize(first + n, 0);
  // A fixed seed gives the same samples on every call.
  uint32_t state = 0x9e3779b9u;
  float low = 0;
  for (size_t i = 0; i < n; ++i) {
    state = state * 1664525u + 1013904223u;
    // The upper 24 bits divided by 2^23 give 0 to 2, shifted to -1..1.
    float white = (state >> 8) / 8388608.f - 1.f;
    low += 0.25f * (white - low);  // softened, so it is a rustle and not a hiss
    float t = static_cast<float>(i) / rate;
    out[first + i] += gain * std::exp(-t * decay) * low;
  }
}

}  // namespace

const std::vector<std::string>& boardSoundNames() {
  static const std::vector<std::string> names{"tap", "unpack", "merge", "coin", "level-up", "refused"};
  return names;
}

std::vector<float> synthesizeBoardSound(std::string_view clip, int rate) {
  std::vector<float> s;
  if (clip == "tap") {
    tone(s, rate, 0, 0.05f, 900, 700, 0.5f, 60);
  } else if (clip == "unpack") {
    noise(s, rate, 0, 0.16f, 0.5f, 22);
    tone(s, rate, 0.02f, 0.2f, 320, 880, 0.35f, 12, 0.3f);
  } else if (clip == "merge") {
    tone(s, rate, 0, 0.18f, 523, 523, 0.4f, 14, 0.4f);
    tone(s, rate, 0.09f, 0.32f, 784, 784, 0.4f, 10, 0.4f);
  } else if (clip == "coin") {
    tone(s, rate, 0, 0.07f, 988, 988, 0.35f, 8, 0.6f);
    tone(s, rate, 0.06f, 0.28f, 1319, 1319, 0.35f, 12, 0.6f);
  } else if (clip == "level-up") {
    const float notes[] = {523, 659, 784, 1047};
    // Notes start 0.1 s apart and last 0.14 s, so they overlap slightly; the last rings until 0.75
    // s.
    for (int i = 0; i < 4; ++i) tone(s, rate, 0.1f * i, i == 3 ? 0.45f : 0.14f, notes[i], notes[i], 0.35f, i == 3 ? 5 : 10, 0.35f);
  } else if (clip == "refused") {
    tone(s, rate, 0, 0.11f, 200, 170, 0.45f, 6, 1.f);
    tone(s, rate, 0.13f, 0.14f, 170, 140, 0.45f, 6, 1.f);
  }
  for (float& v : s) v = std::clamp(v, -1.f, 1.f);
  return s;
}

void registerBoardSounds(engine::SoundMixer& mixer) {
  for (const std::string& name : boardSoundNames()) mixer.addClip(name, synthesizeBoardSound(name, mixer.sampleRate()));
}

}  // namespace game
