#include "platform/audio/audio_speaker.h"

#include <algorithm>
#include <cmath>

namespace kamix {
namespace {

// The longest plain tone: 65535 clock ticks, the longest a tone's 16-bit
// length can say.
constexpr double kLongestTone = 65535 * kClockTick;

// While the voice's first words are being made, how soon to ask again: the
// synthesizer makes its first block well within a tick.
constexpr double kVoiceFirstBlock = kClockTick;

}  // namespace

AudioSpeaker::AudioSpeaker(OutputFactory open, std::function<void()> bell, SynthSettings settings,
                           std::chrono::milliseconds stallLimit,
                           std::chrono::milliseconds idleClose, VoiceSource voice)
    : open_(std::move(open)),
      bell_(std::move(bell)),
      settings_(settings),
      stallLimit_(stallLimit),
      idleClose_(idleClose),
      voiceSource_(std::move(voice)) {}

AudioSpeaker::~AudioSpeaker() {
    Hush();
    {
        std::lock_guard lock(voiceMutex_);
        voiceStopping_ = true;
    }
    voiceChanged_.notify_all();
    if (voiceThread_.joinable()) voiceThread_.join();
    {
        std::lock_guard lock(deviceMutex_);
        stopping_ = true;
    }
    deviceChanged_.notify_all();
    if (closer_.joinable()) closer_.join();
    output_.reset();
    failed_.reset();
}

bool AudioSpeaker::OutputOpen() {
    std::lock_guard lock(deviceMutex_);
    return output_ != nullptr;
}

size_t AudioSpeaker::Pending() {
    std::lock_guard lock(deviceMutex_);
    return queue_ ? queue_->Pending() : 0;
}

bool AudioSpeaker::EnsureOutputLocked() {
    if (output_) return true;
    if (noOutput_ || !open_) return false;
    auto output = open_();
    if (!closer_.joinable()) closer_ = std::thread([this] { CloseWhenSilent(); });
    if (!output || !output->Opened()) {
        noOutput_ = true;
        failed_ = std::move(output);
        return false;
    }
    if (!queue_ || output->Rate() != settings_.rate) {
        // The queue is empty whenever the output is closed: a new one for a new rate.
        settings_.rate = output->Rate();
        queue_ = std::make_shared<ToneQueue>(settings_, stallLimit_);
    } else {
        queue_->Resume();
    }
    output_ = std::move(output);
    output_->Start(*queue_);
    return true;
}

void AudioSpeaker::CloseWhenSilent() {
    std::unique_lock lock(deviceMutex_);
    while (!stopping_) {
        if (failed_) {
            // Nothing else calls the output's library once an open has failed.
            auto failed = std::move(failed_);
            lock.unlock();
            failed.reset();
            lock.lock();
            continue;
        }
        if (!output_) {
            deviceChanged_.wait(lock, [&] { return stopping_ || output_ || failed_; });
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        auto deadline = lastSound_ + idleClose_;
        if (deadline <= now) {
            if (queue_->Pending() == 0) {
                output_.reset();
                continue;
            }
            deadline = now + idleClose_;  // still sounding: look again later
        }
        deviceChanged_.wait_until(lock, deadline, [&] { return stopping_; });
    }
}

bool AudioSpeaker::Sound(std::span<const ToneEvent> events, size_t waitCount) {
    Hush();
    ToneQueue* queue = nullptr;
    {
        std::lock_guard lock(deviceMutex_);
        if (!EnsureOutputLocked()) {
            deviceChanged_.notify_all();  // a failed open to give back
            return false;
        }
        lastSound_ = std::chrono::steady_clock::now();
        queue = queue_.get();
    }
    deviceChanged_.notify_all();
    uint64_t first = 0;
    if (!queue->Push(events, first)) return false;
    return waitCount == 0 || queue->WaitPlayed(first + waitCount - 1);
}

void AudioSpeaker::Beep() {
    const ToneEvent beep = kBeepEvent;
    if (!Sound({&beep, 1}, 1) && bell_) bell_();
}

void AudioSpeaker::Tone(double hz, double seconds) {
    if (!(seconds > 0) || !std::isfinite(hz)) return;
    const ToneEvent tone{hz, std::min(seconds, kLongestTone) * 1000.0, 0.0};
    // Like the beep, the key tone is the terminal's bell when nothing can sound.
    if (!Sound({&tone, 1}, 1) && bell_) bell_();
}

bool AudioSpeaker::Play(std::string_view mml) {
    const MusicParse parse = ParseMusic(mml, state_);
    if (!parse.ok) return false;
    if (!parse.events.empty()) Sound(parse.events, parse.foregroundEnd);
    return true;
}

bool AudioSpeaker::Say(std::string_view utf8) {
    // The output first: a machine without one never loads the synthesizer.
    {
        std::lock_guard lock(deviceMutex_);
        if (!EnsureOutputLocked()) {
            deviceChanged_.notify_all();  // a failed open to give back
            return false;
        }
        lastSound_ = std::chrono::steady_clock::now();
    }
    deviceChanged_.notify_all();
    if (!voiceAsked_) {
        voiceAsked_ = true;
        if (voiceSource_) voice_ = voiceSource_();
    }
    if (voice_ == nullptr) return false;
    {
        std::lock_guard lock(voiceMutex_);
        ++utterance_;
        toSay_ = std::string(utf8);
        if (!voiceThread_.joinable()) voiceThread_ = std::thread([this] { SpeakWhenAsked(); });
    }
    voiceChanged_.notify_all();
    return true;
}

void AudioSpeaker::Hush() {
    uint64_t utterance = 0;
    {
        std::lock_guard lock(voiceMutex_);
        utterance = utterance_;
        made_ = utterance_;  // nothing more of it will be made
        toSay_.reset();
    }
    if (utterance == 0) return;  // the voice has never spoken
    std::shared_ptr<ToneQueue> queue;
    {
        std::lock_guard lock(deviceMutex_);
        queue = queue_;
    }
    if (queue) queue->HushSpeech(utterance);
}

void AudioSpeaker::SpeakWhenAsked() {
    for (;;) {
        std::string text;
        uint64_t utterance = 0;
        {
            std::unique_lock lock(voiceMutex_);
            voiceChanged_.wait(lock, [&] { return voiceStopping_ || toSay_.has_value(); });
            if (voiceStopping_) return;
            text = std::move(*toSay_);
            toSay_.reset();
            utterance = utterance_;
        }
        std::optional<Resampler> resampler;
        voice_->Speak(text, [&](std::span<const float> block) {
            return QueueSpeech(block, utterance, resampler);
        });
        std::lock_guard lock(voiceMutex_);
        made_ = std::max(made_, utterance);
    }
}

double AudioSpeaker::SecondsToSay() {
    uint64_t utterance = 0;
    bool made = true;
    {
        std::lock_guard lock(voiceMutex_);
        utterance = utterance_;
        made = made_ >= utterance_;
    }
    if (utterance == 0) return 0;
    std::shared_ptr<ToneQueue> queue;
    {
        std::lock_guard lock(deviceMutex_);
        queue = queue_;
    }
    const double queued =
        queue ? static_cast<double>(queue->SpeechLeft(utterance)) / settings_.rate : 0.0;
    // Still being made: ask again once what is made has been heard, or
    // after a tick when nothing is made yet.
    return made ? queued : std::max(queued, kVoiceFirstBlock);
}

bool AudioSpeaker::QueueSpeech(std::span<const float> block, uint64_t utterance,
                               std::optional<Resampler>& resampler) {
    std::shared_ptr<ToneQueue> queue;
    {
        std::lock_guard lock(deviceMutex_);
        if (!EnsureOutputLocked()) return false;
        lastSound_ = std::chrono::steady_clock::now();
        queue = queue_;
        // The rate of the output, known once it is open.
        if (!resampler) resampler.emplace(voice_->Rate(), settings_.rate);
    }
    deviceChanged_.notify_all();
    std::vector<float> samples;
    resampler->Push(block, samples);
    return queue->PushSpeech(std::move(samples), utterance);
}

}  // namespace kamix
