#pragma once
#include <chrono>

namespace eng {

// Keeps frames at a steady rate when presenting does not wait for the
// display (no vsync, the offscreen driver). Deadlines advance by whole
// periods, so a slow frame is not followed by a burst of fast ones.
class FramePacer {
public:
    explicit FramePacer(double fps = 60) { set_rate(fps); }
    void set_rate(double fps);  // 0 or less: never waits
    // Sleeps until the next deadline; answers the seconds since the last call.
    double wait();

private:
    using Clock = std::chrono::steady_clock;
    Clock::duration period_{};
    Clock::time_point next_{};
    Clock::time_point last_{};
    bool started_ = false;
};

}  // namespace eng
