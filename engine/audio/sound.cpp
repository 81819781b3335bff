/*
 * Turns the bytes of a sound file into a Sound, telling Ogg from everything else by its first four
 * bytes. A WAV goes through parse_wav, which walks the chunks, checks the format and converts each
 * sample to 16-bit stereo. An Ogg is decoded in full on the spot, unless its claimed length passes
 * the load limit, in which case the encoded bytes are kept instead. A failure to open, parse or
 * decode any frame gives a null pointer.
 */
#include "engine/audio/sound.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/audio/ogg_stream.hpp"

namespace eng {

namespace {

// Assembled byte by byte, so neither the host's byte order nor the alignment of p matters. The top
// byte is widened first because shifting a promoted int by 24 could reach its sign bit.
uint32_t u32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
}
uint16_t u16(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

// NaN needs its own test because clamping would let it through to the rounding. The scale is
// symmetric: 1.0 gives 32767 and -1.0 gives -32767, so -32768 never comes out.
int16_t from_float(double v) {
    if (!(v == v)) return 0;  // NaN
    return static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
}

// One sample of any supported encoding as 16 bits.
int16_t sample(const char* p, int format, int bits) {
    if (format == 3) {
        if (bits == 32) {
            float f;
            std::memcpy(&f, p, 4);
            return from_float(f);
        }
        double d;
        std::memcpy(&d, p, 8);
        return from_float(d);
    }
    switch (bits) {
        case 8:
            // 8-bit WAV is unsigned with silence at 128: byte 0 becomes -32768, 128 becomes 0 and
            // 255 becomes 32512.
            return static_cast<int16_t>((static_cast<unsigned char>(p[0]) - 128) << 8);
        case 16:
            return static_cast<int16_t>(u16(p));
        case 24:
            // The low byte comes first, so the upper 16 bits start one byte in (two for 32 bits);
            // the rest is cut off, not rounded.
            return static_cast<int16_t>(u16(p + 1));
        default:
            return static_cast<int16_t>(u16(p + 2));
    }
}

struct Wav {
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> stereo;
};

// RIFF WAVE with bounds checked at every step: a pack's file is outside input.
std::optional<Wav> parse_wav(const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return std::nullopt;
    int format = 0, channels = 0, rate = 0, bits = 0, align = 0;
    const char* data = nullptr;
    size_t data_size = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const char* id = b.data() + at;
        const size_t size = u32(id + 4);
        const size_t body = at + 8;
        const size_t avail = b.size() - body;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (size < 16 || size > avail) return std::nullopt;
            const char* f = b.data() + body;
            format = u16(f);
            channels = u16(f + 2);
            // Capped at 1048576 while still unsigned, so a huge claimed rate cannot turn negative
            // as an int.
            rate = static_cast<int>(std::min<uint32_t>(u32(f + 4), 1u << 20));
            align = u16(f + 12);
            bits = u16(f + 14);
            if (format == 0xfffe) {  // extensible: the sub-format's first two bytes say PCM or float
                if (size < 40) return std::nullopt;
                format = u16(f + 24);
            }
        } else if (std::memcmp(id, "data", 4) == 0) {
            data = b.data() + body;
            data_size = std::min(size, avail);  // a writer that never filled the size in: take what is there
            break;
        }
        if (size > avail) return std::nullopt;
        // Chunks are padded to even length without counting the pad: a 5-byte body moves on by 6.
        // A pad missing at the end of the file leaves at one past it, and the loop condition stops
        // there.
        at = body + size + (size & 1);
    }
    const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool flt = format == 3 && (bits == 32 || bits == 64);
    // The walk stops at the data chunk, so a format chunk placed after it is not seen and the file
    // is rejected here with format still 0.
    if (!data || !(pcm || flt) || channels < 1 || channels > 2 || rate < 1) return std::nullopt;
    // align is both the divisor and the stride below. Tying it to the sample size rules out zero
    // and keeps each read inside its frame; 16-bit stereo must say 4.
    if (align != channels * bits / 8) return std::nullopt;
    const size_t frames = data_size / static_cast<size_t>(align);
    if (frames == 0) return std::nullopt;

    Wav w;
    w.rate = rate;
    w.channels = channels;
    w.stereo.resize(frames * 2);
    const int step = bits / 8;
    for (size_t i = 0; i < frames; ++i) {
        const char* p = data + i * static_cast<size_t>(align);
        const int16_t l = sample(p, format, bits);
        w.stereo[2 * i] = l;
        w.stereo[2 * i + 1] = channels == 2 ? sample(p + step, format, bits) : l;
    }
    return w;
}

}  // namespace

std::shared_ptr<const Sound> Sound::from_bytes(std::string name, std::string bytes, const SoundLoad& load) {
    std::shared_ptr<Sound> s(new Sound());
    s->name_ = std::move(name);
    if (bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0) {
        auto ogg = OggStream::open(bytes);
        if (!ogg) return nullptr;
        s->rate_ = ogg->rate();
        s->channels_ = ogg->channels();
        s->frames_ = ogg->frames();
        // A claimed length of zero, or one exactly at the limit, goes on to the full decode.
        if (s->frames_ > 0 && s->duration_s() > load.stream_longer_than_s) {
            ogg.reset();
            s->streamed_ = true;
            s->encoded_ = std::move(bytes);
            return s;
        }
        // Decode at once; the length the file claims is only a hint.
        std::vector<int16_t>& out = s->samples_;
        // Counted in frames of two samples. Each pass grows the buffer by a whole chunk and trims
        // it to what arrived, and a short read ends the loop: reads of 4096 and 904 leave 10000
        // samples.
        constexpr int chunk = 4096;
        for (;;) {
            const size_t at = out.size();
            out.resize(at + 2 * chunk);
            const int n = ogg->read(out.data() + at, chunk);
            out.resize(at + 2 * static_cast<size_t>(n));
            if (n < chunk) break;
        }
        s->frames_ = static_cast<int64_t>(out.size() / 2);
        if (s->frames_ == 0) return nullptr;
        return s;
    }
    auto wav = parse_wav(bytes);
    if (!wav) return nullptr;
    s->rate_ = wav->rate;
    s->channels_ = wav->channels;
    s->frames_ = static_cast<int64_t>(wav->stereo.size() / 2);
    s->samples_ = std::move(wav->stereo);
    return s;
}

std::shared_ptr<const Sound> load_sound(const base::Fonte& files, std::string_view path, const SoundLoad& load) {
    auto bytes = files.ler(path);
    if (!bytes) return nullptr;
    return Sound::from_bytes(std::string(path), std::move(*bytes), load);
}

}  // namespace eng
