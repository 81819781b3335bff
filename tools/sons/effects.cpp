/*
 * Renders each short sound as one mono buffer: a recipe starts from silence of a fixed length,
 * adds tones, noise bursts, bells and plucks at given start times, and returns the mix at whatever
 * level it reached. Recipes share no mutable state; one that needs randomness seeds its own Noise
 * with a fixed number, so reordering draws inside a recipe changes its sound. Where a recipe adds
 * reverb it does so last, because reverb works on everything mixed so far. effects() publishes the
 * recipes by name, and finish_effect() then brings a rendered buffer to its final level.
 */
#include "sounds.hpp"

#include <algorithm>

namespace sons {
namespace {

// The length chosen here is final: no later step grows the buffer, so a recipe must leave room for
// its own reverb tail.
Buffer silence(float seconds) { return Buffer(size_t(samples(seconds)), 0.0f); }

// Ignores the time it is given, so a fixed pitch fits where add_tone expects a function of time.
auto constant(float v) {
    return [v](float) { return v; };
}
// An exponential glide from a to b over `len` seconds, then b.
auto glide(float a, float b, float len) {
    // Equal times give equal pitch ratios: glide(440, 110, 0.6f) passes 220 at 0.3 s. The min
    // holds the exponent at 1 when a tone outlasts its glide. Needs a non-zero a and a positive b
    // / a.
    return [=](float t) { return a * std::pow(b / a, std::min(t / len, 1.0f)); };
}
auto perc(float level, float attack, float decay) {
    return [=](float t) { return level * env_perc(t, attack, decay); };
}

// A soft low thump, the body of hits and steps.
void thump(Buffer& b, float at, float f0, float f1, float level, float decay) {
    // Both times scale with the decay: for 0.06 s the tone lasts 0.36 s and its pitch settles on
    // f1 after 0.09 s, a quarter of the way in.
    add_tone(b, at, decay * 6, glide(f0, f1, decay * 1.5f), perc(level, 0.002f, decay), sine);
}

// A noise burst through a band-pass whose centre glides from f0 to f1.
void swish(Buffer& b, Noise& n, float at, float len, float f0, float f1, float q, float level) {
    // The centre moves by equal ratios, so from 1800 to 5200 Hz it is near 3059 Hz halfway, not at
    // the arithmetic middle of 3500.
    add_noise(b, at, len, n, [=](float t) { return level * env_swell(t, len); },
              [=](Biquad& f, float t) { f.bandpass(f0 * std::pow(f1 / f0, t / len), q); });
}

// An entry holds a multiple of the base frequency, a relative level and a decay in seconds. Higher
// partials are weaker and die sooner, so a strike starts bright and ends close to a plain sine.
const std::vector<Partial> BELL = {{1, 1, 0.5f}, {2.0f, 0.35f, 0.22f}, {3.0f, 0.12f, 0.12f}, {4.1f, 0.06f, 0.07f}};
// Unlike the first three partials of BELL, these upper ratios are not whole numbers, which gives a
// glassier, less harmonic ring.
const std::vector<Partial> GLASS = {{1, 1, 0.35f}, {2.76f, 0.3f, 0.16f}, {5.4f, 0.12f, 0.08f}, {8.93f, 0.05f, 0.04f}};
const std::vector<Partial> MARIMBA = {{1, 1, 0.3f}, {3.9f, 0.22f, 0.05f}, {9.2f, 0.06f, 0.015f}};

Buffer clique() {
    // Just holds the longest layer, the thump, which runs for 6 * 0.014 = 0.084 s.
    Buffer b = silence(0.09f);
    add_tone(b, 0, 0.08f, glide(2300, 1100, 0.03f), perc(0.8f, 0.001f, 0.012f), sine);
    add_tone(b, 0, 0.04f, constant(3400), perc(0.25f, 0.0005f, 0.005f), sine);
    thump(b, 0, 240, 160, 0.35f, 0.014f);
    return b;
}

Buffer selecionar() {
    Buffer b = silence(0.22f);
    // The wave is a function of phase, so sine(2 * p) adds the octave above at a fifth of the
    // level, whatever the note.
    auto blip = [&](float at, float note, float level) {
        add_tone(b, at, 0.16f, constant(midi_hz(note)), perc(level, 0.003f, 0.04f),
                 [](float p) { return sine(p) + 0.2f * sine(2 * p); });
    };
    blip(0, 81, 0.6f);
    // Enters seven semitones higher while the first blip, 0.16 s long, still sounds; it ends at
    // 0.21 s, inside the buffer.
    blip(0.05f, 88, 0.7f);
    return b;
}

Buffer negado() {
    Buffer b = silence(0.36f);
    // Renders a note into a buffer of its own and filters it there, so the low-pass starts from
    // rest and never touches the other note. That buffer must be as long as b, for the mixing loop
    // indexes both.
    auto buzz = [&](float at, float note, float len) {
        Buffer v = silence(0.36f);
        add_tone(v, at, len, glide(midi_hz(note), midi_hz(note - 0.6f), len),
                 [=](float t) { return 0.6f * env_gate(t, 0.006f, 0.04f, len); }, [](float p) { return hollow(p, 3); });
        Biquad lp;
        lp.lowpass(900, 0.7f);
        for (size_t i = 0; i < v.size(); ++i) b[i] += lp.process(v[i]);
    };
    buzz(0, 57, 0.12f);
    // The first note ends at 0.12 s, so a gap of 0.03 s separates the two; this one is five
    // semitones lower and longer.
    buzz(0.15f, 52, 0.19f);
    return b;
}

Buffer moeda() {
    Buffer b = silence(0.62f);
    // A brief pickup, five semitones below the main bell that follows 0.07 s later.
    add_bell(b, 0, midi_hz(83), 0.5f, {{1, 1, 0.05f}, {2, 0.3f, 0.03f}});
    add_bell(b, 0.07f, midi_hz(88), 0.7f, BELL);
    // One quiet partial an octave above the main bell, started with it to brighten its attack.
    add_bell(b, 0.07f, midi_hz(100), 0.08f, {{1, 1, 0.12f}});
    add_reverb(b, 0.25f, 0.7f);
    return b;
}

Buffer carta() {
    Buffer b = silence(0.22f);
    Noise n(11);
    swish(b, n, 0, 0.16f, 1800, 5200, 1.2f, 1.0f);
    thump(b, 0.01f, 320, 260, 0.18f, 0.01f);
    return b;
}

Buffer distribuir() {
    Buffer b = silence(0.62f);
    Noise n(12);
    for (int k = 0; k < 4; ++k) {
        // Each pass starts 0.11 s after the last and sits 6% of the base pitch higher. For k = 3,
        // at is 0.33 and up is 1.18, so the swish runs from 1770 to 5428 Hz and its thump falls at
        // 0.42 s.
        float at = 0.11f * k, up = 1.0f + 0.06f * k;
        swish(b, n, at, 0.13f, 1500 * up, 4600 * up, 1.3f, 0.9f);
        thump(b, at + 0.09f, 300, 250, 0.12f, 0.01f);
    }
    return b;
}

Buffer turno() {
    Buffer b = silence(1.0f);
    add_bell(b, 0, midi_hz(67), 0.6f, GLASS, 0.004f);
    // This bell and the next start together, a fifth and an octave above the first, which is still
    // ringing.
    add_bell(b, 0.09f, midi_hz(74), 0.55f, GLASS, 0.004f);
    add_bell(b, 0.09f, midi_hz(79), 0.25f, GLASS, 0.004f);
    add_reverb(b, 0.35f, 0.8f);
    return b;
}

Buffer banner() {
    Buffer b = silence(0.75f);
    Noise n(13);
    add_noise(b, 0, 0.45f, n, [](float t) { return 0.8f * env_swell(t, 0.45f); }, [](Biquad& f, float t) {
        // u runs from 0 to 1, so the sine takes the centre from 400 up to 2600 Hz at the midpoint
        // and back to 400.
        float u = t / 0.45f;
        f.bandpass(400 + 2200 * std::sin(PI * u), 1.0f);
    });
    float notes[] = {84, 88, 91};
    // The bells enter at 0.24, 0.31 and 0.38 s, all before the noise swell ends at 0.45 s.
    for (int k = 0; k < 3; ++k) add_bell(b, 0.24f + 0.07f * k, midi_hz(notes[k]), 0.22f, GLASS);
    add_reverb(b, 0.3f, 0.75f);
    return b;
}

Buffer mover() {
    Buffer b = silence(0.3f);
    Noise n(14);
    thump(b, 0, 200, 120, 0.6f, 0.04f);
    // Decays of 0.03 and 0.015 s make this a knock, not a ring.
    add_bell(b, 0.0f, 420, 0.3f, {{1, 1, 0.03f}, {2.3f, 0.4f, 0.015f}});
    add_noise(b, 0, 0.25f, n, [](float t) { return 0.6f * env_perc(t, 0.02f, 0.06f); },
              [](Biquad& f, float) { f.bandpass(1300, 0.8f); });
    return b;
}

Buffer golpe() {
    Buffer b = silence(0.38f);
    Noise n(15);
    thump(b, 0, 300, 110, 0.8f, 0.06f);
    add_tone(b, 0, 0.1f, glide(520, 380, 0.05f), perc(0.45f, 0.001f, 0.025f), sine);
    add_noise(b, 0, 0.12f, n, [](float t) { return 1.1f * env_perc(t, 0.0008f, 0.02f); },
              [](Biquad& f, float) { f.bandpass(1200, 0.8f); });
    add_noise(b, 0, 0.08f, n, [](float t) { return 0.6f * env_perc(t, 0.0005f, 0.008f); },
              [](Biquad& f, float) { f.bandpass(3200, 1.0f); });
    // Gain and clipping act on the sum, so the stacked attack is shaped as one sound. A layer
    // added after this loop would escape both.
    for (float& v : b) v = soft_clip(1.6f * v);
    return b;
}

Buffer corte() {
    Buffer b = silence(0.45f);
    Noise n(16);
    add_noise(b, 0, 0.16f, n, [](float t) { return 1.2f * env_swell(t, 0.16f); }, [](Biquad& f, float t) {
        // Falls by equal ratios from 6500 to 2500 Hz, passing about 4031 Hz halfway.
        f.bandpass(6500 * std::pow(2500.0f / 6500.0f, t / 0.16f), 1.4f);
    });
    // The ratios are not whole multiples, which makes the ring metallic. It starts at 0.06 s,
    // while the noise sweep is still going.
    add_bell(b, 0.06f, 2350, 0.22f, {{1, 1, 0.12f}, {1.58f, 0.7f, 0.09f}, {2.17f, 0.45f, 0.07f}, {2.94f, 0.3f, 0.05f}},
             0.003f);
    add_reverb(b, 0.2f, 0.6f);
    return b;
}

Buffer flecha() {
    Buffer b = silence(0.45f);
    Noise n(17);
    // A 196 Hz string that falls by 60 dB in 0.18 s. The last argument seeds the pluck's own
    // noise, so it takes no draws from n.
    add_pluck(b, 0, 196, 0.5f, 0.18f, 0.5f, 170);
    add_tone(b, 0.015f, 0.08f, glide(1700, 600, 0.06f), perc(0.2f, 0.002f, 0.02f), sine);
    // The last factor only falls to 0.32 by the end of the burst; it leans the swell towards its
    // start and does not end it.
    add_noise(b, 0.03f, 0.34f, n, [](float t) { return 0.9f * env_swell(t, 0.34f) * (1 - t / 0.5f); },
              [](Biquad& f, float t) {
                  float u = t / 0.34f;
                  // The 0.8 stops the sine short of a full arch: the centre climbs from 1200 to
                  // 3400 Hz at u = 0.625 and ends near 2493 Hz.
                  f.bandpass(1200 + 2200 * std::sin(PI * u * 0.8f), 2.0f);
              });
    return b;
}

Buffer magia() {
    Buffer b = silence(1.1f);
    Noise n(18);
    float notes[] = {76, 80, 83, 88, 92};
    for (int k = 0; k < 5; ++k) {
        float f = midi_hz(notes[k]);
        // Vibrato of 0.6% either way, about a tenth of a semitone, six times a second. The last
        // note starts at 0.24 s and ends at 0.94 s, which leaves 0.16 s for the reverb.
        add_tone(b, 0.06f * k, 0.7f, [=](float t) { return f * (1 + 0.006f * std::sin(TAU * 6 * t)); },
                 perc(0.3f, 0.01f, 0.2f), [](float p) { return sine(p) + 0.25f * sine(2 * p) + 0.1f * sine(3 * p); });
    }
    add_tone(b, 0, 0.9f, constant(midi_hz(64)), [](float t) { return 0.2f * env_swell(t, 0.9f); }, sine);
    add_tone(b, 0, 0.9f, constant(midi_hz(71)), [](float t) { return 0.12f * env_swell(t, 0.9f); }, sine);
    // Sparkle: short high grains at seeded times.
    for (int k = 0; k < 14; ++k) {
        // The time is drawn before the pitch, and both come from one sequence, so swapping them
        // would change all the grains.
        float at = n.uniform(0.05f, 0.65f), f = n.uniform(3500, 7000);
        add_tone(b, at, 0.06f, constant(f), perc(0.06f, 0.002f, 0.015f), sine);
    }
    add_reverb(b, 0.45f, 0.85f);
    return b;
}

Buffer cura() {
    Buffer b = silence(1.2f);
    float notes[] = {72, 76, 79, 84};
    for (int k = 0; k < 4; ++k) add_bell(b, 0.09f * k, midi_hz(notes[k]), 0.4f, BELL, 0.006f);
    // A quiet chord one octave below the first three bells, with its level wavering by 20% five
    // times a second.
    for (float note : {60.0f, 64.0f, 67.0f})
        add_tone(b, 0, 1.0f, constant(midi_hz(note)),
                 [](float t) { return 0.09f * env_swell(t, 1.0f) * (1 + 0.2f * std::sin(TAU * 5 * t)); }, sine);
    add_reverb(b, 0.4f, 0.85f);
    return b;
}

Buffer converter() {
    Buffer b = silence(0.95f);
    // FM: the carrier glides up and back while the modulation index swells, so
    // the tone seems to change its substance.
    const float len = 0.75f;
    // Phases of carrier and modulator, counted in cycles and summed sample by sample. With a
    // moving frequency, multiplying it by the time would give the wrong pitch.
    double pc = 0, pm = 0;
    for (int i = 0; i < samples(len); ++i) {
        float t = float(i) / RATE, u = t / len;
        // Climbs an octave from 300 to 600 Hz in the first half, then falls to 450. Both branches
        // give 600 at u = 0.5, so the pitch does not jump.
        float base = u < 0.5f ? 300 * std::pow(2.0f, u * 2) : 600 * std::pow(0.75f, (u - 0.5f) * 2);
        float fc = base * (1 + 0.03f * std::sin(TAU * 8 * t));
        // Zero at both ends, where the tone is a pure sine, and 2.5 in the middle, where its
        // overtones are strongest.
        float index = 2.5f * std::sin(PI * u);
        b[size_t(i)] += 0.55f * env_gate(t, 0.05f, 0.2f, len) * std::sin(TAU * float(pc) + index * std::sin(TAU * float(pm)));
        pc += fc / RATE;
        // The modulator follows the carrier at 1.5 times its frequency, so the overtones keep
        // their ratios while the pitch moves.
        pm += fc * 1.5 / RATE;
        // Dropping whole cycles leaves the sine unchanged and keeps the phase small enough to lose
        // little when cast to float.
        pc -= std::floor(pc);
        pm -= std::floor(pm);
    }
    add_bell(b, 0.62f, midi_hz(88), 0.2f, GLASS);
    add_reverb(b, 0.3f, 0.8f);
    return b;
}

Buffer morte() {
    Buffer b = silence(0.95f);
    Noise n(19);
    // The falling tone has its own buffer so that the closing low-pass acts on it alone; the thump
    // and noise below go straight into b.
    Buffer fall = silence(0.95f);
    add_tone(fall, 0, 0.6f, glide(440, 110, 0.6f), [](float t) { return 0.45f * env_gate(t, 0.01f, 0.15f, 0.6f); },
             [](float p) { return saw(p, 8); });
    Biquad lp;
    for (size_t i = 0; i < fall.size(); ++i) {
        float t = float(i) / RATE;
        // Redesigned for each sample: the cutoff falls from 2000 to 500 Hz over 0.6 s and then
        // stays. The filter object must live outside the loop to carry its state across.
        lp.lowpass(2000 * std::pow(0.25f, std::min(t / 0.6f, 1.0f)), 0.8f);
        b[i] += lp.process(fall[i]);
    }
    // Lands just before the falling tone ends at 0.6 s, so that no gap opens between fall and
    // impact.
    thump(b, 0.55f, 90, 50, 0.9f, 0.1f);
    add_noise(b, 0.55f, 0.3f, n, [](float t) { return 0.35f * env_perc(t, 0.002f, 0.06f); },
              [](Biquad& f, float) { f.lowpass(600, 0.7f); });
    return b;
}

Buffer explosao() {
    Buffer b = silence(1.4f);
    Noise n(20);
    add_noise(b, 0, 1.3f, n, [](float t) { return 1.0f * env_perc(t, 0.003f, 0.3f); },
              [](Biquad& f, float t) { f.lowpass(5000 * std::pow(0.08f, std::min(t / 1.1f, 1.0f)), 0.8f); });
    add_noise(b, 0, 0.8f, n, [](float t) { return 0.8f * env_perc(t, 0.004f, 0.18f); },
              [](Biquad& f, float) { f.bandpass(500, 0.7f); });
    thump(b, 0, 110, 40, 0.8f, 0.3f);
    // Crackle: sparse short bursts, thinning out.
    for (int k = 0; k < 26; ++k) {
        // Squaring crowds the bursts towards the start: a draw of 0.5 gives 0.24 s, so about half
        // fall before that and the rest spread out to 0.84 s.
        float at = 0.04f + std::pow(n.uniform(0, 1), 2.0f) * 0.8f;
        float f = n.uniform(1500, 4000);
        // The factor 1 - at also weakens late bursts; one at 0.84 s keeps only 16% of the level.
        add_noise(b, at, 0.02f, n, [=](float t) { return 0.35f * env_perc(t, 0.0005f, 0.004f) * (1 - at); },
                  [=](Biquad& fl, float) { fl.bandpass(f, 1.5f); });
    }
    // Clipped before the reverb, so the tail is fed by the shaped blast and is not itself clipped.
    for (float& v : b) v = soft_clip(1.4f * v);
    add_reverb(b, 0.25f, 0.7f);
    return b;
}

Buffer tremor() {
    Buffer b = silence(1.4f);
    Noise n(21);
    auto shape = [](float t) {
        // Rises in a straight line to 1 at 0.15 s, where the decay takes over at the same value;
        // by 0.6 s it is down to about 0.37.
        float e = t < 0.15f ? t / 0.15f : std::exp(-(t - 0.15f) / 0.45f);
        // Two tremors at 9 and 13 Hz multiply, so the shaking is uneven. Together they can lift
        // the level to 1.62 times e.
        return e * (1 + 0.35f * std::sin(TAU * 9 * t)) * (1 + 0.2f * std::sin(TAU * 13 * t));
    };
    // Brown noise through a low-pass: the rumble.
    float brown = 0;
    Biquad lp;
    lp.lowpass(220, 0.7f);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / RATE;
        // A leaky running sum. The factor 0.98 pulls it back towards zero; without it the sum
        // would wander ever further off.
        brown = 0.98f * brown + 0.2f * n.white();
        b[i] += 1.6f * lp.process(brown) * shape(t);
    }
    add_tone(b, 0, 1.4f, constant(55), [&](float t) { return 0.25f * shape(t); }, sine);
    add_noise(b, 0, 1.4f, n, [&](float t) { return 0.5f * shape(t); }, [](Biquad& f, float) { f.bandpass(380, 1.2f); });
    for (int k = 0; k < 30; ++k) {
        float at = n.uniform(0.05f, 1.1f);
        // u is the grain's own time, while shape(at) is fixed by its start, so grains fade along
        // with the rumble.
        add_noise(b, at, 0.03f, n, [=](float u) { return 0.18f * env_perc(u, 0.001f, 0.006f) * shape(at); },
                  [](Biquad& f, float) { f.bandpass(900, 1.5f); });
    }
    return b;
}

Buffer vento() {
    Buffer b = silence(1.5f);
    Noise n(22);
    add_noise(b, 0, 1.5f, n, [](float t) { return 0.9f * env_swell(t, 1.5f); }, [](Biquad& f, float t) {
        // The centre rises from 500 to 1100 Hz in the middle of the gust and returns.
        f.bandpass(500 + 600 * std::sin(PI * t / 1.5f), 2.5f);
    });
    // A narrow whistle whose swell is shifted to run from 0.2 to 1.3 s, inside the gust. It relies
    // on env_swell accepting times outside its length.
    add_noise(b, 0, 1.5f, n, [](float t) { return 0.25f * env_swell(t - 0.2f, 1.1f); },
              [](Biquad& f, float t) { f.bandpass(1700 + 300 * std::sin(TAU * 0.8f * t), 8.0f); });
    return b;
}

// Brass: a saw whose brightness follows its envelope.
void brass(Buffer& b, float at, float note, float len, float level) {
    // The scratch buffer runs 0.05 s past the note to catch the filter's ringing. Each call has
    // its own buffer and filter, so overlapping notes do not disturb each other.
    Buffer v = silence(at + len + 0.05f);
    add_tone(v, at, len, [=](float t) { return midi_hz(note) * (1 + 0.004f * std::sin(TAU * 5.5f * t)); },
             [=](float t) { return level * env_gate(t, 0.03f, 0.08f, len); }, [](float p) { return saw(p, 10); });
    Biquad lp;
    // Bounded by both buffers: a note that runs past the end of b is cut off there.
    for (size_t i = 0; i < v.size() && i < b.size(); ++i) {
        float t = float(i) / RATE - at;
        // Zero before the note, then a quick opening over 0.05 s and a slow settling to 0.75. The
        // cutoff thus goes from 500 to about 3520 Hz and back to 2900.
        float bright = t < 0 ? 0.0f : std::min(1.0f, t / 0.05f) * (0.75f + 0.25f * std::exp(-t / 0.2f));
        lp.lowpass(500 + 3200 * bright, 0.8f);
        b[i] += lp.process(v[i]);
    }
}

Buffer vitoria() {
    Buffer b = silence(2.3f);
    Noise n(23);
    struct Note {
        float at, note, len;
    };
    const Note melody[] = {{0, 67, 0.13f}, {0.15f, 72, 0.13f}, {0.3f, 76, 0.13f}, {0.45f, 79, 0.3f},
                           {0.78f, 76, 0.12f}, {0.92f, 79, 1.1f}};
    for (const Note& m : melody) brass(b, m.at, m.note, m.len, 0.42f);
    // The chord joins the last melody note at 0.92 s, each voice at a third of its level so that
    // the tune stays on top.
    for (float note : {60.0f, 64.0f, 67.0f, 72.0f}) brass(b, 0.92f, note, 1.1f, 0.14f);
    for (float at : {0.45f, 0.92f}) thump(b, at, 130, 118, 0.45f, 0.22f);
    add_noise(b, 0.92f, 1.2f, n, [](float t) { return 0.12f * env_perc(t, 0.005f, 0.5f); },
              [](Biquad& f, float) { f.highpass(6000, 0.7f); });
    add_reverb(b, 0.35f, 0.85f);
    return b;
}

Buffer derrota() {
    Buffer b = silence(2.1f);
    struct Note {
        float at, note, len;
    };
    const Note melody[] = {{0, 67, 0.34f}, {0.38f, 66, 0.34f}, {0.76f, 65, 0.34f}, {1.14f, 64, 0.8f}};
    Buffer v = silence(2.1f);
    for (const Note& m : melody) {
        // Only the final note, 0.8 s long, passes this test and gets vibrato.
        float vib = m.len > 0.5f ? 0.012f : 0.0f;
        // The extra factor t makes the vibrato grow from nothing to about 1% at the end of the
        // note.
        add_tone(v, m.at, m.len, [=](float t) { return midi_hz(m.note) * (1 + vib * std::sin(TAU * 5 * t) * t); },
                 [=](float t) { return 0.5f * env_gate(t, 0.04f, 0.12f, m.len); }, [](float p) { return hollow(p, 5); });
    }
    // Mixed into v, not b, so that the chord goes through the same low-pass as the tune.
    for (float note : {45.0f, 48.0f, 52.0f})
        add_tone(v, 1.14f, 0.85f, constant(midi_hz(note)), [](float t) { return 0.1f * env_gate(t, 0.1f, 0.4f, 0.85f); },
                 sine);
    Biquad lp;
    lp.lowpass(1500, 0.7f);
    for (size_t i = 0; i < v.size(); ++i) b[i] += lp.process(v[i]);
    add_reverb(b, 0.35f, 0.85f);
    return b;
}

Buffer protecao() {
    Buffer b = silence(1.0f);
    Noise n(24);
    // The centre rises from 800 to 6000 Hz, a factor of 7.5, over the burst.
    add_noise(b, 0, 0.32f, n, [](float t) { return 0.5f * env_swell(t, 0.32f); },
              [](Biquad& f, float t) { f.bandpass(800 * std::pow(7.5f, t / 0.32f), 2.0f); });
    add_bell(b, 0.1f, 880, 0.3f, {{1, 1, 0.4f}, {2.4f, 0.5f, 0.25f}, {3.9f, 0.3f, 0.15f}, {5.6f, 0.15f, 0.1f}}, 0.01f);
    for (float f : {440.0f, 660.0f})
        add_tone(b, 0.05f, 0.85f, constant(f),
                 [](float t) { return 0.12f * env_swell(t, 0.85f) * (1 + 0.3f * std::sin(TAU * 5 * t)); }, sine);
    add_reverb(b, 0.35f, 0.8f);
    return b;
}

Buffer raizes() {
    Buffer b = silence(0.95f);
    Noise n(25);
    // Creak: a train of clicks at a wandering rate through two wood resonances.
    Buffer clicks = silence(0.95f);
    float t = 0.02f;
    while (t < 0.75f) {
        size_t k = size_t(samples(t));
        // A click is a single non-zero sample, which the two resonant filters below turn into a
        // short ring. The check above guards the index.
        if (k < clicks.size()) clicks[k] = 1.0f * env_swell(t, 0.8f);
        // The rate stays between 24 and 62 clicks a second, so the step is always positive and the
        // loop ends. Around the middle it is near 58, or 17 ms between clicks.
        t += 1.0f / (28 + 30 * std::sin(PI * t / 0.75f) + n.uniform(-4, 4));
    }
    Biquad r1, r2;
    r1.bandpass(700, 6);
    r2.bandpass(1450, 8);
    // Both resonances hear the same clicks side by side, each with its own state; chaining them
    // would let through little of either.
    for (size_t i = 0; i < b.size(); ++i) b[i] += 2.0f * r1.process(clicks[i]) + 1.2f * r2.process(clicks[i]);
    add_noise(b, 0, 0.9f, n, [](float u) { return 0.35f * env_swell(u, 0.9f); },
              [](Biquad& f, float) { f.lowpass(220, 0.8f); });
    for (int k = 0; k < 18; ++k) {
        float at = n.uniform(0.1f, 0.8f);
        add_noise(b, at, 0.015f, n, [](float u) { return 0.25f * env_perc(u, 0.0005f, 0.003f); },
                  [](Biquad& f, float) { f.lowpass(2200, 0.7f); });
    }
    return b;
}

Buffer maldicao() {
    Buffer b = silence(1.2f);
    Noise n(26);
    Buffer v = silence(1.2f);
    // Two notes six semitones apart, a tritone. Taking t off the note number lowers both by a
    // semitone a second, which keeps the interval intact.
    for (float note : {58.0f, 64.0f})
        add_tone(v, 0, 1.05f, [=](float t) { return midi_hz(note - t); },
                 [](float t) { return 0.35f * env_gate(t, 0.12f, 0.3f, 1.05f) * (1 + 0.4f * std::sin(TAU * 7 * t)); },
                 [](float p) { return saw(p, 8); });
    Biquad lp;
    lp.lowpass(900, 0.9f);
    for (size_t i = 0; i < v.size(); ++i) b[i] += lp.process(v[i]);
    // This 58 is a frequency in hertz, unlike the note number 58 above.
    add_tone(b, 0, 1.05f, constant(58), [](float t) { return 0.3f * env_gate(t, 0.2f, 0.3f, 1.05f); }, sine);
    // Grows with the square of time: halfway, at 0.35 s, it has a quarter of the level it is
    // heading for before the gate closes it.
    add_noise(b, 0, 0.7f, n, [](float t) { return 0.3f * (t / 0.7f) * (t / 0.7f) * env_gate(t, 0.01f, 0.05f, 0.7f); },
              [](Biquad& f, float) { f.bandpass(1200, 2.0f); });
    add_reverb(b, 0.4f, 0.85f);
    return b;
}

}  // namespace

// The names become file names, so they must be unique or one sound would overwrite another. The
// list is built on the first call and lives until the program ends; it holds function pointers, so
// nothing is rendered here.
const std::vector<Effect>& effects() {
    static const std::vector<Effect> list = {
        {"banner", banner},       {"carta", carta},         {"clique", clique},       {"converter", converter},
        {"corte", corte},         {"cura", cura},           {"derrota", derrota},     {"distribuir", distribuir},
        {"explosao", explosao},   {"flecha", flecha},       {"golpe", golpe},         {"magia", magia},
        {"moeda", moeda},         {"morte", morte},         {"mover", mover},         {"negado", negado},
        {"selecionar", selecionar}, {"tremor", tremor},     {"turno", turno},         {"vitoria", vitoria},
        {"vento", vento},         {"protecao", protecao},   {"raizes", raizes},       {"maldicao", maldicao},
    };
    return list;
}

// The order matters. The high-pass and the fades can both change the peak, so they come before
// normalise; the loudness cap comes last and only ever lowers the level, which leaves dense sounds
// with a peak below -1 dB. A silent buffer passes through, since its loudness of 0 never exceeds
// the cap.
Buffer finish_effect(Buffer b) {
    Biquad dc;
    dc.highpass(30, 0.7f);
    for (float& v : b) v = dc.process(v);
    fade_edges(b, 0.002f, 0.03f);
    normalise(b, -1.0f);
    // A dense sound at full peak would sound far louder than a sparse one: its
    // loudest 50 ms may not pass LOUDEST_DB.
    float loud = loudest_rms(b, 0.05f), cap = db_gain(LOUDEST_DB);
    if (loud > cap)
        for (float& v : b) v *= cap / loud;
    return b;
}

}  // namespace sons
