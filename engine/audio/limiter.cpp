#include "engine/audio/limiter.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

Limiter::Limiter(const LimiterDesc& desc, int rate)
    : length_(std::max(1, static_cast<int>(std::lround(std::max(0.0f, desc.lookahead_s) * static_cast<float>(rate))))),
      pregain_(std::pow(10.0f, desc.pregain_db / 20.0f)),
      // A hair under the ceiling, so rounding in the running sum never lets a peak through.
      ceiling_(std::pow(10.0f, desc.ceiling_db / 20.0f) * (1.0f - 1e-6f)),
      release_(1.0f - std::exp(-1.0f / (std::max(desc.release_s, 1e-4f) * static_cast<float>(rate)))),
      sum_(static_cast<double>(length_)),
      delay_(2 * static_cast<size_t>(length_), 0.0f),
      env_ring_(static_cast<size_t>(length_), 1.0f),
      min_frame_(static_cast<size_t>(length_) + 1),
      min_gain_(static_cast<size_t>(length_) + 1) {}

void Limiter::process(float* stereo, int frames) {
    const int cap = length_ + 1;
    for (int i = 0; i < frames; ++i, ++frame_) {
        float l = stereo[2 * i] * pregain_;
        float r = stereo[2 * i + 1] * pregain_;
        if (!std::isfinite(l)) l = 0.0f;
        if (!std::isfinite(r)) r = 0.0f;
        const float peak = std::max(std::fabs(l), std::fabs(r));
        const float target = peak > ceiling_ ? ceiling_ / peak : 1.0f;

        // Sliding minimum over the last length_ targets.
        while (min_count_ > 0 && min_gain_[(min_head_ + min_count_ - 1) % cap] >= target) --min_count_;
        const int tail = (min_head_ + min_count_) % cap;
        min_frame_[tail] = frame_;
        min_gain_[tail] = target;
        ++min_count_;
        if (min_frame_[min_head_] <= frame_ - length_) {
            min_head_ = (min_head_ + 1) % cap;
            --min_count_;
        }
        const float held = min_gain_[min_head_];

        // Falls at once to the held minimum, rises with the release.
        env_ = held < env_ ? held : env_ + (held - env_) * release_;
        // Averaging over the window turns the fall into a ramp that still
        // reaches the peak's gain by the time the peak leaves the delay.
        sum_ += env_ - env_ring_[at_];
        env_ring_[at_] = env_;
        const float gain = static_cast<float>(sum_ / length_);

        // The frame of length_ - 1 steps ago: every envelope value in the
        // average was taken while that frame was inside the window.
        delay_[2 * at_] = l;
        delay_[2 * at_ + 1] = r;
        at_ = (at_ + 1) % length_;
        stereo[2 * i] = delay_[2 * at_] * gain;
        stereo[2 * i + 1] = delay_[2 * at_ + 1] * gain;
    }
}

}  // namespace eng
