#include "platform/web/web_speaker.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/synth.h"
#include "platform/mml.h"
#include "platform/web/web_page.h"

extern "C" {
// Queues square-wave notes (hz 0 a rest) after what sounds now; the
// milliseconds until the first `waitCount` have sounded, -1 when nothing
// can sound yet.
double kamix_page_play(const double* hzToneSilence, int count, int waitCount);
void kamix_page_hush_tones();
// Speaks UTF-8 French text; 0 when the device has no French voice.
int kamix_page_say(const char* utf8);
void kamix_page_hush_voice();
}

namespace kamix {
namespace {

constexpr double kLongestTone = 65535 * kClockTick;

class WebSpeaker : public Speaker {
public:
    void Beep() override {
        const ToneEvent beep = kBeepEvent;
        Sound({&beep, 1}, 1);
    }
    void Tone(double hz, double seconds) override {
        if (!(seconds > 0) || !std::isfinite(hz)) return;
        const ToneEvent tone{hz, std::min(seconds, kLongestTone) * 1000.0, 0.0};
        Sound({&tone, 1}, 1);
    }
    bool Play(std::string_view mml) override {
        const MusicParse parse = ParseMusic(mml, state_);
        if (!parse.ok) return false;
        if (!parse.events.empty()) Sound(parse.events, parse.foregroundEnd);
        return true;
    }
    bool Say(std::string_view utf8) override {
        return kamix_page_say(std::string(utf8).c_str()) != 0;
    }
    void Hush() override { kamix_page_hush_voice(); }

private:
    // A sound answers what happened since the voice began: it stops the
    // voice. The program goes on once the foreground notes have sounded.
    void Sound(std::span<const ToneEvent> events, size_t waitCount) {
        kamix_page_hush_voice();
        std::vector<double> flat;
        flat.reserve(events.size() * 3);
        for (const ToneEvent& e : events) flat.insert(flat.end(), {e.hz, e.toneMs, e.silenceMs});
        const double ms = kamix_page_play(flat.data(), static_cast<int>(events.size()),
                                          static_cast<int>(waitCount));
        if (ms > 0) kamix_page_sleep(ms, 0);
    }

    MusicState state_;
};

}  // namespace

std::unique_ptr<Speaker> OpenWebSpeaker() {
    return std::make_unique<WebSpeaker>();
}

}  // namespace kamix
