// The speaker of a real run: the beep, tones and tunes played by the square
// voice on the desktop's audio output. Without an output the beep is the
// terminal's bell and tones and tunes are silent; nothing waits then.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "platform/audio/tone_queue.h"
#include "platform/mml.h"
#include "platform/platform.h"

namespace kamix {

// A device that plays a queue: from Start() until it is destroyed it pulls
// samples with ToneQueue::Fill on a thread of its own.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual int Rate() const = 0;
    virtual void Start(ToneQueue& queue) = 0;
};

class AudioSpeaker : public Speaker {
public:
    // `output` may be null: no audio.
    AudioSpeaker(std::unique_ptr<AudioOutput> output, std::function<void()> bell,
                 SynthSettings settings = {},
                 std::chrono::milliseconds stallLimit = std::chrono::milliseconds(3000));
    ~AudioSpeaker() override;

    // Foreground sounds return when they have been played; a tune in the
    // background mode (MB) returns once its notes are queued.
    void Beep() override;
    void Tone(double hz, double seconds) override;
    bool Play(std::string_view mml) override;

    bool HasOutput() const { return output_ != nullptr; }
    const MusicState& State() const { return state_; }
    // Events queued or sounding (0 without an output).
    size_t Pending() const { return queue_ ? queue_->Pending() : 0; }

private:
    // Queues the events and waits until the first `waitCount` have sounded.
    // False when nothing could sound (no output, or it has stalled).
    bool Sound(std::span<const ToneEvent> events, size_t waitCount);

    MusicState state_;
    std::function<void()> bell_;
    std::unique_ptr<ToneQueue> queue_;
    std::unique_ptr<AudioOutput> output_;  // declared last: it stops pulling before the queue goes
};

}  // namespace kamix
