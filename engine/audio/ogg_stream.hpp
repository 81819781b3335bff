#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

struct stb_vorbis;

namespace eng {

// A decoder over an Ogg Vorbis file in memory that hands out 16-bit stereo
// in pieces. The bytes must outlive it. One thread at a time.
class OggStream {
public:
    static std::unique_ptr<OggStream> open(std::string_view bytes);  // nothing when not a readable Vorbis file
    ~OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    int rate() const { return rate_; }
    int channels() const { return channels_; }
    int64_t frames() const { return frames_; }  // the whole length, 0 when the file does not tell

    int read(int16_t* stereo, int frames);  // frames written; fewer (or 0) at the end
    bool rewind();

private:
    OggStream() = default;
    stb_vorbis* vorbis_ = nullptr;
    int rate_ = 0;
    int channels_ = 0;
    int64_t frames_ = 0;
};

}  // namespace eng
