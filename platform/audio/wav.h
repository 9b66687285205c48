// Samples in a WAV file: 16-bit PCM, mono, the form every player reads.
#pragma once

#include <string>
#include <vector>

namespace kamix {

// The bytes of a whole WAV file. Samples are in -1..1 of full scale; values
// outside are clipped.
std::string WavFile(const std::vector<float>& samples, int rate);

}  // namespace kamix
