#pragma once
#include <vector>

namespace eng {

struct LimiterDesc {
    float ceiling_db = -1.0f;  // no output sample goes above this
    float pregain_db = 0.0f;   // gain before limiting
    float release_s = 0.1f;    // time for the gain to come back up
    float lookahead_s = 0.002f;
};

// A look-ahead peak limiter for interleaved stereo: the gain falls smoothly
// ahead of a peak, so the ceiling holds exactly without clipping, and rises
// again over the release time. Delays the signal by latency_frames(). Runs on
// the audio thread; no allocation after construction.
class Limiter {
public:
    Limiter(const LimiterDesc& desc, int rate);

    void process(float* stereo, int frames);
    int latency_frames() const { return length_ - 1; }

private:
    int length_;  // look-ahead window in frames
    float pregain_;
    float ceiling_;
    float release_;
    float env_ = 1.0f;
    double sum_;                   // of the last `length_` envelope values
    int at_ = 0;                   // ring position, same for every ring below
    std::vector<float> delay_;     // 2 * length_ samples
    std::vector<float> env_ring_;  // length_ envelope values
    // Sliding minimum of the target gains: a ring of (frame, gain) kept increasing.
    std::vector<long long> min_frame_;
    std::vector<float> min_gain_;
    int min_head_ = 0, min_count_ = 0;
    long long frame_ = 0;
};

}  // namespace eng
