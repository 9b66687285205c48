// A platform in memory that plays the pupil: each time the program waits
// for a key with none waiting (it looked for one, found none and sleeps),
// it is asking a question; one tick into that wait (a countdown then shows
// its first figure), the platform hands the page to `asked` and types the
// next answer, then Enter. When the answers are used up, the
// next such wait throws Done. Pauses (waits without a look at the keyboard)
// pass on the clock at once; no mouse, no sound, no printer.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tools/preview/memory_platform.h"

namespace kamix::preview {

class AnsweringPlatform : public MemoryPlatform {
public:
    struct Done {};
    using Asked = std::function<void(const TextScreen&)>;

    AnsweringPlatform(std::vector<std::string> answers, Asked asked)
        : MemoryPlatform(FileStore{}), answers_(std::move(answers)), asked_(std::move(asked)) {}

    Key ReadKey() override {
        if (keys_.empty()) {
            looked_ = true;
            return {};
        }
        const Key key = keys_.front();
        keys_.pop_front();
        return key;
    }
    double Clock() override { return clock_; }
    void WaitForEvent(double seconds) override {
        const bool asking = looked_ && keys_.empty();
        looked_ = false;
        if (!asking) {
            clock_ += std::max(seconds, kClockTick);
            return;
        }
        if (!settled_) {  // one tick into the wait, as the pupil first sees it
            settled_ = true;
            clock_ += kClockTick;
            return;
        }
        settled_ = false;
        if (next_ == answers_.size()) throw Done{};
        asked_(Screen());
        for (char c : answers_[next_++]) keys_.push_back(Key::Char(c));
        keys_.push_back(Key::Char(key::kEnter));
        clock_ += kClockTick;
    }

private:
    std::vector<std::string> answers_;
    Asked asked_;
    std::deque<Key> keys_;
    size_t next_ = 0;
    bool looked_ = false;
    bool settled_ = false;
    double clock_ = 9 * 3600.0;
};

}  // namespace kamix::preview
