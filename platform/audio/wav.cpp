/*
 * Builds the whole file in one string: a 44-byte header, then each sample as two bytes.
 */
#include "platform/audio/wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kamix {
namespace {

// Low byte first, as RIFF requires: 44100 (0xAC44) in four bytes goes out as 44 AC 00 00.
void Put(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string WavFile(const std::vector<float>& samples, int rate) {
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // The size counts what follows it: 4 for WAVE, 24 for the format chunk, 8 for the data header.
    Put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);  // size of the format block
    Put(out, 1, 2);   // PCM
    Put(out, 1, 2);   // mono
    Put(out, static_cast<uint32_t>(rate), 4);
    Put(out, static_cast<uint32_t>(rate) * 2, 4);  // bytes per second
    Put(out, 2, 2);                                // bytes per frame
    Put(out, 16, 2);                               // bits per sample
    out += "data";
    Put(out, dataBytes, 4);
    for (const float s : samples) {
        const long value = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        // Passing through int16_t keeps the sign bits: -1.0 gives -32767, written as 01 80.
        Put(out, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(value))), 2);
    }
    return out;
}

}  // namespace kamix
