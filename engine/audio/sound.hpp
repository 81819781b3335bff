#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/arquivos.hpp"

namespace eng {

struct SoundLoad {
    // An Ogg sound longer than this is kept encoded and decoded bit by bit
    // while it plays (music, ambience); shorter ones are decoded at once.
    double stream_longer_than_s = 10.0;
};

// Sound data shared by every player that plays it: decoded samples (always
// 16-bit stereo, mono spread to both sides), or the encoded bytes of a long
// Ogg stream. Immutable once made, so it may be shared across threads.
class Sound {
public:
    // Ogg Vorbis or WAV (PCM 8, 16, 24 or 32 bits, or float; mono or stereo),
    // told apart by their first bytes. Nothing for anything else, or for a
    // damaged or empty file.
    static std::shared_ptr<const Sound> from_bytes(std::string name, std::string bytes, const SoundLoad& load = {});

    const std::string& name() const { return name_; }
    int rate() const { return rate_; }
    int channels() const { return channels_; }  // of the file; playback is stereo
    int64_t frames() const { return frames_; }
    double duration_s() const { return rate_ > 0 ? static_cast<double>(frames_) / rate_ : 0.0; }

    bool streamed() const { return streamed_; }
    const std::vector<int16_t>& samples() const { return samples_; }  // interleaved stereo, when not streamed
    const std::string& encoded() const { return encoded_; }           // the Ogg file, when streamed

private:
    Sound() = default;
    std::string name_;
    int rate_ = 0;
    int channels_ = 0;
    int64_t frames_ = 0;
    bool streamed_ = false;
    std::vector<int16_t> samples_;
    std::string encoded_;
};

// A packaged sound by path; nothing when missing or unreadable, without a message.
std::shared_ptr<const Sound> load_sound(const base::Fonte& files, std::string_view path, const SoundLoad& load = {});

}  // namespace eng
