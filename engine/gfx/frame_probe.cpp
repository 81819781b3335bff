/*
 * Turns collected frame samples into text and keeps the process-wide start-up timings. Both frame
 * reports go through spread(), which sorts a copy of one field from a given frame on; tick() moves
 * that starting frame forward after each line, while summary() takes all the frames. The start-up
 * half shares two maps behind one mutex; the closed() flag stops add() but not mark().
 */
#include "engine/gfx/frame_probe.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

namespace eng {

namespace {

std::string number(double v) {
    char buf[32];
    // Whole values lose their decimals: 3 gives "3", 2.5 gives "2.500".
    if (std::abs(v - std::round(v)) < 1e-9 && std::abs(v) < 1e9) std::snprintf(buf, sizeof buf, "%.0f", v);
    else std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

// Set while static objects are initialised, so time spent before that is not counted.
const auto kProcessStart = std::chrono::steady_clock::now();

std::mutex& startup_mutex() {
    static std::mutex m;
    return m;
}

std::map<std::string, double, std::less<>>& moments_map() {
    static std::map<std::string, double, std::less<>> m;
    return m;
}

std::map<std::string, double, std::less<>>& parts_map() {
    static std::map<std::string, double, std::less<>> m;
    return m;
}

}  // namespace

FrameProbe::Spread FrameProbe::spread(FrameSample::Field f, size_t from) const {
    if (from >= frames_.size()) return {};
    std::vector<double> v;
    v.reserve(frames_.size() - from);
    for (size_t i = from; i < frames_.size(); ++i) v.push_back(frames_[i][f]);
    std::sort(v.begin(), v.end());
    // The nearest rank: the smallest value with at least q of them at or below it.
    auto at = [&](double q) {
        // Ranks count from 1. With 10 samples the median is rank 5, the lower of the two middle
        // values, and p95 is ceil(9.5) = 10, the largest.
        const size_t rank = std::max<size_t>(1, size_t(std::ceil(q * double(v.size()))));
        return v[std::min(v.size(), rank) - 1];
    };
    return {v.front(), at(0.5), at(0.95), v.back()};
}

std::string FrameProbe::tick(double now) {
    // A negative time means no call yet: the first call starts the second and, with less than a
    // second gone, answers empty.
    if (line_at_ < 0) line_at_ = now;
    if (now - line_at_ < 1.0 || line_from_ >= frames_.size()) return {};
    std::string line = "frames " + std::to_string(frames_.size() - line_from_);
    for (int f = 0; f < FrameSample::kFields; ++f) {
        const Spread s = spread(FrameSample::Field(f), line_from_);
        line += " " + std::string(FrameSample::kNames[size_t(f)]) + "=" + number(s.median);
    }
    // The next line starts at the frames added from here on; the older ones stay for summary().
    line_from_ = frames_.size();
    line_at_ = now;
    return line;
}

std::string FrameProbe::summary() const {
    std::string out = "frames " + std::to_string(frames_.size()) + " (min / median / p95 / max)";
    for (int f = 0; f < FrameSample::kFields; ++f) {
        const Spread s = spread(FrameSample::Field(f));
        out += "\n  " + std::string(FrameSample::kNames[size_t(f)]) + " " + number(s.min) + " / " + number(s.median) +
               " / " + number(s.p95) + " / " + number(s.max);
    }
    return out;
}

double StartupTimes::since_start() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProcessStart).count();
}

void StartupTimes::mark(std::string_view moment) {
    std::lock_guard lock(startup_mutex());
    auto& m = moments_map();
    // A later mark of the same name is ignored, so the first time stands.
    if (m.find(moment) == m.end()) m.emplace(std::string(moment), since_start());
}

void StartupTimes::add(std::string_view part, double ms) {
    std::lock_guard lock(startup_mutex());
    // Time reported after the close is dropped, including that of a StartupPart begun before it
    // and ended after.
    if (closed()) return;
    auto& p = parts_map();
    auto it = p.find(part);
    if (it == p.end()) it = p.emplace(std::string(part), 0.0).first;
    it->second += ms;
}

std::map<std::string, double, std::less<>> StartupTimes::moments() {
    std::lock_guard lock(startup_mutex());
    return moments_map();
}
std::map<std::string, double, std::less<>> StartupTimes::parts() {
    std::lock_guard lock(startup_mutex());
    return parts_map();
}

std::string StartupTimes::summary() {
    // Reads the maps directly: moments() and parts() take this same non-recursive mutex and would
    // deadlock here.
    std::lock_guard lock(startup_mutex());
    std::string out = "start-up";
    for (const auto& [k, v] : moments_map()) out += " " + k + "=" + number(std::round(v * 10) / 10) + "ms";
    out += " (";
    bool first = true;
    for (const auto& [k, v] : parts_map()) {
        out += (first ? "" : ", ") + k + " " + number(std::round(v * 10) / 10) + "ms";
        first = false;
    }
    return out + ")";
}

void StartupTimes::reset() {
    std::lock_guard lock(startup_mutex());
    moments_map().clear();
    parts_map().clear();
    closed() = false;
}

std::atomic<bool>& StartupTimes::closed() {
    static std::atomic<bool> c = false;
    return c;
}

}  // namespace eng
