/*
 * Mixes the players' sounds with an OpenAL loopback device, which produces samples only when
 * asked, and delivers them through an SDL audio callback or to a caller of render(). Decoded
 * sounds sit whole in a shared AL buffer and start at once; streamed ones are queued in small
 * chunks that each render tops up before mixing. The limiter runs last, on the finished mix. The
 * main thread changes sources while the audio thread renders, so both go through the mutex in
 * State, which is released during decoding and mixing.
 */
#include "engine/audio/openal_output.hpp"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/audio/ogg_stream.hpp"

namespace eng {

namespace {

constexpr int STREAM_BUFFERS = 4;
constexpr int CHUNK_FRAMES = 4096;

// OpenAL has one current context per process: one real mixer at a time.
std::atomic<bool> mixer_in_use{false};

// One streamed play. The decoder reads the encoded bytes of sound, so the two are held together.
// The scratch space has a slot of CHUNK_FRAMES stereo frames for each stream buffer, enough to
// refill all of them in one round.
struct Stream {
    std::unique_ptr<OggStream> ogg;
    std::shared_ptr<const Sound> sound;
    bool loop = false;
    bool ended = false;  // the decoder gave its last frame (never for a loop)
    std::vector<int16_t> scratch = std::vector<int16_t>(STREAM_BUFFERS * CHUNK_FRAMES * 2);
};

// The AL side of one player. An id of 0 marks a source that could not be created; it keeps its
// place in the list and plays nothing. A set stream means a streamed play, otherwise a decoded
// one.
struct Source {
    ALuint id = 0;
    std::array<ALuint, STREAM_BUFFERS> stream_buffers{};
    std::vector<ALuint> free_buffers;  // stream buffers not queued
    std::shared_ptr<Stream> stream;
    bool active = false;  // a play was started and has not been seen to end
};

// A stream's refill, decoded between the two locked parts of a render.
struct Refill {
    // The shared pointer keeps the stream alive while it is decoded without the lock, even if the
    // main thread stops the player meanwhile. It also tells afterwards whether the source still
    // plays that same stream.
    int source = 0;
    std::shared_ptr<Stream> stream;
    int want = 0;
    std::array<int, STREAM_BUFFERS> frames{};
    int chunks = 0;
    bool ended = false;
};

}  // namespace

// Everything a running mixer owns. It lives on the heap at a fixed address, because the SDL
// callback holds a raw pointer to it.
struct Audio::Output::State {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    SDL_AudioDeviceID sdl = 0;
    bool sdl_started = false;
    int rate = 48000;
    int device_frames = 0;
    std::string name = "manual";

    std::mutex mutex;  // every AL call on sources and buffers, and the fields below
    std::vector<Source> sources;
    struct Buffer {
        std::weak_ptr<const Sound> sound;
        ALuint id = 0;
    };
    std::map<const Sound*, Buffer> buffers;
    std::unique_ptr<Limiter> limiter;
    std::vector<Refill> refills;  // the render thread's own

    // Answers the AL buffer with the sound's samples, uploading them on first use, or 0 when that
    // fails. Call it with the mutex held. Expired entries must go before the lookup: the map is
    // keyed by address, and a new sound may get the address of a freed one and would then play the
    // old samples.
    ALuint buffer_for(const std::shared_ptr<const Sound>& sound) {
        // Sounds nobody holds any more are detached from every source already.
        for (auto it = buffers.begin(); it != buffers.end();) {
            if (it->second.sound.expired()) {
                alDeleteBuffers(1, &it->second.id);
                it = buffers.erase(it);
            } else {
                ++it;
            }
        }
        auto it = buffers.find(sound.get());
        if (it != buffers.end()) return it->second.id;
        ALuint id = 0;
        alGenBuffers(1, &id);
        const auto& s = sound->samples();
        alBufferData(id, AL_FORMAT_STEREO16, s.data(), static_cast<ALsizei>(s.size() * sizeof(int16_t)), sound->rate());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &id);
            return 0;
        }
        buffers[sound.get()] = {sound, id};
        return id;
    }

    // Brings a source back to idle; call it with the mutex held. Stopping first and then setting
    // buffer 0 releases the whole queue, which is why every stream buffer can be counted as free
    // again.
    void detach(Source& s) {
        alSourceStop(s.id);
        alSourcei(s.id, AL_BUFFER, 0);
        s.stream.reset();
        s.free_buffers.clear();
        for (ALuint b : s.stream_buffers)
            if (b) s.free_buffers.push_back(b);
        s.active = false;
    }

    // Tops up the streams in three steps: collect played buffers under the lock, decode without
    // it, then upload and queue under it again. Main thread calls therefore never wait for Vorbis
    // decoding. Runs only on the rendering thread, before mixing.
    void refill_streams() {
        refills.clear();
        {
            std::lock_guard lock(mutex);
            for (int i = 0; i < static_cast<int>(sources.size()); ++i) {
                Source& s = sources[static_cast<size_t>(i)];
                if (!s.stream || !s.active) continue;
                ALint processed = 0;
                alGetSourcei(s.id, AL_BUFFERS_PROCESSED, &processed);
                for (ALint k = 0; k < processed; ++k) {
                    ALuint b = 0;
                    alSourceUnqueueBuffers(s.id, 1, &b);
                    s.free_buffers.push_back(b);
                }
                // Nothing is left to decode, so the source just plays out its queue. Once it
                // stops, detaching it is what makes is_playing() answer false.
                if (s.stream->ended) {
                    ALint state = 0;
                    alGetSourcei(s.id, AL_SOURCE_STATE, &state);
                    if (state != AL_PLAYING) detach(s);
                    continue;
                }
                if (!s.free_buffers.empty())
                    refills.push_back(
                        {.source = i, .stream = s.stream, .want = static_cast<int>(s.free_buffers.size())});
            }
        }
        for (Refill& r : refills) {
            Stream& st = *r.stream;
            // Fills one scratch slot per free buffer until the file ends. The first fill of a
            // 10000-frame sound without loop gives chunks of 4096, 4096 and 1808 frames, so chunks
            // is 3, ended is set and the fourth buffer stays free.
            for (; r.chunks < r.want && !r.ended; ++r.chunks) {
                int16_t* out = st.scratch.data() + static_cast<size_t>(r.chunks) * CHUNK_FRAMES * 2;
                int n = st.ogg->read(out, CHUNK_FRAMES);
                // A loop continues from the start within the same chunk, which leaves no gap, and
                // goes round several times if the sound is shorter than a chunk. If rewinding
                // fails or yields no frames, the loop is left and the stream ends instead of
                // spinning here.
                while (n < CHUNK_FRAMES && st.loop) {
                    if (!st.ogg->rewind()) break;
                    const int more = st.ogg->read(out + 2 * n, CHUNK_FRAMES - n);
                    if (more <= 0) break;
                    n += more;
                }
                r.frames[static_cast<size_t>(r.chunks)] = n;
                if (n < CHUNK_FRAMES) r.ended = true;
            }
        }
        std::lock_guard lock(mutex);
        for (Refill& r : refills) {
            Source& s = sources[static_cast<size_t>(r.source)];
            if (s.stream != r.stream) continue;  // stopped or replaced meanwhile
            for (int c = 0; c < r.chunks; ++c) {
                const int n = r.frames[static_cast<size_t>(c)];
                // A chunk can be empty when the length is an exact multiple of CHUNK_FRAMES: after
                // 8192 frames the third read gives 0, which marks the end but has nothing to
                // queue.
                if (n <= 0 || s.free_buffers.empty()) continue;
                const ALuint b = s.free_buffers.back();
                s.free_buffers.pop_back();
                alBufferData(b, AL_FORMAT_STEREO16,
                             r.stream->scratch.data() + static_cast<size_t>(c) * CHUNK_FRAMES * 2,
                             n * 2 * static_cast<ALsizei>(sizeof(int16_t)), r.stream->sound->rate());
                alSourceQueueBuffers(s.id, 1, &b);
            }
            if (r.ended) r.stream->ended = true;
            ALint state = 0, queued = 0;
            alGetSourcei(s.id, AL_SOURCE_STATE, &state);
            alGetSourcei(s.id, AL_BUFFERS_QUEUED, &queued);
            // First fill, or an underrun that stopped the source: go on.
            if (state != AL_PLAYING && queued > 0) alSourcePlay(s.id);
            // The end was reached with nothing queued, as with a file without frames. No playback
            // will follow, so the source is released now.
            if (state != AL_PLAYING && queued == 0 && r.stream->ended) detach(s);
        }
    }

    void render(float* out, int frames) {
        refill_streams();
        alcRenderSamplesSOFT(device, out, frames);
        // Guards the limiter, which set_limiter() may replace from the main thread between two
        // renders.
        std::lock_guard lock(mutex);
        if (limiter) limiter->process(out, frames);
    }

    static void sdl_callback(void* user, Uint8* bytes, int len) {
        auto* st = static_cast<State*>(user);
        // SDL counts in bytes and a stereo float frame takes 8: 8192 bytes are 1024 frames.
        st->render(reinterpret_cast<float*>(bytes), len / static_cast<int>(2 * sizeof(float)));
    }

    // Also cleans up after an open() that gave up halfway, so each step checks that its part
    // exists. The SDL device goes first, since its callback uses all the rest; sources let go of
    // their buffers before those are deleted, and the context outlives both.
    ~State() {
        if (sdl) SDL_CloseAudioDevice(sdl);  // waits for the callback to return
        if (sdl_started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (context) {
            for (Source& s : sources) {
                detach(s);
                alDeleteSources(1, &s.id);
                for (ALuint b : s.stream_buffers)
                    if (b) alDeleteBuffers(1, &b);
            }
            for (auto& [_, b] : buffers) alDeleteBuffers(1, &b.id);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
        // Released last, so that another mixer cannot make its context current while this one is
        // still being torn down.
        mixer_in_use = false;
    }
};

namespace {

void alsa_calado(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints its own complaints on the terminal while SDL looks for a card,
// a dozen lines on a machine without one, though SDL then falls back as it
// should; the game logs the device it ends up with instead. SDL loads the
// same library, so turning the printing off here silences its probe too.
// Without the library (other systems) there is nothing to silence.
void silenciar_alsa() {
    static bool feito = false;
    if (feito) return;
    feito = true;
    // The handle is kept open on purpose: the handler is stored inside the library and would be
    // lost if it were unloaded.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using Tratador = void (*)(const char*, int, const char*, int, const char*, ...);
    using Definir = int (*)(Tratador);
    if (auto definir = reinterpret_cast<Definir>(dlsym(alsa, "snd_lib_error_set_handler"))) definir(&alsa_calado);
}

}  // namespace

// Builds the mixer, with an SDL device when device is true, or answers null. Each early return
// after State exists destroys it, which undoes the finished steps and frees the one-mixer flag.
std::unique_ptr<Audio::Output> Audio::Output::open(const AudioDesc& desc, bool device) {
    if (mixer_in_use.exchange(true)) return nullptr;
    auto st = std::make_unique<State>();
    st->rate = desc.rate > 0 ? desc.rate : 48000;
    if (device) {
        // Told to stay quiet, or a driver that only pretends: the silent device is better.
        const char* al_drivers = std::getenv("ALSOFT_DRIVERS");
        if (al_drivers && std::string_view(al_drivers) == "null") return nullptr;
        silenciar_alsa();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
        st->sdl_started = true;
        const char* driver = SDL_GetCurrentAudioDriver();
        if (!driver || std::string_view(driver) == "dummy" || std::string_view(driver) == "disk") return nullptr;
        SDL_AudioSpec want{};
        SDL_AudioSpec have{};
        want.freq = st->rate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = static_cast<Uint16>(desc.buffer_frames > 0 ? desc.buffer_frames : 1024);
        want.callback = &State::sdl_callback;
        want.userdata = st.get();
        st->sdl = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                      SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
        if (st->sdl == 0) return nullptr;
        // SDL may grant another rate or buffer size than requested. The loopback context below is
        // created with the granted rate, so the mix matches what the device plays.
        st->rate = have.freq;
        st->device_frames = have.samples;
        st->name = std::string(driver) + ", " + std::to_string(have.freq) + " Hz";
    }
    st->device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!st->device) return nullptr;
    if (!alcIsRenderFormatSupportedSOFT(st->device, st->rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) return nullptr;
    // OpenAL's own limiter is off, so loud peaks reach our Limiter unaltered in the float output.
    // HRTF is off as well, to leave the stereo image alone.
    const ALCint attrs[] = {ALC_FREQUENCY,
                            st->rate,
                            ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_FLOAT_SOFT,
                            ALC_OUTPUT_LIMITER_SOFT,
                            ALC_FALSE,
                            ALC_HRTF_SOFT,
                            ALC_FALSE,
                            0};
    st->context = alcCreateContext(st->device, attrs);
    if (!st->context || !alcMakeContextCurrent(st->context)) return nullptr;
    std::unique_ptr<Output> out(new Output());
    out->state_ = std::move(st);
    // SDL opens devices paused. Starting it only here means the first callback finds the context
    // and the state complete.
    if (out->state_->sdl) SDL_PauseAudioDevice(out->state_->sdl, 0);
    return out;
}

Audio::Output::~Output() = default;

std::string Audio::Output::device_name() const {
    return state_->name;
}

void Audio::Output::add_source() {
    State& st = *state_;
    std::lock_guard lock(st.mutex);
    Source s;
    alGenSources(1, &s.id);
    if (alGetError() != AL_NO_ERROR) s.id = 0;
    if (s.id) {
        alSourcei(s.id, AL_SOURCE_RELATIVE, AL_TRUE);
        // No rolloff, so distance never lowers the volume and AL_GAIN alone sets it.
        alSourcef(s.id, AL_ROLLOFF_FACTOR, 0.0f);
        // The default maximum is 1, which would cut off each gain above 0 dB; +6 dB already needs
        // about 2.
        alSourcef(s.id, AL_MAX_GAIN, 64.0f);
        alSourcei(s.id, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);  // stereo plays as it is, not around the listener
    }
    // Added even when creation failed, or later players would point at the wrong source.
    st.sources.push_back(std::move(s));
}

void Audio::Output::play(int source, const std::shared_ptr<const Sound>& sound, float gain, float pitch, bool loop) {
    State& st = *state_;
    std::lock_guard lock(st.mutex);
    if (source < 0 || source >= static_cast<int>(st.sources.size())) return;
    Source& s = st.sources[static_cast<size_t>(source)];
    if (!s.id) return;
    // Comes before anything that can fail, so a play that does not start still cuts off the
    // previous sound and leaves the source idle.
    st.detach(s);
    alSourcef(s.id, AL_GAIN, gain);
    alSourcef(s.id, AL_PITCH, pitch);
    if (sound->streamed()) {
        // Made at the first streamed play and reused until the mixer closes. The detach above ran
        // while there were none, so the free list is filled here.
        if (!s.stream_buffers[0]) {
            alGenBuffers(STREAM_BUFFERS, s.stream_buffers.data());
            if (alGetError() != AL_NO_ERROR) {
                s.stream_buffers = {};
                return;
            }
            s.free_buffers.assign(s.stream_buffers.begin(), s.stream_buffers.end());
        }
        auto ogg = OggStream::open(sound->encoded());
        if (!ogg) return;
        auto stream = std::make_shared<Stream>();
        stream->ogg = std::move(ogg);
        stream->sound = sound;
        stream->loop = loop;
        // AL must not loop the queue itself: its buffers would never count as processed and no
        // refill would come. The stream loops in the decoder instead, and an earlier decoded play
        // may have left this on.
        alSourcei(s.id, AL_LOOPING, AL_FALSE);
        s.stream = std::move(stream);
        s.active = true;  // the next render fills and starts it
        return;
    }
    const ALuint b = st.buffer_for(sound);
    if (!b) return;
    alSourcei(s.id, AL_BUFFER, static_cast<ALint>(b));
    alSourcei(s.id, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(s.id);
    s.active = true;
}

void Audio::Output::stop(int source) {
    State& st = *state_;
    std::lock_guard lock(st.mutex);
    if (source < 0 || source >= static_cast<int>(st.sources.size())) return;
    Source& s = st.sources[static_cast<size_t>(source)];
    if (s.id) st.detach(s);
}

void Audio::Output::set_gain(int source, float gain) {
    State& st = *state_;
    std::lock_guard lock(st.mutex);
    if (source < 0 || source >= static_cast<int>(st.sources.size())) return;
    if (const ALuint id = st.sources[static_cast<size_t>(source)].id) alSourcef(id, AL_GAIN, gain);
}

bool Audio::Output::is_playing(int source) {
    State& st = *state_;
    std::lock_guard lock(st.mutex);
    if (source < 0 || source >= static_cast<int>(st.sources.size())) return false;
    Source& s = st.sources[static_cast<size_t>(source)];
    if (!s.active) return false;
    if (s.stream) return true;  // until the render thread sees it drained
    ALint state = 0;
    alGetSourcei(s.id, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void Audio::Output::set_limiter(const std::optional<LimiterDesc>& desc) {
    State& st = *state_;
    // Built before taking the lock, so the audio thread does not wait for its allocations. It uses
    // the rate the mixer really runs at, and starts with an empty delay line.
    auto made = desc ? std::make_unique<Limiter>(*desc, st.rate) : nullptr;
    std::lock_guard lock(st.mutex);
    st.limiter = std::move(made);
}

void Audio::Output::render(float* stereo, int frames) {
    // With an SDL device the callback does the rendering; a second renderer would share its refill
    // list and decoders, so the call is ignored.
    if (frames > 0 && !state_->sdl) state_->render(stereo, frames);
}

// Adds one device buffer to the limiter's delay: 1024 frames and a 2 ms look-ahead (95 frames) at
// 48000 Hz give 1119 / 48000, about 0.023 s. Without a device only the limiter counts.
double Audio::Output::latency_s() {
    State& st = *state_;
    std::lock_guard lock(st.mutex);
    const int limiter = st.limiter ? st.limiter->latency_frames() : 0;
    return static_cast<double>(st.device_frames + limiter) / st.rate;
}

}  // namespace eng
