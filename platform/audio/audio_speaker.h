// The speaker of a real run: the beep, tones and tunes played by the square
// voice on the desktop's audio output, opened at the first sound, and the
// read-aloud voice in the same queue. Without an output the beep and the
// tones are the terminal's bell, tunes are silent and the voice says
// nothing; nothing waits then.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>

#include "platform/audio/resampler.h"
#include "platform/audio/tone_queue.h"
#include "platform/audio/voice.h"
#include "platform/mml.h"
#include "platform/platform.h"

namespace kamix {

// A device that plays a queue: from Start() until it is destroyed it pulls
// samples with ToneQueue::Fill on a thread of its own. Destroying it closes
// the device, which may take a while: the speaker does it on its own thread.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // False when the device could not be opened: the object then only holds
    // what the attempt has to give back when it is destroyed.
    virtual bool Opened() const { return true; }
    virtual int Rate() const = 0;
    virtual void Start(ToneQueue& queue) = 0;
};

// Opens the output; null when the machine has none.
using OutputFactory = std::function<std::unique_ptr<AudioOutput>()>;
// The synthesizer of the read-aloud voice, asked at the first Say; null when
// the machine has none.
using VoiceSource = std::function<SpeechSynthesizer*()>;

class AudioSpeaker : public Speaker {
public:
    // Nothing is opened before the first sound: `open` is called then, and
    // again after the output was closed. An output that has been silent for
    // `idleClose` is closed, so that a program waiting for a key costs no
    // audio thread. Once an open has failed the machine is taken to have no
    // output: from then on the beep and the tones are `bell`, tunes are
    // silent and nothing waits. The voice is asked for at the first Say.
    AudioSpeaker(OutputFactory open, std::function<void()> bell, SynthSettings settings = {},
                 std::chrono::milliseconds stallLimit = std::chrono::milliseconds(3000),
                 std::chrono::milliseconds idleClose = std::chrono::milliseconds(2000),
                 VoiceSource voice = {});
    ~AudioSpeaker() override;

    // Foreground sounds return when they have been played; a tune in the
    // background mode (MB) returns once its notes are queued.
    void Beep() override;
    void Tone(double hz, double seconds) override;
    bool Play(std::string_view mml) override;
    // The text is synthesized on the speaker's own voice thread, block after
    // block into the queue: Say returns at once.
    bool Say(std::string_view utf8) override;
    void Hush() override;
    double SecondsToSay() override;

    // Whether the output is open now.
    bool OutputOpen();
    const MusicState& State() const { return state_; }
    // Events queued or sounding.
    size_t Pending();

private:
    // Queues the events and waits until the first `waitCount` have sounded.
    // False when nothing could sound (no output, or it has stalled).
    bool Sound(std::span<const ToneEvent> events, size_t waitCount);
    // Opens the output when it is closed. Pre: deviceMutex_ held.
    bool EnsureOutputLocked();
    // The closer's thread: closes the output once it has been silent long
    // enough, and gives back what a failed open took; sleeps otherwise.
    void CloseWhenSilent();
    // The voice thread: speaks each text it is given, until the speaker ends.
    void SpeakWhenAsked();
    // One block of the utterance into the queue, at the queue's rate. False
    // once the utterance is hushed or nothing plays.
    bool QueueSpeech(std::span<const float> block, uint64_t utterance,
                     std::optional<Resampler>& resampler);

    MusicState state_;
    OutputFactory open_;
    std::function<void()> bell_;
    SynthSettings settings_;
    std::chrono::milliseconds stallLimit_;
    std::chrono::milliseconds idleClose_;

    std::mutex deviceMutex_;  // guards what follows against the closer
    std::condition_variable deviceChanged_;
    std::chrono::steady_clock::time_point lastSound_;
    bool stopping_ = false;
    bool noOutput_ = false;             // an open has failed
    std::shared_ptr<ToneQueue> queue_;  // shared with the voice thread while it queues
    std::unique_ptr<AudioOutput>
        output_;  // after the queue: it stops pulling before the queue goes
    std::unique_ptr<AudioOutput> failed_;  // a failed open, for the closer to give back
    std::thread closer_;                   // started with the first open

    VoiceSource voiceSource_;
    SpeechSynthesizer* voice_ = nullptr;
    bool voiceAsked_ = false;  // voiceSource_ has been asked

    std::mutex voiceMutex_;  // guards what follows against the voice thread
    std::condition_variable voiceChanged_;
    std::optional<std::string> toSay_;  // the text the voice thread takes next
    uint64_t utterance_ = 0;            // the number of the text said last
    uint64_t made_ = 0;                 // texts up to this one are made whole, or hushed
    bool voiceStopping_ = false;
    std::thread voiceThread_;  // started with the first Say
};

}  // namespace kamix
