#include "platform/audio/voice.h"

#include <mutex>
#include <string>

#include "platform/audio/quiet_stderr.h"
#include "platform/audio/voice_library.h"

namespace kamix {
namespace {

constexpr int kBlockMs = 100;  // the length of the blocks espeak-ng hands over
// A little slower than espeak-ng's 175 words a minute: the listeners are seven.
constexpr int kWordsPerMinute = 150;

class EspeakVoice : public SpeechSynthesizer {
public:
    // espeak-ng is set up once for the process, synchronous: espeak_Synth
    // returns when the text is spoken, having called the callback for each
    // block on the caller's thread. It opens no audio device of its own.
    static EspeakVoice* Open() {
        const EspeakLibrary* espeak = Espeak();
        if (espeak == nullptr) return nullptr;
        QuietStandardError quiet;  // a missing voice is reported there
        const int rate = espeak->espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kBlockMs, nullptr,
                                                   espeakINITIALIZE_DONT_EXIT);
        if (rate <= 0 || espeak->espeak_SetVoiceByName("fr") != EE_OK) return nullptr;
        espeak->espeak_SetParameter(espeakRATE, kWordsPerMinute, 0);
        espeak->espeak_SetSynthCallback(&EspeakVoice::Receive);
        static EspeakVoice voice(*espeak, rate);
        return &voice;
    }

    int Rate() const override { return rate_; }

    bool Speak(std::string_view utf8, const Sink& sink) override {
        std::lock_guard lock(mutex_);
        const std::string text(utf8);
        sink_ = &sink;
        stopped_ = false;
        speaking_ = this;
        const espeak_ERROR error =
            espeak_.espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                 espeakCHARS_UTF8 | espeakENDPAUSE, nullptr, nullptr);
        speaking_ = nullptr;
        sink_ = nullptr;
        return error == EE_OK && !stopped_;
    }

private:
    EspeakVoice(const EspeakLibrary& espeak, int rate) : espeak_(espeak), rate_(rate) {}

    // espeak-ng's callback, within Speak: 0 goes on, 1 stops.
    static int Receive(short* wave, int count, espeak_EVENT*) {
        if (speaking_ == nullptr || wave == nullptr || count <= 0) return 0;
        EspeakVoice& self = *speaking_;
        self.block_.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) self.block_[static_cast<size_t>(i)] = wave[i] / 32768.0f;
        if ((*self.sink_)(self.block_)) return 0;
        self.stopped_ = true;
        return 1;
    }

    static EspeakVoice* speaking_;  // the voice within Speak, for the callback

    const EspeakLibrary& espeak_;
    const int rate_;
    std::mutex mutex_;  // one Speak at a time: espeak-ng has one state for the process
    const Sink* sink_ = nullptr;
    bool stopped_ = false;
    std::vector<float> block_;
};

EspeakVoice* EspeakVoice::speaking_ = nullptr;

}  // namespace

SpeechSynthesizer* FrenchVoice() {
    static SpeechSynthesizer* const voice = EspeakVoice::Open();
    return voice;
}

std::vector<float> SpeakAll(SpeechSynthesizer& voice, std::string_view utf8) {
    std::vector<float> samples;
    voice.Speak(utf8, [&](std::span<const float> block) {
        samples.insert(samples.end(), block.begin(), block.end());
        return true;
    });
    return samples;
}

}  // namespace kamix
