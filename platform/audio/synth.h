// The speaker's voice: tones and silences turned into samples of a square
// wave, the plain sound that the tunes are written for. Pure arithmetic: no device, no clock,
// no threads, so tests and tools hear exactly what the program plays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/mml.h"

namespace kamix {

struct SynthSettings {
    int rate = 48000;            // samples per second, mono
    double amplitude = 0.25;     // of full scale: a square wave is loud
    double fadeSeconds = 0.003;  // ramp at each end of a tone, so nothing clicks
};

// The beep: 800 Hz for a quarter of a second.
inline constexpr ToneEvent kBeepEvent{800.0, 250.0, 0.0};

// Plays events one after the other into a stream of samples.
//
// Invariant: every boundary of an event (its start, the end of its tone, its
// end) is the time elapsed since the stream began, summed in double
// precision and rounded to a sample, so a long tune does not drift.
// A tone rises and falls over fadeSeconds (at most a quarter of the tone
// each), inside its own time; a tone that runs straight into the next one
// (legato) keeps its level and its phase across the boundary.
class SquareVoice {
public:
    explicit SquareVoice(const SynthSettings& settings = {});

    const SynthSettings& Settings() const { return settings_; }

    // Begins an event where the last one ended. `joinsNext` says that
    // another tone follows without a gap, so this one does not fade out.
    void Start(const ToneEvent& event, bool joinsNext);
    // True while the event started last has samples left.
    bool Busy() const { return pos_ < slotEnd_; }
    // Writes up to `count` samples of the current event; returns how many,
    // fewer than asked only when the event ends.
    size_t Render(float* out, size_t count);
    // Time starts again from zero: the stream has been idle.
    void Restart();
    // True when this voice plays the two events without a gap: the first
    // sounds with no silence after it, and the second sounds.
    bool Joins(const ToneEvent& first, const ToneEvent& second) const;

private:
    float Sample();
    double Gain() const;
    // The event has a tone part that the voice can play: a pitch below half
    // the sample rate (above it is silence: a tone of 32767 Hz is
    // a silent wait).
    bool Sounds(const ToneEvent& event) const;

    SynthSettings settings_;
    double elapsed_ = 0;  // seconds from the stream's start to the current event's end
    int64_t pos_ = 0;     // samples rendered since the stream's start
    int64_t toneStart_ = 0, toneEnd_ = 0, slotEnd_ = 0;
    int64_t fadeIn_ = 0, fadeOut_ = 0;  // ramp lengths of the current tone, in samples
    double step_ = 0;                   // phase advance per sample
    double phase_ = 0;                  // 0..1; below 0.5 the wave is high
    bool joined_ = false;               // the previous tone ran into this one
    bool joinsNext_ = false;
};

// A whole tune rendered from the stream's start.
std::vector<float> RenderEvents(const std::vector<ToneEvent>& events,
                                const SynthSettings& settings = {});

}  // namespace kamix
