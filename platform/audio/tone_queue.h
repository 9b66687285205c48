// The sounds on their way to the audio output: at most 32 events waiting or
// sounding, and the square voice that plays the tones. An event is a tone or
// a block of speech samples: the spoken voice shares the queue, so it never
// sounds over a tune and waits for one that is still playing. The program's
// thread and the speaker's voice thread add events and may wait for them;
// the output's own thread pulls samples. This is the only place where these
// threads meet.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>
#include <vector>

#include "platform/audio/synth.h"

namespace kamix {

class ToneQueue {
public:
    static constexpr size_t kCapacity = 32;

    // An output that has pulled nothing for `stallLimit` while sounds wait
    // is taken for dead: the waits give up, so the program never hangs on
    // the sound.
    explicit ToneQueue(const SynthSettings& settings,
                       std::chrono::milliseconds stallLimit = std::chrono::milliseconds(3000));

    // Appends the events in order, as many at a time as there is room for,
    // and waits while the queue is full. `first` receives the sequence number
    // of the first event (the next ones follow it). False, with nothing more
    // queued, when the output has stalled.
    bool Push(std::span<const ToneEvent> events, uint64_t& first);
    // Waits until the event numbered `sequence` and all before it have been
    // played. False when the output has stalled.
    bool WaitPlayed(uint64_t sequence);

    // Appends a block of speech samples (at the queue's rate) of utterance
    // `utterance` (numbered from 1, rising), waiting while the queue is full.
    // False, with nothing queued, when that utterance has been hushed or the
    // output has stalled.
    bool PushSpeech(std::vector<float> samples, uint64_t utterance);
    // Stops utterance `utterance` and every one before it: the block sounding
    // stops at once, those waiting are skipped in their turn (they keep their
    // place, so the tones after them keep their sequence numbers), and their
    // later blocks are refused.
    void HushSpeech(uint64_t utterance);

    // The output starts pulling again after it was closed: the stall clock
    // starts afresh.
    void Resume();

    // Samples of utterance `utterance` waiting or sounding; 0 when the
    // output has stalled, for they will not be heard.
    uint64_t SpeechLeft(uint64_t utterance) const;

    // Events queued or sounding.
    size_t Pending() const;
    // Samples pulled by the output since the start.
    uint64_t Pulled() const;

    // Output thread: the next `count` samples, silence when nothing waits.
    void Fill(float* out, size_t count);

private:
    // Waits for `done` under `lock`; false, with the queue emptied, when the
    // output stops pulling before that.
    template <typename Done>
    bool WaitWhileAlive(std::unique_lock<std::mutex>& lock, Done done);
    size_t PendingLocked() const { return static_cast<size_t>(pushed_ - played_); }
    // Starts the event at the head of `waiting_`. Pre: it is not empty.
    void StartNextLocked();

    // A tone for the square voice (utterance 0), or a block of speech.
    struct Event {
        ToneEvent tone;
        std::vector<float> speech;
        uint64_t utterance = 0;
    };

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    SquareVoice voice_;
    std::deque<Event> waiting_;
    Event current_;          // the event sounding, while sounding_
    size_t speechAt_ = 0;    // samples of the current speech block played
    bool sounding_ = false;  // an event is started and not finished
    uint64_t hushed_ = 0;    // utterances up to this one are hushed
    uint64_t pushed_ = 0, played_ = 0;
    uint64_t pulled_ = 0;
    bool stalled_ = false;
    std::chrono::milliseconds stallLimit_;
    std::chrono::steady_clock::time_point lastPull_;
};

}  // namespace kamix
