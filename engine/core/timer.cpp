/*
 * Counts a node's timer down frame by frame, leaving out the frame it was started in.
 */
#include "engine/core/timer.hpp"

namespace eng {

void Timer::start(double seconds) {
    left_ = seconds < 0 ? wait_time_ : seconds;
    started_in_ = tree() ? tree()->frame() : 0;
}

void Timer::on_ready() {
    if (autostart_) start();
}

void Timer::on_process(double dt) {
    if (left_ < 0 || (tree() && tree()->frame() == started_in_)) return;
    left_ -= dt;
    if (left_ <= 1e-9) {  // frame times add up with rounding
        // Stopped before the emit, so a handler's start() is not overwritten.
        left_ = -1;
        timeout.emit();
    }
}

}  // namespace eng
