/*
 * Holds a loop to a fixed period by sleeping up to a moving deadline; the first wait() after
 * set_rate() only starts the clock and answers 0.
 */
#include "engine/gfx/frame_pacer.hpp"

#include <thread>

namespace eng {

void FramePacer::set_rate(double fps) {
    period_ = fps > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps))
                      : Clock::duration::zero();
    started_ = false;
}

double FramePacer::wait() {
    Clock::time_point now = Clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        next_ = now + period_;
        return 0;
    }
    // With a 16 ms period, a deadline at 100 and a call at 135, 35 / 16 gives 2, so the next
    // deadline is 100 + 3 * 16 = 148.
    if (period_ > Clock::duration::zero()) {
        if (now < next_) {
            std::this_thread::sleep_until(next_);
            now = Clock::now();
            next_ += period_;
        } else {
            // Late: skip the missed deadlines rather than catch up.
            next_ += period_ * ((now - next_) / period_ + 1);
        }
    }
    double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return dt;
}

}  // namespace eng
