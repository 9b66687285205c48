// Samples of one rate made into samples of another, by straight lines
// between neighbours: enough for speech, whose sound lies well below half of
// either rate. It streams: blocks go in one after the other and come out as
// one continuous signal.
#pragma once

#include <span>
#include <vector>

namespace kamix {

class Resampler {
public:
    Resampler(int fromRate, int toRate);

    // Appends to `out` the output samples that `in` completes.
    void Push(std::span<const float> in, std::vector<float>& out);

private:
    double step_;     // input samples per output sample
    double at_ = 0;   // the next output sample's place, in input samples from the block's start
    float last_ = 0;  // the input sample before the block (place -1)
};

}  // namespace kamix
