// The desktop's audio output, through SDL2's audio subsystem: SDL finds
// whatever the desktop runs (PipeWire, PulseAudio or plain ALSA) and owns the
// thread that pulls the samples. The libraries must not write on the
// terminal, which holds the program's screen: their messages are silenced.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/audio/audio_speaker.h"
#include "platform/devices.h"

extern "C" {
static void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
static void IgnoreSdlLog(void*, int, SDL_LogPriority, const char*) {}
}

namespace kamix {
namespace {

// While it lives, what is written on the standard error goes nowhere: ALSA
// reports a machine without a sound card there while a device is opened.
class QuietStandardError {
  public:
    QuietStandardError() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStandardError() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

  private:
    int saved_ = -1;
};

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
    // Null when the machine has no audio output.
    static std::unique_ptr<SdlOutput> Open() {
        SDL_LogSetOutputFunction(IgnoreSdlLog, nullptr);
        // The terminal backend restores the terminal on a signal; SDL must
        // not take the signals over.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_APP_NAME, "KAMIX");
        QuietStandardError quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
        SilenceAlsa();
        std::unique_ptr<SdlOutput> output(new SdlOutput);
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
            SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (output->device_ == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        output->rate_ = have.freq;
        SilenceAlsa();
        return output;
    }

    ~SdlOutput() override {
        QuietStandardError quiet;
        SDL_CloseAudioDevice(device_);  // returns once the callback has stopped
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int Rate() const override { return rate_; }

    void Start(ToneQueue& queue) override {
        queue_ = &queue;
        SDL_PauseAudioDevice(device_, 0);
    }

  private:
    SdlOutput() = default;

    // On SDL's audio thread; not called before Start().
    static void Pull(void* self, Uint8* stream, int bytes) {
        auto* output = static_cast<SdlOutput*>(self);
        output->queue_->Fill(reinterpret_cast<float*>(stream),
                             static_cast<size_t>(bytes) / sizeof(float));
    }

    SDL_AudioDeviceID device_ = 0;
    int rate_ = 48000;
    ToneQueue* queue_ = nullptr;
};

}  // namespace

std::unique_ptr<Speaker> OpenSpeaker(std::function<void()> bell) {
    // The device is closed after two silent seconds: an open stream keeps
    // the audio thread and the sound server busy while the program waits.
    return std::make_unique<AudioSpeaker>(
        SdlOutput::Open(), std::move(bell), SynthSettings{}, std::chrono::milliseconds(3000),
        [] { return std::unique_ptr<AudioOutput>(SdlOutput::Open()); },
        std::chrono::milliseconds(2000));
}

}  // namespace kamix
