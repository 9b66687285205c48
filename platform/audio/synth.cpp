/*
 * Turns each event into a slot of samples, a tone part followed by silence, and renders it piece
 * by piece. Start fixes the slot's boundaries and ramps, Render walks pos_ to the slot's end, and
 * the next Start takes over from there, so an event must be rendered to its end before the next
 * begins.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kamix {

SquareVoice::SquareVoice(const SynthSettings& settings) : settings_(settings) {}

void SquareVoice::Restart() {
    elapsed_ = 0;
    pos_ = toneStart_ = toneEnd_ = slotEnd_ = 0;
    joined_ = joinsNext_ = false;
}

bool SquareVoice::Sounds(const ToneEvent& event) const {
    return event.hz > 0 && event.hz < settings_.rate / 2.0 && event.toneMs > 0;
}

bool SquareVoice::Joins(const ToneEvent& first, const ToneEvent& second) const {
    return Sounds(first) && first.silenceMs <= 0 && Sounds(second);
}

void SquareVoice::Start(const ToneEvent& event, bool joinsNext) {
    const double rate = settings_.rate;
    const double toneEndTime = elapsed_ + event.toneMs / 1000.0;
    elapsed_ = toneEndTime + event.silenceMs / 1000.0;
    pos_ = toneStart_ = slotEnd_;
    // Rounding the running total keeps errors from adding up: at 48000 Hz three events of 0.03 ms
    // (1.44 samples each) end at samples 1, 3 and 4.
    slotEnd_ = std::llround(elapsed_ * rate);
    // A tone that cannot be played gets an empty tone part, so its whole time passes as silence.
    toneEnd_ = Sounds(event) ? std::llround(toneEndTime * rate) : toneStart_;
    step_ = event.hz / rate;

    const int64_t length = toneEnd_ - toneStart_;
    // At 48000 Hz and 3 ms the ramp is 144 samples; a tone of 400 samples gets 100, so its two
    // ramps never overlap.
    const int64_t ramp = std::min<int64_t>(std::llround(settings_.fadeSeconds * rate), length / 4);
    joined_ = joinsNext_ && length > 0;
    if (!joined_) phase_ = 0;
    fadeIn_ = joined_ ? 0 : ramp;
    // The caller's word is not enough: silence after the tone, even one sample, keeps the
    // fade-out.
    joinsNext_ = joinsNext && length > 0 && toneEnd_ == slotEnd_;
    fadeOut_ = joinsNext_ ? 0 : ramp;
}

// Raised-cosine ramps at both ends of the tone part.
double SquareVoice::Gain() const {
    const auto ramp = [](int64_t k, int64_t n) {
        // The half-sample offset keeps the ramp symmetric: with n = 2 the gains are about 0.15 and
        // 0.85.
        return 0.5 - 0.5 * std::cos(std::numbers::pi * (static_cast<double>(k) + 0.5) /
                                    static_cast<double>(n));
    };
    double gain = 1.0;
    const int64_t fromStart = pos_ - toneStart_;
    const int64_t toEnd = toneEnd_ - 1 - pos_;
    if (fromStart < fadeIn_) gain = ramp(fromStart, fadeIn_);
    if (toEnd < fadeOut_) gain = std::min(gain, ramp(toEnd, fadeOut_));
    return gain;
}

float SquareVoice::Sample() {
    if (pos_ >= toneEnd_) return 0.0f;
    const double level = phase_ < 0.5 ? settings_.amplitude : -settings_.amplitude;
    phase_ += step_;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return static_cast<float>(level * Gain());
}

size_t SquareVoice::Render(float* out, size_t count) {
    const size_t n =
        std::min<size_t>(count, static_cast<size_t>(std::max<int64_t>(0, slotEnd_ - pos_)));
    for (size_t i = 0; i < n; ++i, ++pos_) out[i] = Sample();
    return n;
}

std::vector<float> RenderEvents(const std::vector<ToneEvent>& events,
                                const SynthSettings& settings) {
    SquareVoice voice(settings);
    std::vector<float> samples;
    float buffer[1024];
    for (size_t i = 0; i < events.size(); ++i) {
        const bool joins = i + 1 < events.size() && voice.Joins(events[i], events[i + 1]);
        voice.Start(events[i], joins);
        while (voice.Busy()) {
            const size_t n = voice.Render(buffer, std::size(buffer));
            samples.insert(samples.end(), buffer, buffer + n);
        }
    }
    return samples;
}

}  // namespace kamix
