#include <algorithm>

#include "sounds.hpp"

namespace sons {
namespace {

// Runs a stateful per-sample process over two rounds of a loop and keeps the
// second: the result is periodic, its end flowing into its start, which is
// what a sound looped over its whole buffer needs.
template <class Proc>
void process_periodic(Buffer& b, Proc&& proc) {
    for (size_t i = 0; i < b.size(); ++i) proc(b[i], i);
    for (size_t i = 0; i < b.size(); ++i) b[i] = proc(b[i], i);
}

// Filtered noise placed in a loop, wrapping past its end.
template <class Shape, class Setup>
void add_noise_wrapped(Buffer& out, float start, float len, Noise& noise, Shape&& shape, Setup&& setup) {
    Biquad f;
    int i0 = samples(start), n = samples(len), size = int(out.size());
    for (int i = 0; i < n; ++i) {
        float t = float(i) / RATE;
        setup(f, t);
        out[size_t((i0 + i) % size)] += f.process(noise.white()) * shape(t);
    }
}

const std::vector<Partial> MARIMBA = {{1, 1, 0.32f}, {3.9f, 0.2f, 0.05f}, {9.2f, 0.05f, 0.012f}};
const std::vector<Partial> GLOCK = {{1, 1, 0.6f}, {2.76f, 0.25f, 0.2f}, {5.4f, 0.1f, 0.08f}};

// A light tune at 120 beats a minute: 16 bars of 4 beats, 32 seconds.
constexpr float BEAT = 0.5f;
constexpr int BARS = 16;

struct Chord {
    float root;        // bass note
    float triad[3];    // middle voicing
};

const Chord AM{45, {57, 60, 64}}, F{41, {53, 57, 60}}, C{48, {55, 60, 64}}, G{43, {55, 59, 62}},
    DM{50, {57, 62, 65}}, E{40, {56, 59, 64}};
const Chord PROGRESSION[BARS] = {AM, AM, F, F, C, C, G, G, AM, AM, F, F, DM, DM, E, E};

struct Note {
    int bar;
    float beat, len, note;
};
const Note MELODY[] = {
    {0, 0, 1, 76},     {0, 1, 0.5f, 72},  {0, 1.5f, 0.5f, 74}, {0, 2, 1, 76},     {0, 3, 1, 79},
    {1, 0, 1.5f, 76},  {1, 1.5f, 0.5f, 74}, {1, 2, 2, 72},
    {2, 0, 1, 72},     {2, 1, 0.5f, 69},  {2, 1.5f, 0.5f, 72}, {2, 2, 1, 77},     {2, 3, 1, 76},
    {3, 0, 1.5f, 74},  {3, 1.5f, 0.5f, 72}, {3, 2, 2, 69},
    {4, 0, 1, 67},     {4, 1, 1, 72},     {4, 2, 1, 76},     {4, 3, 0.5f, 79},  {4, 3.5f, 0.5f, 77},
    {5, 0, 1.5f, 76},  {5, 1.5f, 0.5f, 74}, {5, 2, 2, 72},
    {6, 0, 1, 71},     {6, 1, 0.5f, 74},  {6, 1.5f, 0.5f, 79}, {6, 2, 1, 77},     {6, 3, 1, 74},
    {7, 0, 2, 71},     {7, 2, 1, 74},     {7, 3, 0.5f, 71},  {7, 3.5f, 0.5f, 67},
    {8, 0, 1, 69},     {8, 1, 0.5f, 72},  {8, 1.5f, 0.5f, 76}, {8, 2, 1.5f, 81},  {8, 3.5f, 0.5f, 79},
    {9, 0, 1, 76},     {9, 1, 1, 74},     {9, 2, 1, 72},     {9, 3, 1, 71},
    {10, 0, 1.5f, 72}, {10, 1.5f, 0.5f, 77}, {10, 2, 1, 81},  {10, 3, 0.5f, 79}, {10, 3.5f, 0.5f, 77},
    {11, 0, 2, 76},    {11, 2, 1, 72},    {11, 3, 1, 69},
    {12, 0, 1, 74},    {12, 1, 0.5f, 77}, {12, 1.5f, 0.5f, 81}, {12, 2, 1, 79},  {12, 3, 1, 77},
    {13, 0, 1.5f, 76}, {13, 1.5f, 0.5f, 74}, {13, 2, 2, 77},
    {14, 0, 1, 76},    {14, 1, 1, 80},    {14, 2, 1, 83},    {14, 3, 1, 80},
    {15, 0, 2, 76},    {15, 2, 0.5f, 74}, {15, 2.5f, 0.5f, 71}, {15, 3, 1, 68},
};

float at(int bar, float beat) { return (float(bar) * 4 + beat) * BEAT; }

}  // namespace

Buffer music() {
    Buffer b(size_t(samples(BARS * 4 * BEAT)), 0.0f);
    Noise noise(301);
    uint64_t seed = 400;
    for (int bar = 0; bar < BARS; ++bar) {
        const Chord& c = PROGRESSION[bar];
        // Bass: root, fifth, root, octave, bouncing under the tune.
        const float steps[4][3] = {{0, 0.9f, 0}, {1.5f, 0.4f, 7}, {2, 0.9f, 0}, {3.5f, 0.4f, 12}};
        for (const auto& s : steps) {
            float f = midi_hz(c.root + s[2]), len = s[1] * BEAT;
            add_tone(b, at(bar, s[0]), len, [=](float) { return f; },
                     [=](float t) { return 0.26f * env_gate(t, 0.008f, 0.06f, len) * (0.6f + 0.4f * std::exp(-t / 0.3f)); },
                     [](float p) { return sine(p) + 0.25f * sine(2 * p) + 0.08f * sine(3 * p); }, true);
        }
        // Plucked strings walking the chord in eighths.
        const float pattern[8] = {c.triad[0], c.triad[1], c.triad[2], c.triad[1],
                                  c.triad[0] + 12, c.triad[2], c.triad[1], c.triad[2]};
        for (int k = 0; k < 8; ++k)
            add_pluck(b, at(bar, 0.5f * k), midi_hz(pattern[k] + 12), (k % 2 ? 0.09f : 0.12f), 0.7f, 0.35f, seed++, true);
        // A soft pad over each pair of bars.
        if (bar % 2 == 0) {
            float len = 8 * BEAT;
            for (float note : c.triad) {
                for (float detune : {-0.04f, 0.04f}) {
                    float f = midi_hz(note + detune);
                    add_tone(b, at(bar, 0), len + 0.3f, [=](float) { return f; },
                             [=](float t) { return 0.03f * env_gate(t, 0.6f, 0.9f, len + 0.3f); },
                             [](float p) { return sine(p) + 0.15f * sine(2 * p); }, true);
                }
            }
        }
        // Light percussion: a soft kick on 1 and 3, a shaker in eighths and, in
        // the second half of each phrase, a brushed snare on 2 and 4.
        for (float beat : {0.0f, 2.0f})
            add_tone(b, at(bar, beat), 0.5f, [](float t) { return 45 + 70 * std::exp(-t / 0.03f); },
                     [](float t) { return 0.16f * env_perc(t, 0.002f, 0.08f); }, sine, true);
        for (int k = 0; k < 8; ++k) {
            float level = k % 2 ? 0.07f : 0.04f;
            add_noise_wrapped(b, at(bar, 0.5f * k), 0.12f, noise, [=](float t) { return level * env_perc(t, 0.003f, 0.022f); },
                              [](Biquad& f, float) { f.highpass(6500, 0.7f); });
        }
        if (bar % 8 >= 4) {
            for (float beat : {1.0f, 3.0f}) {
                add_noise_wrapped(b, at(bar, beat), 0.25f, noise, [](float t) { return 0.12f * env_perc(t, 0.002f, 0.05f); },
                                  [](Biquad& f, float) { f.bandpass(1900, 0.8f); });
                add_tone(b, at(bar, beat), 0.2f, [](float) { return 190.0f; },
                         [](float t) { return 0.08f * env_perc(t, 0.001f, 0.03f); }, sine, true);
            }
        }
    }
    // A two-step roll that leads from the last bar back to the first.
    for (float beat : {3.5f, 3.75f})
        add_noise_wrapped(b, at(BARS - 1, beat), 0.2f, noise, [](float t) { return 0.09f * env_perc(t, 0.002f, 0.04f); },
                          [](Biquad& f, float) { f.bandpass(2100, 0.8f); });
    for (const Note& m : MELODY) {
        add_bell(b, at(m.bar, m.beat), midi_hz(m.note), 0.36f, MARIMBA, 0.002f, true);
        // In the second phrase a glockenspiel doubles the tune an octave up.
        if (m.bar >= 8) add_bell(b, at(m.bar, m.beat), midi_hz(m.note + 12), 0.07f, GLOCK, 0.001f, true);
    }

    Reverb room(0.78f, 0.35f);
    process_periodic(b, [&](float x, size_t) { return x + 0.2f * room.process(x); });
    normalise(b, -1.0f);
    return b;
}

// A quiet outdoor bed: wind in the grass, leaves, and far-off birds.
Buffer ambience() {
    const float T = 24.0f;
    const size_t N = size_t(samples(T));
    Noise noise(501);
    auto periodic = [&](float t, float cycles, float phase) { return std::sin(TAU * cycles * t / T + phase); };

    Buffer wind(N), leaves(N), birds(N, 0.0f);
    for (float& v : wind) v = noise.white();
    for (float& v : leaves) v = noise.white();

    Biquad wind_lp, wind_bp;
    wind_lp.lowpass(700, 0.7f);
    process_periodic(wind, [&](float x, size_t i) {
        float t = float(i) / RATE;
        float low = wind_lp.process(x);
        wind_bp.bandpass(420 + 220 * periodic(t, 2, 0) + 90 * periodic(t, 5, 1), 0.9f);
        float level = 0.6f + 0.28f * periodic(t, 3, 0.5f) + 0.12f * periodic(t, 7, 2.0f);
        return level * (0.45f * low + 0.8f * wind_bp.process(x));
    });

    Biquad leaves_hp;
    leaves_hp.highpass(2600, 0.7f);
    process_periodic(leaves, [&](float x, size_t i) {
        float t = float(i) / RATE;
        float g = std::max(0.0f, 0.6f * periodic(t, 4, 0.3f) + 0.4f * periodic(t, 9, 2.0f));
        return 0.12f * g * g * leaves_hp.process(x);
    });

    // Short chirps in little groups, seeded, placed around the loop.
    const float groups[][2] = {{2.3f, 3}, {8.9f, 2}, {14.6f, 4}, {19.7f, 2}, {23.2f, 3}};
    for (const auto& g : groups) {
        for (int k = 0; k < int(g[1]); ++k) {
            float start = g[0] + 0.22f * k + noise.uniform(0, 0.05f);
            float f0 = noise.uniform(3400, 4300), f1 = f0 * noise.uniform(1.15f, 1.4f), len = noise.uniform(0.06f, 0.1f);
            add_tone(birds, start, len, [=](float t) { return f0 + (f1 - f0) * std::sin(PI * t / len); },
                     [=](float t) { return 0.16f * env_swell(t, len); },
                     [](float p) { return sine(p) + 0.15f * sine(2 * p); }, true);
        }
    }
    Reverb far(0.85f, 0.5f);
    process_periodic(birds, [&](float x, size_t) { return 0.6f * x + 0.8f * far.process(x); });

    Buffer b(N);
    for (size_t i = 0; i < N; ++i) b[i] = wind[i] + leaves[i] + birds[i];
    normalise(b, -6.0f);
    return b;
}

}  // namespace sons
