/*
 * Keeps the tables of buses and players and folds each player's volume with those of its bus chain
 * into one linear gain for the mixer. When an Output was opened, calls are checked here and passed
 * on to it, a player's index doubling as its source index. Without one, plays are written to a
 * bounded list and the clock decides when a sound is over. Changing a bus pushes fresh gains to
 * the players that hold a sound.
 */
#include "engine/audio/audio.hpp"

#include <algorithm>
#include <cmath>

#include "base/log.hpp"
#include "engine/audio/openal_output.hpp"

namespace eng {

namespace {

constexpr size_t MAX_RECORDS = 1000;  // the silent device's memory in a long headless run

// NaN is caught first because std::clamp would pass it through. The floor of -80 dB is a gain of
// 0.0001, so only a mute gives a true zero.
float clamp_db(float db) {
    if (std::isnan(db)) return -80.0f;
    return std::clamp(db, -80.0f, 24.0f);
}

// The lower bound also keeps the pitch above zero, which is_playing() relies on when it divides by
// it.
float clamp_pitch(float p) {
    if (!std::isfinite(p)) return 1.0f;
    return std::clamp(p, 1.0f / 16.0f, 16.0f);
}

}  // namespace

Audio::Audio(const AudioDesc& desc) : clock_(desc.clock ? desc.clock : &base::relogio_real()) {
    buses_.push_back({.name = "Master"});
    // The second argument asks for a sound device; Manual passes false and gets the mixer alone. A
    // null result leaves the silent device in use.
    if (desc.backend != AudioBackend::Null) output_ = Output::open(desc, desc.backend == AudioBackend::Auto);
    if (desc.backend == AudioBackend::Auto)
        base::info("som", output_ ? "saída: " + output_->device_name() : "sem dispositivo de som: o jogo segue mudo");
}

Audio::~Audio() = default;

bool Audio::is_silent() const {
    return !output_;
}

int Audio::bus_index(std::string_view name) const {
    for (int i = 0; i < bus_count(); ++i)
        if (buses_[static_cast<size_t>(i)].name == name) return i;
    return -1;
}

const std::string& Audio::bus_name(int bus) const {
    static const std::string none;
    return valid_bus(bus) ? buses_[static_cast<size_t>(bus)].name : none;
}

int Audio::add_bus(std::string_view name, std::string_view send) {
    if (const int at = bus_index(name); at >= 0) return at;
    const int to = bus_index(send);
    // The target is looked up before the append, so a bus can only send to a lower index and no
    // cycle can form.
    buses_.push_back({.name = std::string(name), .send = to >= 0 ? to : MASTER});
    return bus_count() - 1;
}

void Audio::set_bus_volume_db(int bus, float db) {
    if (!valid_bus(bus)) return;
    buses_[static_cast<size_t>(bus)].volume_db = clamp_db(db);
    apply_gains();
}

float Audio::bus_volume_db(int bus) const {
    return valid_bus(bus) ? buses_[static_cast<size_t>(bus)].volume_db : 0.0f;
}

void Audio::set_bus_mute(int bus, bool mute) {
    if (!valid_bus(bus)) return;
    buses_[static_cast<size_t>(bus)].mute = mute;
    apply_gains();
}

bool Audio::bus_mute(int bus) const {
    return valid_bus(bus) && buses_[static_cast<size_t>(bus)].mute;
}

void Audio::set_limiter(const LimiterDesc& desc) {
    limiter_ = desc;
    if (output_) output_->set_limiter(limiter_);
}

void Audio::clear_limiter() {
    limiter_.reset();
    if (output_) output_->set_limiter(limiter_);
}

int Audio::add_player(std::string_view bus) {
    const int b = bus_index(bus);
    players_.push_back({.bus = b >= 0 ? b : MASTER});
    // Adds one source per player, in the same order, so that both lists share their indexes.
    if (output_) output_->add_source();
    return static_cast<int>(players_.size()) - 1;
}

// Decibels add up along the chain and are converted once at the end: a play at -6 dB on a bus at
// -6 dB under Master at -8 dB sums to -20 dB, a gain of 0.1. One muted bus silences everything
// that passes through it.
float Audio::gain_of(const Player& p) const {
    float db = p.desc.volume_db;
    // Buses only send to earlier buses, so the walk always reaches Master.
    for (int b = p.bus; b >= 0; b = buses_[static_cast<size_t>(b)].send) {
        const Bus& bus = buses_[static_cast<size_t>(b)];
        if (bus.mute) return 0.0f;
        db += bus.volume_db;
    }
    return std::pow(10.0f, db / 20.0f);
}

void Audio::apply_gains() {
    if (!output_) return;
    // Players without a sound are skipped; play() works out their gain when they next start.
    for (size_t i = 0; i < players_.size(); ++i)
        if (players_[i].sound) output_->set_gain(static_cast<int>(i), gain_of(players_[i]));
}

void Audio::play(int player, std::shared_ptr<const Sound> sound, const PlayDesc& desc) {
    if (!valid_player(player)) return;
    if (!sound) return stop(player);
    Player& p = players_[static_cast<size_t>(player)];
    p.sound = std::move(sound);
    p.desc = {.volume_db = clamp_db(desc.volume_db), .pitch = clamp_pitch(desc.pitch), .loop = desc.loop};
    p.started_ms = clock_->ms();
    if (output_) {
        output_->play(player, p.sound, gain_of(p), p.desc.pitch, p.desc.loop);
        return;
    }
    played_.push_back({.sound = p.sound->name(),
                       .bus = bus_name(p.bus),
                       .volume_db = p.desc.volume_db,
                       .pitch = p.desc.pitch,
                       .loop = p.desc.loop});
    if (played_.size() > MAX_RECORDS) played_.pop_front();
}

void Audio::stop(int player) {
    if (!valid_player(player)) return;
    players_[static_cast<size_t>(player)].sound.reset();
    if (output_) output_->stop(player);
}

void Audio::stop_all() {
    for (int i = 0; i < static_cast<int>(players_.size()); ++i) stop(i);
}

bool Audio::is_playing(int player) const {
    if (!valid_player(player)) return false;
    const Player& p = players_[static_cast<size_t>(player)];
    if (!p.sound) return false;
    if (output_) return output_->is_playing(player);
    if (p.desc.loop) return true;
    // The silent device's length of a play: 2 s of sound at pitch 2 counts as playing for 1000 ms.
    const double length_ms = p.sound->duration_s() * 1000.0 / p.desc.pitch;
    return static_cast<double>(clock_->ms() - p.started_ms) < length_ms;
}

double Audio::output_latency_s() const {
    return output_ ? output_->latency_s() : 0.0;
}

void Audio::render(float* stereo, int frames) {
    if (output_) {
        output_->render(stereo, frames);
    } else {
        std::fill(stereo, stereo + 2 * std::max(frames, 0), 0.0f);
    }
}

}  // namespace eng
