// The sounds on their way to the audio output: at most 32 events waiting or
// sounding, and the voice that plays them. The program's thread adds events
// and may wait for them; the output's own thread pulls samples. This is the
// only place where the two threads meet.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>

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

    // The output starts pulling again after it was closed: the stall clock
    // starts afresh.
    void Resume();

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

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    SquareVoice voice_;
    std::deque<ToneEvent> waiting_;
    bool sounding_ = false;  // the voice holds an event that is not finished
    uint64_t pushed_ = 0, played_ = 0;
    uint64_t pulled_ = 0;
    bool stalled_ = false;
    std::chrono::milliseconds stallLimit_;
    std::chrono::steady_clock::time_point lastPull_;
};

}  // namespace kamix
