/*
 * Wraps stb_vorbis to decode an Ogg Vorbis file from memory piece by piece.
 */
#include "engine/audio/ogg_stream.hpp"

#include <climits>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace eng {

std::unique_ptr<OggStream> OggStream::open(std::string_view bytes) {
    // stb_vorbis takes the length as an int, so anything larger is refused before the cast.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) return nullptr;
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                           static_cast<int>(bytes.size()), &error, nullptr);
    if (!v) return nullptr;
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    if (info.channels < 1 || info.sample_rate < 1) {
        stb_vorbis_close(v);
        return nullptr;
    }
    // From here the object owns the decoder and its destructor closes it; the failure path above
    // has to close it by hand.
    std::unique_ptr<OggStream> s(new OggStream());
    s->vorbis_ = v;
    s->rate_ = static_cast<int>(info.sample_rate);
    s->channels_ = info.channels;
    s->frames_ = stb_vorbis_stream_length_in_samples(v);
    return s;
}

OggStream::~OggStream() {
    if (vorbis_) stb_vorbis_close(vorbis_);
}

int OggStream::read(int16_t* stereo, int frames) {
    int done = 0;
    while (done < frames) {
        // The room is given in shorts but the answer comes in frames: 100 missing frames ask for
        // 200 shorts, and done grows by at most 100. Asking for two channels makes the output
        // stereo whatever the file has.
        const int n = stb_vorbis_get_samples_short_interleaved(vorbis_, 2, stereo + 2 * done, 2 * (frames - done));
        if (n <= 0) break;
        done += n;
    }
    return done;
}

bool OggStream::rewind() {
    return stb_vorbis_seek_start(vorbis_) != 0;
}

}  // namespace eng
