/*
 * Interpolates linearly between neighbouring input samples, carrying the read position and the
 * last sample from one Push to the next.
 */
#include "platform/audio/resampler.h"

#include <algorithm>
#include <cmath>

namespace kamix {

Resampler::Resampler(int fromRate, int toRate)
    : step_(static_cast<double>(fromRate) / static_cast<double>(toRate)) {}

void Resampler::Push(std::span<const float> in, std::vector<float>& out) {
    if (in.empty()) return;
    const auto n = static_cast<double>(in.size());
    for (; at_ <= n - 1; at_ += step_) {
        const double below = std::floor(at_);
        const auto i = static_cast<long>(below);
        const float a = i < 0 ? last_ : in[static_cast<size_t>(i)];
        const float b = in[static_cast<size_t>(std::min<long>(i + 1, static_cast<long>(n) - 1))];
        out.push_back(a + static_cast<float>(at_ - below) * (b - a));
    }
    // The place may turn negative but stays above -1: at step 0.5 a block of 4 stops at 3.5, which
    // becomes -0.5, halfway between last_ and the next block's first sample.
    at_ -= n;
    last_ = in.back();
}

}  // namespace kamix
