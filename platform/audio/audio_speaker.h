// The speaker of a real run: the beep, tones and tunes played by the square
// voice on the desktop's audio output. Without an output the beep is the
// terminal's bell and tones and tunes are silent; nothing waits then.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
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

// Opens the output again after it was closed; null when it cannot.
using OutputFactory = std::function<std::unique_ptr<AudioOutput>()>;

class AudioSpeaker : public Speaker {
public:
    // `output` may be null: no audio. With `reopen`, an output that has been
    // silent for `idleClose` is closed, so that a program waiting for a key
    // costs no audio thread, and opened again for the next sound.
    AudioSpeaker(std::unique_ptr<AudioOutput> output, std::function<void()> bell,
                 SynthSettings settings = {},
                 std::chrono::milliseconds stallLimit = std::chrono::milliseconds(3000),
                 OutputFactory reopen = {},
                 std::chrono::milliseconds idleClose = std::chrono::milliseconds(2000));
    ~AudioSpeaker() override;

    // Foreground sounds return when they have been played; a tune in the
    // background mode (MB) returns once its notes are queued.
    void Beep() override;
    void Tone(double hz, double seconds) override;
    bool Play(std::string_view mml) override;

    bool HasOutput() const { return queue_ != nullptr; }
    // Whether the output is open now.
    bool OutputOpen();
    const MusicState& State() const { return state_; }
    // Events queued or sounding (0 without an output).
    size_t Pending() const { return queue_ ? queue_->Pending() : 0; }

private:
    // Queues the events and waits until the first `waitCount` have sounded.
    // False when nothing could sound (no output, or it has stalled).
    bool Sound(std::span<const ToneEvent> events, size_t waitCount);
    // Opens the output when it was closed. Pre: deviceMutex_ held.
    bool EnsureOutputLocked();
    // The closer's thread: closes the output once it has been silent long
    // enough; sleeps otherwise.
    void CloseWhenSilent();

    MusicState state_;
    std::function<void()> bell_;
    SynthSettings settings_;
    std::chrono::milliseconds stallLimit_;
    OutputFactory reopen_;
    std::chrono::milliseconds idleClose_;

    std::mutex deviceMutex_;  // guards queue_ and output_ against the closer
    std::condition_variable deviceChanged_;
    std::chrono::steady_clock::time_point lastSound_;
    bool stopping_ = false;
    std::unique_ptr<ToneQueue> queue_;
    std::unique_ptr<AudioOutput> output_;  // after the queue: it stops pulling before the queue goes
    std::thread closer_;
};

}  // namespace kamix
