/*
 * Hands tones and speech blocks from the threads that push them to the output thread that calls
 * Fill, all under one mutex. Pushed events are counted in pushed_ and finished ones in played_;
 * the difference is what is pending, and waits for room or for an event's end watch these
 * counters. Fill also records the time of each pull, from which the waits tell a live output from
 * a stalled one.
 */
#include "platform/audio/tone_queue.h"

#include <algorithm>

namespace kamix {

ToneQueue::ToneQueue(const SynthSettings& settings, std::chrono::milliseconds stallLimit)
    : voice_(settings), stallLimit_(stallLimit), lastPull_(std::chrono::steady_clock::now()) {}

// Fill may move lastPull_ while this thread sleeps, so a timeout alone proves nothing: the limit
// is measured again from the newest pull, and the wait goes on if it has not passed. The lock is
// released during the sleep, so callers must reread shared state afterwards.
template <typename Done>
bool ToneQueue::WaitWhileAlive(std::unique_lock<std::mutex>& lock, Done done) {
    while (!done()) {
        if (stalled_) return false;
        const auto deadline = lastPull_ + stallLimit_;
        if (changed_.wait_until(lock, deadline, done)) return true;
        if (std::chrono::steady_clock::now() >= lastPull_ + stallLimit_) {
            // Nobody plays the queue: forget it, as if it had been played.
            stalled_ = true;
            played_ = pushed_;
            waiting_.clear();
            sounding_ = false;
        }
    }
    return true;
}

bool ToneQueue::Push(std::span<const ToneEvent> events, uint64_t& first) {
    std::unique_lock lock(mutex_);
    first = pushed_ + 1;
    if (stalled_) return false;
    for (size_t next = 0; next < events.size();) {
        if (!WaitWhileAlive(lock, [&] { return PendingLocked() < kCapacity; })) return false;
        // A batch larger than the room goes in by parts: of 40 events for an empty queue, 32 go in
        // now and the other 8 as places come free.
        const size_t room = kCapacity - PendingLocked();
        const size_t n = std::min(room, events.size() - next);
        for (size_t i = next; i < next + n; ++i) waiting_.push_back({events[i], {}, 0});
        pushed_ += n;
        next += n;
    }
    return true;
}

bool ToneQueue::PushSpeech(std::vector<float> samples, uint64_t utterance) {
    std::unique_lock lock(mutex_);
    const auto hushed = [&] { return utterance <= hushed_; };
    if (stalled_ || hushed()) return false;
    if (!WaitWhileAlive(lock, [&] { return hushed() || PendingLocked() < kCapacity; })) {
        return false;
    }
    // The wait also ends on a hush, which may have come while the lock was released.
    if (hushed()) return false;
    waiting_.push_back({{}, std::move(samples), utterance});
    ++pushed_;
    return true;
}

void ToneQueue::HushSpeech(uint64_t utterance) {
    {
        std::lock_guard lock(mutex_);
        hushed_ = std::max(hushed_, utterance);
        for (Event& e : waiting_) {
            // Only the samples go; the event stays and later finishes with zero length, so played_
            // still counts it.
            if (e.utterance != 0 && e.utterance <= hushed_) e.speech.clear();
        }
        if (sounding_ && current_.utterance != 0 && current_.utterance <= hushed_) {
            // The next Fill finds nothing left to copy, finishes the block and goes on to the next
            // event.
            speechAt_ = current_.speech.size();
        }
    }
    changed_.notify_all();  // a voice waiting for room gives up
}

bool ToneQueue::WaitPlayed(uint64_t sequence) {
    std::unique_lock lock(mutex_);
    // A stall sets played_ to pushed_, which satisfies this condition too; the flag tells
    // discarded events from played ones.
    return WaitWhileAlive(lock, [&] { return played_ >= sequence; }) && !stalled_;
}

void ToneQueue::Resume() {
    std::lock_guard lock(mutex_);
    lastPull_ = std::chrono::steady_clock::now();
    stalled_ = false;
}

uint64_t ToneQueue::SpeechLeft(uint64_t utterance) const {
    std::lock_guard lock(mutex_);
    // Only a waiting thread sets stalled_, so the clock is checked here as well.
    if (stalled_ || std::chrono::steady_clock::now() - lastPull_ > stallLimit_) return 0;
    uint64_t left = 0;
    for (const Event& e : waiting_) {
        if (e.utterance == utterance) left += e.speech.size();
    }
    if (sounding_ && current_.utterance == utterance) left += current_.speech.size() - speechAt_;
    return left;
}

size_t ToneQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return PendingLocked();
}

uint64_t ToneQueue::Pulled() const {
    std::lock_guard lock(mutex_);
    return pulled_;
}

void ToneQueue::StartNextLocked() {
    current_ = std::move(waiting_.front());
    waiting_.pop_front();
    sounding_ = true;
    if (current_.utterance != 0) {
        speechAt_ = 0;
        return;
    }
    // A tone runs into the next one without a ramp only when that is a tone too.
    const bool joins = !waiting_.empty() && waiting_.front().utterance == 0 &&
                       voice_.Joins(current_.tone, waiting_.front().tone);
    voice_.Start(current_.tone, joins);
}

void ToneQueue::Fill(float* out, size_t count) {
    bool finished = false;
    {
        std::lock_guard lock(mutex_);
        lastPull_ = std::chrono::steady_clock::now();
        stalled_ = false;
        pulled_ += count;
        while (count > 0) {
            if (!sounding_) {
                if (waiting_.empty()) {
                    std::fill(out, out + count, 0.0f);
                    voice_.Restart();
                    break;
                }
                StartNextLocked();
            }
            size_t n = 0;
            bool done = false;
            if (current_.utterance == 0) {
                n = voice_.Render(out, count);
                done = !voice_.Busy();
            } else {
                n = std::min(count, current_.speech.size() - speechAt_);
                std::copy_n(current_.speech.begin() + static_cast<ptrdiff_t>(speechAt_), n, out);
                speechAt_ += n;
                done = speechAt_ >= current_.speech.size();
            }
            out += n;
            count -= n;
            if (done) {
                sounding_ = false;
                ++played_;
                finished = true;
            }
        }
    }
    // Notified after the lock is released, so that a woken waiter need not block on it.
    if (finished) changed_.notify_all();
}

}  // namespace kamix
