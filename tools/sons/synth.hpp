#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "base/pcg32.hpp"

// Building blocks of the sound generator: oscillators, envelopes, filters,
// a small reverb and the WAV writer. Everything is mono at RATE samples per
// second and seeded, so every run writes the same files.
namespace sons {

constexpr int RATE = 44100;
constexpr float PI = 3.14159265358979f;
constexpr float TAU = 2 * PI;

using Buffer = std::vector<float>;

inline int samples(float seconds) { return int(std::lround(seconds * RATE)); }
inline float midi_hz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }
inline float db_gain(float db) { return std::pow(10.0f, db / 20.0f); }

// White noise in [-1, 1).
class Noise {
public:
    explicit Noise(uint64_t seed) : rng_(seed) {}
    float white() { return float(rng_.real() * 2.0 - 1.0); }
    float uniform(float a, float b) { return a + float(rng_.real()) * (b - a); }

private:
    base::Pcg32 rng_;
};

// Rises smoothly over `attack` seconds, then decays exponentially with time
// constant `decay`.
inline float env_perc(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) {
        float s = std::sin(0.5f * PI * t / attack);
        return s * s;
    }
    return std::exp(-(t - attack) / decay);
}

// Rises over `attack`, holds, and falls to zero over `release` ending at `len`.
inline float env_gate(float t, float attack, float release, float len) {
    if (t < 0 || t >= len) return 0;
    float a = t < attack ? std::sin(0.5f * PI * t / attack) : 1.0f;
    float r = t > len - release ? std::sin(0.5f * PI * (len - t) / release) : 1.0f;
    return a * a * r * r;
}

// A bump that is zero at both ends: sin² over [0, len].
inline float env_swell(float t, float len) {
    if (t <= 0 || t >= len) return 0;
    float s = std::sin(PI * t / len);
    return s * s;
}

// Second-order filter (RBJ cookbook), its coefficients settable every sample.
class Biquad {
public:
    void lowpass(float f, float q) { design(f, q, 0); }
    void highpass(float f, float q) { design(f, q, 1); }
    void bandpass(float f, float q) { design(f, q, 2); }  // 0 dB at the centre
    float process(float x) {
        float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    void design(float f, float q, int kind);
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Adds a tone to `out` from `start` seconds for `len` seconds. `freq(t)` and
// `amp(t)` take the time since the tone began; `wave(phase)` takes the phase
// in turns. Samples beyond the end of `out` are dropped, unless `wrap` is set,
// in which case they continue from its start (for loops).
template <class Freq, class Amp, class Wave>
void add_tone(Buffer& out, float start, float len, Freq&& freq, Amp&& amp, Wave&& wave, bool wrap = false) {
    int i0 = samples(start), n = samples(len);
    int size = int(out.size());
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        float t = float(i) / RATE;
        int k = i0 + i;
        if (wrap) k %= size;
        if (k >= size) break;
        if (k >= 0) out[size_t(k)] += amp(t) * wave(float(phase));
        phase += freq(t) / RATE;
        phase -= std::floor(phase);
    }
}

inline float sine(float ph) { return std::sin(TAU * ph); }
// A soft band-limited saw: the first `n` harmonics.
inline float saw(float ph, int n = 8) {
    float s = 0;
    for (int k = 1; k <= n; ++k) s += std::sin(TAU * ph * k) / k;
    return s * 0.55f;
}
// Odd harmonics only: hollow, like a clarinet or a square.
inline float hollow(float ph, int n = 5) {
    float s = 0;
    for (int k = 1; k <= 2 * n - 1; k += 2) s += std::sin(TAU * ph * k) / (k * k * 0.5f + 0.5f);
    return s * 0.8f;
}

// One partial of a bell: frequency ratio, level and decay time.
struct Partial {
    float ratio, level, decay;
};
void add_bell(Buffer& out, float start, float freq, float level, const std::vector<Partial>& partials,
              float attack = 0.002f, bool wrap = false);

// A plucked string (Karplus-Strong), `decay` the time to fall by 60 dB.
void add_pluck(Buffer& out, float start, float freq, float level, float decay, float brightness, uint64_t seed,
               bool wrap = false);

// Filtered noise: `shape(t)` gives the level, `setup(filter, t)` the filter.
template <class Shape, class Setup>
void add_noise(Buffer& out, float start, float len, Noise& noise, Shape&& shape, Setup&& setup) {
    Biquad f;
    int i0 = samples(start), n = samples(len);
    for (int i = 0; i < n; ++i) {
        float t = float(i) / RATE;
        setup(f, t);
        float v = f.process(noise.white()) * shape(t);
        size_t k = size_t(i0 + i);
        if (k < out.size()) out[k] += v;
    }
}

// A small room: parallel damped combs into allpasses. `wet` is the level of
// the reverberated sound added to the dry one.
class Reverb {
public:
    explicit Reverb(float room = 0.8f, float damp = 0.3f);
    float process(float x);

private:
    struct Comb {
        std::vector<float> buf;
        size_t pos = 0;
        float store = 0;
    };
    struct Allpass {
        std::vector<float> buf;
        size_t pos = 0;
    };
    std::vector<Comb> combs_;
    std::vector<Allpass> allpasses_;
    float room_, damp_;
};
void add_reverb(Buffer& b, float wet, float room = 0.8f, float damp = 0.3f);

// Soft saturation that keeps small signals as they are.
inline float soft_clip(float x) { return std::tanh(x); }

float peak(const Buffer& b);
// The largest RMS level over any window of `window` seconds.
float loudest_rms(const Buffer& b, float window);
void normalise(Buffer& b, float peak_db);
// Short fades at both ends, so a sound never starts or stops with a click.
void fade_edges(Buffer& b, float in_s, float out_s);

bool write_wav(const std::string& path, const Buffer& b);

}  // namespace sons
