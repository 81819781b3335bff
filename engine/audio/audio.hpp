#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/relogio.hpp"
#include "engine/audio/limiter.hpp"
#include "engine/audio/sound.hpp"

namespace eng {

enum class AudioBackend {
    Auto,    // the sound device when there is one, else the silent device
    Null,    // silent: records what was played (no window, tests)
    Manual,  // the real mixer without a device: the caller pulls samples with render() (tests)
};

struct AudioDesc {
    AudioBackend backend = AudioBackend::Auto;
    int rate = 48000;
    int buffer_frames = 1024;              // of the device
    const base::Relogio* clock = nullptr;  // the silent device's idea of time; the real clock when null
};

struct PlayDesc {
    float volume_db = 0.0f;
    float pitch = 1.0f;  // speed and pitch factor, kept within 1/16 to 16
    bool loop = false;   // a streamed sound loops without a gap; a decoded one over its whole buffer
};

// One play that the silent device heard, for tests.
struct PlayRecord {
    std::string sound;  // its name
    std::string bus;
    float volume_db = 0.0f;
    float pitch = 1.0f;
    bool loop = false;
};

// The program's sound output: named buses, each with a volume in dB and a
// mute and sending into another bus (the chain ends at "Master"), a limiter
// on the master mix, and players, each on a bus, that play one sound at a
// time. Main thread only; mixing and stream decoding run on the audio thread.
//
// With no sound device it falls back, without a word, to a silent device
// that behaves the same (a play lasts its length over the pitch) and keeps
// the latest plays in played().
class Audio {
public:
    static constexpr int MASTER = 0;

    explicit Audio(const AudioDesc& desc = {});
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    bool is_silent() const;  // the silent device is in use

    // Buses
    int bus_count() const { return static_cast<int>(buses_.size()); }
    int bus_index(std::string_view name) const;  // -1 when there is none
    const std::string& bus_name(int bus) const;
    // Appends a bus sending into `send` (Master when that is missing); an
    // existing name keeps its bus and answers its index.
    int add_bus(std::string_view name, std::string_view send = "Master");
    void set_bus_volume_db(int bus, float db);
    float bus_volume_db(int bus) const;
    void set_bus_mute(int bus, bool mute);
    bool bus_mute(int bus) const;
    // Limiter on the master mix (replaces the previous one); none at first.
    void set_limiter(const LimiterDesc& desc);
    void clear_limiter();
    const std::optional<LimiterDesc>& limiter() const { return limiter_; }

    // Players
    int add_player(std::string_view bus);  // on Master when the bus is missing
    // Starts the sound from its beginning, cutting off what the player played.
    // A null sound only stops the player.
    void play(int player, std::shared_ptr<const Sound> sound, const PlayDesc& desc = {});
    void stop(int player);
    void stop_all();  // and lets go of every sound
    bool is_playing(int player) const;

    // Seconds between a play and its sound leaving the speaker, as far as we know.
    double output_latency_s() const;
    // Mixes the next frames into interleaved stereo; with Manual only.
    void render(float* stereo, int frames);

    // The silent device's latest plays, oldest first.
    const std::deque<PlayRecord>& played() const { return played_; }
    void clear_played() { played_.clear(); }

    class Output;  // the real mixer, in the sources

private:
    struct Bus {
        std::string name;
        int send = -1;
        float volume_db = 0.0f;
        bool mute = false;
    };
    struct Player {
        int bus = MASTER;
        std::shared_ptr<const Sound> sound;
        PlayDesc desc;
        int64_t started_ms = 0;  // the silent device's timing
    };

    float gain_of(const Player& p) const;
    void apply_gains();
    bool valid_bus(int bus) const { return bus >= 0 && bus < bus_count(); }
    bool valid_player(int player) const { return player >= 0 && player < static_cast<int>(players_.size()); }

    std::vector<Bus> buses_;
    std::vector<Player> players_;
    std::optional<LimiterDesc> limiter_;
    std::unique_ptr<Output> output_;  // null for the silent device
    const base::Relogio* clock_;
    std::deque<PlayRecord> played_;
};

}  // namespace eng
