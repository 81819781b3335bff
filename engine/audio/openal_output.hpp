#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio.hpp"

namespace eng {

// The real mixer behind Audio: OpenAL Soft rendering into our own buffers
// (its loopback device), our limiter on the mix, and SDL's audio device
// pulling the result. Sources match Audio's players by index.
//
// Streams are decoded on the thread that renders (SDL's audio thread, or the
// caller of render() for tests) just before each mix, a few thousand frames
// at a time, so no long decode ever runs on the main thread.
class Audio::Output {
public:
    // Nothing when there is no usable device (or, for `device` false, when
    // OpenAL cannot mix at all): the caller goes silent.
    static std::unique_ptr<Output> open(const AudioDesc& desc, bool device);
    ~Output();
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    void add_source();
    void play(int source, const std::shared_ptr<const Sound>& sound, float gain, float pitch, bool loop);
    void stop(int source);
    void set_gain(int source, float gain);
    bool is_playing(int source);
    void set_limiter(const std::optional<LimiterDesc>& desc);
    void render(float* stereo, int frames);
    double latency_s();
    // What plays: the system's sound driver and rate, or the manual mixer.
    std::string device_name() const;

    struct State;

private:
    Output() = default;
    std::unique_ptr<State> state_;
};

}  // namespace eng
