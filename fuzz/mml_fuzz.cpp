// The music language: from any player state, a string is refused whole
// (nothing to play, the state unchanged) or gives events that can be
// played: finite, not negative, pitches of the 84 notes, a tune no longer
// than the longest the player takes, and a state within its ranges.
#include <cmath>

#include "fuzz/fuzz_support.h"
#include "platform/audio/synth.h"
#include "platform/mml.h"

namespace kamix {
namespace {

bool SameState(const MusicState& a, const MusicState& b) {
    return a.octave == b.octave && a.length == b.length && a.tempo == b.tempo && a.fill == b.fill &&
           a.background == b.background;
}

void CheckState(const MusicState& s) {
    FUZZ_CHECK(s.octave >= 0 && s.octave <= 6);
    FUZZ_CHECK(s.length >= 1 && s.length <= 64);
    FUZZ_CHECK(s.tempo >= 32 && s.tempo <= 255);
    FUZZ_CHECK(s.fill == 1.0 || s.fill == 7.0 / 8.0 || s.fill == 3.0 / 4.0);
}

}  // namespace
}  // namespace kamix

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kamix;
    fuzz::Input input(data, size);
    MusicState state;
    state.octave = input.Byte() % 7;
    state.length = 1 + input.Byte() % 64;
    state.tempo = 32 + input.Byte() % 224;
    const uint8_t mode = input.Byte();
    state.fill = mode % 3 == 0 ? 7.0 / 8.0 : mode % 3 == 1 ? 1.0 : 3.0 / 4.0;
    state.background = (mode & 4) != 0;
    const MusicState before = state;
    const MusicParse parse = ParseMusic(input.Rest(), state);
    if (!parse.ok) {
        FUZZ_CHECK(parse.events.empty());
        FUZZ_CHECK(SameState(state, before));
        FUZZ_CHECK(parse.errorAt <= input.Rest().size());
        return 0;
    }
    CheckState(state);
    FUZZ_CHECK(parse.foregroundEnd <= parse.events.size());
    FUZZ_CHECK(parse.background == state.background);
    const double lowest = NoteFrequency(0) * 0.999, highest = NoteFrequency(83) * 1.001;
    for (const ToneEvent& e : parse.events) {
        FUZZ_CHECK(std::isfinite(e.hz) && std::isfinite(e.toneMs) && std::isfinite(e.silenceMs));
        FUZZ_CHECK(e.toneMs >= 0 && e.silenceMs >= 0);
        FUZZ_CHECK(e.hz == 0 ? e.toneMs == 0 : e.hz >= lowest && e.hz <= highest);
    }
    const double seconds = MusicSeconds(parse.events);
    FUZZ_CHECK(seconds <= kLongestTuneSeconds + 1e-6);
    // The voice renders what was parsed to the sample (short tunes only, to
    // keep the runs quick).
    if (seconds < 0.05) {
        const SynthSettings settings;
        const auto samples = RenderEvents(parse.events, settings);
        FUZZ_CHECK(std::fabs(static_cast<double>(samples.size()) - seconds * settings.rate) <=
                   static_cast<double>(parse.events.size()) + 1.0);
        for (float s : samples) FUZZ_CHECK(std::isfinite(s) && std::fabs(s) <= 1.0f);
    }
    return 0;
}
