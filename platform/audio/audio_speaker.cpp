#include "platform/audio/audio_speaker.h"

#include <algorithm>
#include <cmath>

namespace kamix {
namespace {

// The longest plain tone: 65535 clock ticks, the longest the PC could time.
constexpr double kLongestTone = 65535 * kClockTick;

}  // namespace

AudioSpeaker::AudioSpeaker(std::unique_ptr<AudioOutput> output, std::function<void()> bell,
                           SynthSettings settings, std::chrono::milliseconds stallLimit)
    : bell_(std::move(bell)) {
    if (!output) return;
    settings.rate = output->Rate();
    queue_ = std::make_unique<ToneQueue>(settings, stallLimit);
    output_ = std::move(output);
    output_->Start(*queue_);
}

AudioSpeaker::~AudioSpeaker() {
    output_.reset();
}

bool AudioSpeaker::Sound(std::span<const ToneEvent> events, size_t waitCount) {
    if (!queue_) return false;
    uint64_t first = 0;
    if (!queue_->Push(events, first)) return false;
    return waitCount == 0 || queue_->WaitPlayed(first + waitCount - 1);
}

void AudioSpeaker::Beep() {
    const ToneEvent beep = kBeepEvent;
    if (!Sound({&beep, 1}, 1) && bell_) bell_();
}

void AudioSpeaker::Tone(double hz, double seconds) {
    if (!(seconds > 0) || !std::isfinite(hz)) return;
    const ToneEvent tone{hz, std::min(seconds, kLongestTone) * 1000.0, 0.0};
    Sound({&tone, 1}, 1);
}

bool AudioSpeaker::Play(std::string_view mml) {
    const MusicParse parse = ParseMusic(mml, state_);
    if (!parse.ok) return false;
    if (!parse.events.empty()) Sound(parse.events, parse.foregroundEnd);
    return true;
}

}  // namespace kamix
