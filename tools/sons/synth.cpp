/*
 * Supplies the filter design, bell and string generators, reverb, level tools and WAV output
 * behind the sounds. Generators add into the caller's buffer, so layers stack, and with wrap they
 * carry on at its start, as a loop needs. Filters and reverbs keep state between samples, so one
 * object should serve one continuous signal, fed in order.
 */
#include "synth.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>

namespace sons {

// Kind 0 is a low-pass, 1 a high-pass and anything else a band-pass with a gain of 1 at its
// centre. Only coefficients change, so a running filter can be retuned. q must not be zero.
void Biquad::design(float f, float q, int kind) {
    // Keeps w below PI; beyond it the sine, and with it alpha, would turn negative and the filter
    // unstable.
    f = std::clamp(f, 10.0f, RATE * 0.45f);
    float w = TAU * f / RATE, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    float b0, b1, b2;
    if (kind == 0) {
        b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
    } else if (kind == 1) {
        b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
    } else {
        b0 = alpha, b1 = 0, b2 = -alpha;
    }
    float a0 = 1 + alpha;
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0;
    a1_ = -2 * cw / a0, a2_ = (1 - alpha) / a0;
}

void add_bell(Buffer& out, float start, float freq, float level, const std::vector<Partial>& partials, float attack,
              bool wrap) {
    for (const Partial& p : partials) {
        float f = freq * p.ratio;
        // Skips partials close to or above half the sample rate, which would fold back as false
        // pitches.
        if (f > RATE * 0.45f) continue;
        float len = attack + p.decay * 7.0f;
        add_tone(out, start, len, [&](float) { return f; },
                 [&](float t) { return level * p.level * env_perc(t, attack, p.decay); }, sine, wrap);
    }
}

void add_pluck(Buffer& out, float start, float freq, float level, float decay, float brightness, uint64_t seed,
               bool wrap) {
    Noise noise(seed);
    // Whole samples only, so high notes are slightly off pitch. At least 2, so that a sample
    // always has a distinct neighbour.
    int period = std::max(2, int(std::lround(RATE / freq)));
    std::vector<float> line(static_cast<size_t>(period));
    // A softened burst: the brightness sets how much of the noise's top survives.
    float prev = 0;
    for (float& v : line) {
        float w = noise.white();
        prev = prev + brightness * (w - prev);
        v = prev;
    }
    // Loss per pass so that the string falls by 60 dB in `decay` seconds.
    float loss = std::pow(0.001f, float(period) / (decay * RATE));
    int n = samples(decay * 1.2f), i0 = samples(start), size = int(out.size());
    size_t pos = 0;
    for (int i = 0; i < n; ++i) {
        size_t next = (pos + 1) % line.size();
        float v = line[pos];
        // Averaging neighbours wears down high frequencies faster than low ones, as on a real
        // string.
        line[pos] = loss * 0.5f * (line[pos] + line[next]);
        pos = next;
        // Short ramps of 40 samples in and 400 out prevent clicks at the ends.
        float fade = i < 40 ? float(i) / 40.0f : 1.0f;
        float tail = i > n - 400 ? float(n - i) / 400.0f : 1.0f;
        int k = i0 + i;
        if (wrap) k %= size;
        if (k >= size) break;
        out[size_t(k)] += level * v * fade * tail;
    }
}

Reverb::Reverb(float room, float damp) : room_(room), damp_(damp) {
    // Delays in samples, chosen unequal so that the echoes do not pile up on the same instants.
    for (int d : {1116, 1188, 1277, 1356, 1422, 1491}) combs_.push_back({std::vector<float>(size_t(d)), 0, 0});
    for (int d : {556, 441, 341}) allpasses_.push_back({std::vector<float>(size_t(d)), 0});
}

float Reverb::process(float x) {
    float in = x * 0.05f, out = 0;
    // The combs run in parallel and are summed. Each feeds back a smoothed copy of its output, so
    // treble dies first; room_ must stay below 1 for the echo to fade.
    for (Comb& c : combs_) {
        float y = c.buf[c.pos];
        c.store = y * (1 - damp_) + c.store * damp_;
        c.buf[c.pos] = in + c.store * room_;
        c.pos = (c.pos + 1) % c.buf.size();
        out += y;
    }
    // These run in series, each smearing the previous output into denser echoes.
    for (Allpass& a : allpasses_) {
        float y = a.buf[a.pos];
        a.buf[a.pos] = out + y * 0.5f;
        a.pos = (a.pos + 1) % a.buf.size();
        out = y - out;
    }
    return out;
}

void add_reverb(Buffer& b, float wet, float room, float damp) {
    Reverb r(room, damp);
    for (float& v : b) v += wet * r.process(v);
}

float peak(const Buffer& b) {
    float p = 0;
    for (float v : b) p = std::max(p, std::fabs(v));
    return p;
}

float loudest_rms(const Buffer& b, float window) {
    size_t w = std::max<size_t>(1, size_t(samples(window)));
    double sum = 0, best = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        // A sliding sum: the new square enters and the one leaving the window is taken off, so the
        // cost does not depend on the window's length.
        sum += double(b[i]) * b[i];
        if (i >= w) sum -= double(b[i - w]) * b[i - w];
        best = std::max(best, sum);
    }
    return float(std::sqrt(std::max(best, 0.0) / double(std::min(w, b.size()))));
}

void normalise(Buffer& b, float peak_db) {
    float p = peak(b);
    // Silence has no peak to scale and would divide by zero.
    if (p <= 0) return;
    float k = db_gain(peak_db) / p;
    for (float& v : b) v *= k;
}

void fade_edges(Buffer& b, float in_s, float out_s) {
    // The limits keep the ramps inside a buffer shorter than the fades. Both ramps start at 0, so
    // the first and last samples become exactly 0.
    int n = int(b.size()), fi = std::min(n, samples(in_s)), fo = std::min(n, samples(out_s));
    for (int i = 0; i < fi; ++i) {
        float s = std::sin(0.5f * PI * float(i) / fi);
        b[size_t(i)] *= s * s;
    }
    for (int i = 0; i < fo; ++i) {
        float s = std::sin(0.5f * PI * float(i) / fo);
        b[size_t(n - 1 - i)] *= s * s;
    }
}

namespace {

// Writes the low byte first, as WAV requires, whatever the machine's own byte order.
void put16(std::ofstream& o, uint16_t v) {
    char c[2] = {char(v & 0xff), char(v >> 8)};
    o.write(c, 2);
}
void put32(std::ofstream& o, uint32_t v) {
    char c[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
    o.write(c, 4);
}

}  // namespace

bool write_wav(const std::string& path, const Buffer& b) {
    std::ofstream o(path, std::ios::binary);
    uint32_t data = uint32_t(b.size() * 2);
    o.write("RIFF", 4);
    // The size excludes the first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the data
    // header make 36.
    put32(o, 36 + data);
    o.write("WAVE", 4);
    o.write("fmt ", 4);
    put32(o, 16);
    put16(o, 1);  // PCM
    put16(o, 1);  // mono
    put32(o, RATE);
    put32(o, RATE * 2);
    put16(o, 2);
    put16(o, 16);
    o.write("data", 4);
    put32(o, data);
    for (float v : b) {
        // Clamped before scaling, so a sample beyond full scale flattens at 32767 and does not
        // wrap to the opposite sign.
        long s = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        put16(o, uint16_t(int16_t(s)));
    }
    // A failed open leaves the stream in a failed state and turns the writes into no-ops, so this
    // single test reports it.
    return bool(o);
}

}  // namespace sons
