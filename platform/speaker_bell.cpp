// A speaker with no audio output: the beep is the terminal's bell, tones and
// tunes are silent. Tunes are still checked, so an illegal one is refused.
#include "platform/devices.h"
#include "platform/mml.h"

namespace kamix {
namespace {

class BellSpeaker : public Speaker {
public:
    explicit BellSpeaker(std::function<void()> bell) : bell_(std::move(bell)) {}
    void Beep() override {
        if (bell_) bell_();
    }
    void Tone(double, double) override {}
    bool Play(std::string_view mml) override { return ParseMusic(mml, state_).ok; }

private:
    std::function<void()> bell_;
    MusicState state_;
};

}  // namespace

std::unique_ptr<Speaker> OpenSpeaker(std::function<void()> bell) {
    return std::make_unique<BellSpeaker>(std::move(bell));
}

}  // namespace kamix
