// The desktop's audio output, through SDL2's audio subsystem: SDL finds
// whatever the desktop runs (PipeWire, PulseAudio or plain ALSA) and owns the
// thread that pulls the samples. SDL is loaded at the first sound, not at the
// start. The libraries must not write on the terminal, which holds the
// program's screen: their messages are silenced.
#include <dlfcn.h>

#include "platform/audio/audio_speaker.h"
#include "platform/audio/quiet_stderr.h"
#include "platform/devices.h"
#include "platform/sdl/sdl_library.h"

extern "C" {
static void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
}

namespace kamix {
namespace {

// ALSA also reports trouble during play (an underrun) on the standard error;
// when SDL has loaded it, its messages go to a handler that drops them.
void SilenceAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (void* set = dlsym(alsa, "snd_lib_error_set_handler")) {
        reinterpret_cast<SetHandler>(set)(IgnoreAlsaError);
    }
    dlclose(alsa);
}

class SdlOutput : public AudioOutput {
public:
    // Without SDL2 on the machine: null. When SDL has no output device, an
    // output that is not Opened(), whose end gives SDL's audio back.
    static std::unique_ptr<SdlOutput> Open() {
        const SdlLibrary* sdl = Sdl();
        if (sdl == nullptr) return nullptr;
        QuietStandardError quiet;
        if (SdlInitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
        std::unique_ptr<SdlOutput> output(new SdlOutput(*sdl));
        SilenceAlsa();
        SDL_AudioSpec want{};
        want.freq = 48000;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        // About 21 ms a block: a beep sounds when it is asked for, and the
        // audio thread wakes only 47 times a second.
        want.samples = 1024;
        want.callback = Pull;
        want.userdata = output.get();
        SDL_AudioSpec have{};
        output->device_ =
            sdl->SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (output->device_ != 0) output->rate_ = have.freq;
        SilenceAlsa();
        return output;
    }

    // Closing waits for SDL's threads (up to a tenth of a second for ALSA's
    // device watcher): the speaker does it on a thread of its own.
    ~SdlOutput() override {
        QuietStandardError quiet;
        if (device_ != 0)
            sdl_.SDL_CloseAudioDevice(device_);  // returns once the callback has stopped
        SdlQuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Opened() const override { return device_ != 0; }
    int Rate() const override { return rate_; }

    void Start(ToneQueue& queue) override {
        queue_ = &queue;
        sdl_.SDL_PauseAudioDevice(device_, 0);
    }

private:
    explicit SdlOutput(const SdlLibrary& sdl) : sdl_(sdl) {}

    // On SDL's audio thread; not called before Start().
    static void Pull(void* self, Uint8* stream, int bytes) {
        auto* output = static_cast<SdlOutput*>(self);
        output->queue_->Fill(reinterpret_cast<float*>(stream),
                             static_cast<size_t>(bytes) / sizeof(float));
    }

    const SdlLibrary& sdl_;
    SDL_AudioDeviceID device_ = 0;
    int rate_ = 48000;
    ToneQueue* queue_ = nullptr;
};

}  // namespace

std::unique_ptr<Speaker> OpenSpeaker(std::function<void()> bell) {
    // Nothing is opened here: the output opens at the first sound, and is
    // closed after two silent seconds (an open stream keeps the audio thread
    // and the sound server busy while the program waits).
    // The read-aloud voice is espeak-ng's, loaded when the pupil first asks for it.
    return std::make_unique<AudioSpeaker>(
        [] { return std::unique_ptr<AudioOutput>(SdlOutput::Open()); }, std::move(bell),
        SynthSettings{}, std::chrono::milliseconds(3000), std::chrono::milliseconds(2000),
        [] { return FrenchVoice(); });
}

}  // namespace kamix
