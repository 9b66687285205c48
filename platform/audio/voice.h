// The spoken voice of the read-aloud key: French text made into samples by
// a speech synthesizer, espeak-ng's French voice on a real run. The speaker
// plays the samples through the one audio output, in the queue of the tunes.
#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace kamix {

class SpeechSynthesizer {
public:
    virtual ~SpeechSynthesizer() = default;

    // Samples per second of what it makes, mono.
    virtual int Rate() const = 0;

    // Receives each block of samples (-1..1) as soon as it is made; false
    // stops the synthesis.
    using Sink = std::function<bool(std::span<const float>)>;
    // Synthesizes `utf8`, block after block (about a tenth of a second
    // each), so the first is heard long before the last is made. False when
    // the sink stopped it or nothing could be synthesized. One call at a
    // time: a second caller waits.
    virtual bool Speak(std::string_view utf8, const Sink& sink) = 0;
};

// espeak-ng's French voice, loaded and set up at the first call; null when
// espeak-ng or its French voice is not installed, and then not tried again.
// One for the process; safe to call from any thread.
SpeechSynthesizer* FrenchVoice();

// A whole text spoken into samples at the voice's rate (for a WAV file).
std::vector<float> SpeakAll(SpeechSynthesizer& voice, std::string_view utf8);

}  // namespace kamix
