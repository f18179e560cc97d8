/*
 * Builds the run's clips as mono sample buffers by adding decaying tones and noise bursts on top
 * of each other. Registration walks the name list, synthesizes each clip at the mixer's rate and
 * hands it over, while the weapon lookup returns one of those same names. The strings are the only
 * link between the list, the synthesis branches and the lookup, so a renamed clip must change in
 * all three; a name without a branch gives an empty buffer.
 */
#include "game/run/RunSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/SoundMixer.h"

namespace game {

namespace {

constexpr float kTwoPi = 6.2831853f;

// Only grows the buffer, filling with silence, so a short layer added after a long one leaves the
// long one's tail in place.
std::vector<float>& fit(std::vector<float>& out, size_t n) {
  if (out.size() < n) out.resize(n, 0);
  return out;
}

// A sweep from f0 to f1 with a short attack and an exponential fall.
void tone(std::vector<float>& out, int rate, float start, float length, float f0, float f1, float gain, float decay) {
  // Seconds become sample counts, fractions dropped: 0.25 s at 48000 Hz is 12000 samples.
  size_t first = static_cast<size_t>(start * static_cast<float>(rate));
  size_t n = static_cast<size_t>(length * static_cast<float>(rate));
  fit(out, first + n);
  float phase = 0;
  for (size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(rate);
    // The phase is summed sample by sample because the pitch moves; for 900 to 300 Hz over 0.06 s
    // the step at 0.03 s is that of 600 Hz.
    phase += kTwoPi * (f0 + (f1 - f0) * t / length) / static_cast<float>(rate);
    // A short attack, an exponential fall, and a last 10 ms to silence so it ends without a click.
    float env = std::min(1.f, t / 0.003f) * std::exp(-t * decay) * std::min(1.f, (length - t) / 0.01f);
    out[first + i] += gain * env * (std::sin(phase) + 0.3f * std::sin(2 * phase));
  }
}

// Filtered noise: `smooth` near 1 is a hiss, near 0 a thud.
void burst(std::vector<float>& out, int rate, float start, float length, float gain, float decay, float smooth,
           uint32_t seed) {
  size_t first = static_cast<size_t>(start * static_cast<float>(rate));
  size_t n = static_cast<size_t>(length * static_cast<float>(rate));
  fit(out, first + n);
  float low = 0;
  for (size_t i = 0; i < n; ++i) {
    // Unsigned arithmetic wraps by definition, and the fixed seed makes the same noise on every
    // run.
    seed = seed * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly; dividing by 2^23 and taking 1 away maps them to -1 up
    // to just under 1.
    float white = static_cast<float>(seed >> 8) / 8388608.f - 1.f;
    // A one-pole low-pass: at 0.25 the output moves a quarter of the way to each new sample.
    low += smooth * (white - low);
    float t = static_cast<float>(i) / static_cast<float>(rate);
    out[first + i] += gain * std::exp(-t * decay) * std::min(1.f, (length - t) / 0.01f) * low;
  }
}

}  // namespace

const std::vector<std::string>& runSoundNames() {
  static const std::vector<std::string> names{"shot-light", "shot-heavy", "shot-shotgun", "shot-rifle", "hit",
                                              "zombie-death", "chest-burst", "finish", "death"};
  return names;
}

// The order of the tests matters: 3 is taken as a shotgun first, then 0 to 2 are light, 4 and 12
// heavy, and what remains (5, 7, 8, 9) falls to the rifle.
std::string shotClip(int weapon) {
  if (weapon == 3 || weapon == 6 || weapon == 10 || weapon == 11) return "shot-shotgun";
  if (weapon <= 2) return "shot-light";
  if (weapon == 12 || weapon == 4) return "shot-heavy";
  return "shot-rifle";
}

std::vector<float> synthesizeRunSound(std::string_view clip, int rate) {
  std::vector<float> s;
  if (clip == "shot-light") {
    burst(s, rate, 0, 0.09f, 0.6f, 45, 0.6f, 11);
    tone(s, rate, 0, 0.06f, 900, 300, 0.25f, 50);
  } else if (clip == "shot-heavy") {
    burst(s, rate, 0, 0.12f, 0.7f, 35, 0.35f, 12);
    tone(s, rate, 0, 0.1f, 220, 80, 0.35f, 30);
  } else if (clip == "shot-shotgun") {
    burst(s, rate, 0, 0.25f, 0.8f, 16, 0.25f, 13);
    tone(s, rate, 0, 0.15f, 160, 60, 0.4f, 20);
  } else if (clip == "shot-rifle") {
    burst(s, rate, 0, 0.14f, 0.7f, 28, 0.5f, 14);
    tone(s, rate, 0, 0.08f, 600, 150, 0.3f, 35);
  } else if (clip == "hit") {
    burst(s, rate, 0, 0.07f, 0.5f, 50, 0.2f, 15);
    tone(s, rate, 0, 0.07f, 300, 180, 0.3f, 40);
  } else if (clip == "zombie-death") {
    tone(s, rate, 0, 0.45f, 220, 70, 0.45f, 6);
    burst(s, rate, 0.05f, 0.3f, 0.3f, 10, 0.15f, 16);
  } else if (clip == "chest-burst") {
    burst(s, rate, 0, 0.15f, 0.4f, 25, 0.4f, 17);
    tone(s, rate, 0.03f, 0.25f, 660, 660, 0.3f, 10);
    tone(s, rate, 0.1f, 0.3f, 990, 990, 0.3f, 9);
  } else if (clip == "finish") {
    const float notes[] = {523, 659, 784, 1047, 1319};
    // Notes start 0.11 s apart but last 0.5 s, so they overlap; the last starts at 0.44 s and its
    // slower decay lets it ring.
    for (int i = 0; i < 5; ++i) tone(s, rate, 0.11f * static_cast<float>(i), 0.5f, notes[i], notes[i], 0.25f, i == 4 ? 3 : 8);
  } else if (clip == "death") {
    tone(s, rate, 0, 0.35f, 392, 370, 0.35f, 5);
    tone(s, rate, 0.3f, 0.35f, 349, 330, 0.35f, 5);
    tone(s, rate, 0.6f, 0.7f, 294, 220, 0.35f, 3);
  }
  // Overlapping layers add up and can pass full scale, so the sum is clipped here, once all of
  // them are in.
  for (float& v : s) v = std::clamp(v, -1.f, 1.f);
  return s;
}

void registerRunSounds(engine::SoundMixer& mixer) {
  for (const std::string& name : runSoundNames()) mixer.addClip(name, synthesizeRunSound(name, mixer.sampleRate()));
}

}  // namespace game
