// The game's three sounds, synthesised: a card snap, a riffle shuffle and a soft chime.
// Deterministic: the same samples on every build and every machine.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace larkspur::sounds {

inline constexpr uint32_t kRate = 44100;
inline constexpr float kPeak = 0.7079458f;  // -3 dBFS

// A tiny fixed generator: the standard distributions differ between libraries, this does not.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
  float Next() {  // uniform in [-1, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }
  float Between(float lo, float hi) { return lo + (Next() + 1.0f) * 0.5f * (hi - lo); }

 private:
  uint32_t state_;
};

// Band-pass biquad (constant peak gain), after the well-known audio EQ cookbook.
class BandPass {
 public:
  BandPass(double centre, double q) {
    const double w = 2 * std::numbers::pi * centre / kRate;
    const double alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2 * std::cos(w) / a0;
    a2_ = (1 - alpha) / a0;
  }
  float Step(float x) {
    const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
  }

 private:
  double b0_, b2_, a1_, a2_;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

inline size_t Samples(double seconds) { return static_cast<size_t>(seconds * kRate); }

// Scales to the common peak level and closes with a raised-cosine fade, so no sound ends in a click.
inline void Finish(std::vector<float>& s, double fadeSeconds) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  if (peak > 0)
    for (float& v : s) v *= kPeak / peak;
  const size_t fade = std::min(s.size(), Samples(fadeSeconds));
  for (size_t i = 0; i < fade; ++i) {
    const double t = static_cast<double>(i + 1) / static_cast<double>(fade);  // last sample exactly 0
    s[s.size() - fade + i] *= static_cast<float>(0.5 * (1 + std::cos(std::numbers::pi * t)));
  }
  if (!s.empty()) s.front() = 0;
}

// One short filtered-noise click added at `start`: fast rise, exponential fall.
inline void AddClick(std::vector<float>& s, Noise& noise, size_t start, double centre, double q, double decay,
                     float gain) {
  BandPass bp(centre, q);
  const size_t rise = Samples(0.0006);
  const size_t len = Samples(decay * 7);
  for (size_t i = 0; i < len && start + i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double env = (i < rise ? static_cast<double>(i) / rise : 1.0) * std::exp(-t / decay);
    s[start + i] += gain * static_cast<float>(env) * bp.Step(noise.Next());
  }
}

// A card put down: a bright snap with a little body, then the softer tick of it settling.
inline std::vector<float> Card() {
  std::vector<float> s(Samples(0.105), 0.0f);
  Noise noise(0xCA4D);
  AddClick(s, noise, 0, 3200, 0.9, 0.009, 1.0f);
  AddClick(s, noise, 0, 900, 1.2, 0.012, 0.6f);
  // The thump of the card on the cloth.
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    s[i] += static_cast<float>(0.22 * std::sin(2 * std::numbers::pi * 170 * t) * std::exp(-t / 0.008) *
                               std::min(1.0, t / 0.001));
  }
  AddClick(s, noise, Samples(0.028), 4200, 1.0, 0.005, 0.3f);
  Finish(s, 0.02);
  return s;
}

// A riffle: the clicks of the cards falling from both thumbs come faster and faster,
// then the bridge sends them down in one purring run.
inline std::vector<float> Shuffle() {
  std::vector<float> s(Samples(1.05), 0.0f);
  Noise noise(0x5EED);
  double t = 0.03;
  const double riffleEnd = 0.72;
  while (t < riffleEnd) {
    const double progress = t / riffleEnd;
    AddClick(s, noise, Samples(t), noise.Between(2600, 5200), 1.4, 0.0016, noise.Between(0.45f, 1.0f));
    t += 0.024 * (1 - progress) + 0.0045 + noise.Between(-0.0008f, 0.0008f);
  }
  // The bridge: a dense, softening run of clicks over a breath of noise.
  t = riffleEnd + 0.03;
  const double bridgeEnd = 1.0;
  while (t < bridgeEnd) {
    const double left = (bridgeEnd - t) / (bridgeEnd - riffleEnd - 0.03);
    AddClick(s, noise, Samples(t), noise.Between(1800, 3600), 1.2, 0.0022, static_cast<float>(0.15 + 0.4 * left));
    t += 0.0032 + noise.Between(0.0f, 0.0012f);
  }
  BandPass breath(1500, 0.7);
  for (size_t i = Samples(riffleEnd); i < s.size(); ++i) {
    const double u =
        static_cast<double>(i - Samples(riffleEnd)) / static_cast<double>(s.size() - Samples(riffleEnd));
    s[i] +=
        static_cast<float>(0.22 * std::sin(std::numbers::pi * std::min(1.0, u * 1.2))) * breath.Step(noise.Next());
  }
  Finish(s, 0.05);
  return s;
}

// A soft bell: a few inharmonic partials, the higher ones dying first, each with a slightly
// detuned twin for a gentle beat.
inline std::vector<float> Ringout() {
  struct Partial {
    double ratio, amp, decay;
  };
  constexpr double base = 880.0;
  constexpr Partial partials[] = {{1.0, 1.0, 0.30}, {2.76, 0.45, 0.16}, {5.40, 0.22, 0.08}, {8.93, 0.10, 0.045}};
  std::vector<float> s(Samples(0.8), 0.0f);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double attack = std::min(1.0, t / 0.004);
    double v = 0;
    for (const Partial& p : partials) {
      const double f = base * p.ratio;
      const double env = p.amp * std::exp(-t / p.decay);
      v += env * (std::sin(2 * std::numbers::pi * f * t) + 0.5 * std::sin(2 * std::numbers::pi * f * 1.0023 * t));
    }
    s[i] = static_cast<float>(attack * v);
  }
  Finish(s, 0.08);
  return s;
}

}  // namespace larkspur::sounds
