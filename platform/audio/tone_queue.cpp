#include "platform/audio/tone_queue.h"

#include <algorithm>

namespace kamix {

ToneQueue::ToneQueue(const SynthSettings& settings, std::chrono::milliseconds stallLimit)
    : voice_(settings), stallLimit_(stallLimit), lastPull_(std::chrono::steady_clock::now()) {}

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
        const size_t room = kCapacity - PendingLocked();
        const size_t n = std::min(room, events.size() - next);
        waiting_.insert(waiting_.end(), events.begin() + static_cast<ptrdiff_t>(next),
                        events.begin() + static_cast<ptrdiff_t>(next + n));
        pushed_ += n;
        next += n;
    }
    return true;
}

bool ToneQueue::WaitPlayed(uint64_t sequence) {
    std::unique_lock lock(mutex_);
    return WaitWhileAlive(lock, [&] { return played_ >= sequence; }) && !stalled_;
}

void ToneQueue::Resume() {
    std::lock_guard lock(mutex_);
    lastPull_ = std::chrono::steady_clock::now();
    stalled_ = false;
}

size_t ToneQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return PendingLocked();
}

uint64_t ToneQueue::Pulled() const {
    std::lock_guard lock(mutex_);
    return pulled_;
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
                const ToneEvent event = waiting_.front();
                waiting_.pop_front();
                voice_.Start(event, !waiting_.empty() && voice_.Joins(event, waiting_.front()));
                sounding_ = true;
            }
            const size_t n = voice_.Render(out, count);
            out += n;
            count -= n;
            if (!voice_.Busy()) {
                sounding_ = false;
                ++played_;
                finished = true;
            }
        }
    }
    if (finished) changed_.notify_all();
}

}  // namespace kamix
