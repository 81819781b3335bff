#pragma once
#include <array>
#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// What one frame cost: CPU time by stage, what reached the GPU by pass, and
// the memory the device holds.
struct FrameSample {
    enum Field {
        StepMs,           // the scene tree's step
        UiMs,             // the interface's layout and drawing into the canvas
        GatherMs,         // the 3D layer gathering, culling and sorting
        SubmitMs,         // GL submission: the 3D passes and the canvas
        MainDraws,
        MainTriangles,
        ShadowDraws,
        ShadowTriangles,
        PostDraws,        // the sky and the post pass
        PostTriangles,
        CanvasDraws,
        TextureMb,
        BufferMb,
        kFields
    };
    static constexpr std::array<std::string_view, kFields> kNames = {
        "step_ms",     "ui_ms",         "gather_ms",   "submit_ms",      "main_draws",
        "main_tris",   "shadow_draws",  "shadow_tris", "post_draws",     "post_tris",
        "canvas_draws", "texture_mb",   "buffer_mb"};

    std::array<double, kFields> value{};
    double& operator[](Field f) { return value[f]; }
    double operator[](Field f) const { return value[f]; }
};

// Collects frames and tells their spread: a line once a second while it
// runs and, at the end, minimum, median, 95th percentile and maximum of
// every figure. The probe setting SETTING switches it on in the program.
class FrameProbe {
public:
    static constexpr std::string_view SETTING = "sonda/quadro";

    void add(const FrameSample& s) { frames_.push_back(s); }
    size_t count() const { return frames_.size(); }

    struct Spread {
        double min = 0, median = 0, p95 = 0, max = 0;
    };
    Spread spread(FrameSample::Field f) const { return spread(f, 0); }
    // The line for the frames since the last one, once `now` (seconds) has
    // moved a second past it; else empty.
    std::string tick(double now);
    std::string summary() const;

private:
    Spread spread(FrameSample::Field f, size_t from) const;
    std::vector<FrameSample> frames_;
    size_t line_from_ = 0;
    double line_at_ = -1;
};

// A steady stopwatch in milliseconds.
class Stopwatch {
public:
    Stopwatch() : start_(std::chrono::steady_clock::now()) {}
    double ms() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    }
    double lap() {
        const auto now = std::chrono::steady_clock::now();
        const double d = std::chrono::duration<double, std::milli>(now - start_).count();
        start_ = now;
        return d;
    }

private:
    std::chrono::steady_clock::time_point start_;
};

// Start-up: milliseconds since the process started, moments by name (the
// first time each is marked) and the time spent in named parts (texts,
// fonts, skins, models, shaders) until the start-up is closed. Parts may be
// timed from the loader's thread too.
class StartupTimes {
public:
    static double since_start();
    static void mark(std::string_view moment);
    static void add(std::string_view part, double ms);
    static void close() { closed() = true; }
    static bool is_closed() { return closed(); }
    // Copies, taken under the lock.
    static std::map<std::string, double, std::less<>> moments();
    static std::map<std::string, double, std::less<>> parts();
    static std::string summary();
    static void reset();

private:
    static std::atomic<bool>& closed();
};

// Adds the time of a scope to a start-up part.
class StartupPart {
public:
    explicit StartupPart(std::string_view part) : part_(part) {}
    ~StartupPart() { StartupTimes::add(part_, watch_.ms()); }
    StartupPart(const StartupPart&) = delete;
    StartupPart& operator=(const StartupPart&) = delete;

private:
    std::string_view part_;
    Stopwatch watch_;
};

}  // namespace eng
