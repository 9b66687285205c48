// Measuring rendered sound: runs of tone and silence, and the pitch of a
// stretch of samples by its zero crossings.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/mml.h"

namespace kamix::test {

struct Run {
    size_t start = 0, length = 0;
    bool sounding = false;
};

// Maximal stretches of non-zero samples (tone) and of zeros (silence).
inline std::vector<Run> Runs(const std::vector<float>& s) {
    std::vector<Run> runs;
    for (size_t i = 0; i < s.size(); ++i) {
        const bool sounding = s[i] != 0.0f;
        if (runs.empty() || runs.back().sounding != sounding) runs.push_back({i, 0, sounding});
        ++runs.back().length;
    }
    return runs;
}

// The expected runs of a tune, in milliseconds: each tone part, and the
// silences between tones merged into one.
inline std::vector<std::pair<bool, double>> ExpectedRunsMs(const std::vector<ToneEvent>& events) {
    std::vector<std::pair<bool, double>> runs;
    const auto add = [&](bool sounding, double ms) {
        if (ms <= 0) return;
        if (!sounding && !runs.empty() && !runs.back().first) {
            runs.back().second += ms;
        } else {
            runs.push_back({sounding, ms});
        }
    };
    for (const auto& e : events) {
        add(e.hz > 0, e.toneMs);
        add(false, e.silenceMs);
    }
    return runs;
}

// Pitch from the sign changes between the first and the last of them.
inline double ZeroCrossingHz(const std::vector<float>& s, size_t start, size_t length, int rate) {
    size_t first = 0, last = 0, crossings = 0;
    float previous = 0;
    for (size_t i = start; i < start + length; ++i) {
        if (s[i] == 0.0f) continue;
        if (previous != 0.0f && (previous > 0) != (s[i] > 0)) {
            if (crossings++ == 0) first = i;
            last = i;
        }
        previous = s[i];
    }
    if (crossings < 2) return 0;
    return static_cast<double>(crossings - 1) / 2.0 / (static_cast<double>(last - first) / rate);
}

}  // namespace kamix::test
