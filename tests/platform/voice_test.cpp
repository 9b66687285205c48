// espeak-ng's French voice, as installed by make: how long the pages of the
// course last when spoken, and how soon after the key the first sound is
// heard through the speaker. Skipped where espeak-ng is not installed.
#include "platform/audio/voice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <iostream>
#include <thread>

#include "exercises/spoken_text.h"
#include "platform/audio/audio_speaker.h"
#include "tests/harness.h"

namespace kamix {
namespace {

using Clock = std::chrono::steady_clock;

double Rms(const std::vector<float>& samples) {
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// The spoken length of each page that the report names: the first of the
// course and a timed one, whose voice must leave time to answer.
TEST(FrenchVoice, TheSpokenPagesLastAFewSeconds) {
    SpeechSynthesizer* voice = FrenchVoice();
    if (voice == nullptr) GTEST_SKIP() << "espeak-ng or its French voice is not installed";
    test::ScratchDir dir;
    test::ShipCourse(dir);
    struct Page {
        const char* code;
        int chapter, number;
        double longest;
    };
    for (const Page& p : {Page{"CALC", 1, 1, 15}, Page{"MENT", 1, 5, 20}}) {
        const auto record = LoadExercise(FileStore(dir.Path()), p.code, p.chapter, p.number, {});
        ASSERT_TRUE(record.ok());
        const std::vector<float> samples = SpeakAll(*voice, PageSpeech(*record));
        const double seconds = static_cast<double>(samples.size()) / voice->Rate();
        std::cout << p.code << p.chapter << " #" << p.number << " spoken: " << seconds << " s\n";
        EXPECT_GT(seconds, 2.0) << p.code;
        EXPECT_LT(seconds, p.longest) << p.code;
        EXPECT_GT(Rms(samples), 0.01) << p.code;
    }
}

// An output that pulls like SDL's, 1024 samples every 21 ms, and notes when
// it first hears something.
class RealTimeOutput : public AudioOutput {
public:
    explicit RealTimeOutput(std::atomic<int64_t>& firstSound) : firstSound_(firstSound) {}
    ~RealTimeOutput() override {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    int Rate() const override { return 48000; }
    void Start(ToneQueue& queue) override {
        thread_ = std::thread([this, &queue] {
            std::vector<float> block(1024);
            for (auto next = Clock::now(); !stop_; next += std::chrono::microseconds(21333)) {
                queue.Fill(block.data(), block.size());
                for (float s : block) {
                    if (std::abs(s) > 1e-3f && firstSound_ == 0) {
                        firstSound_ = Clock::now().time_since_epoch().count();
                    }
                }
                std::this_thread::sleep_until(next);
            }
        });
    }

private:
    std::atomic<int64_t>& firstSound_;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

// From Say to the first sound the output pulls: at the first use (espeak-ng
// loaded then) and after it.
TEST(FrenchVoice, TheFirstSoundFollowsTheKeyAtOnce) {
    std::atomic<int64_t> firstSound = 0;
    AudioSpeaker speaker([&] { return std::make_unique<RealTimeOutput>(firstSound); }, [] {}, {},
                         std::chrono::milliseconds(3000), std::chrono::milliseconds(2000),
                         [] { return FrenchVoice(); });
    struct Delay {
        double say = 0, sound = 0;  // seconds in Say, and to the first sound
    };
    const auto delay = [&] {
        firstSound = 0;
        const auto said = Clock::now();
        Delay d;
        if (!speaker.Say("Lis bien le nombre écrit en lettres.")) return d;
        d.say = std::chrono::duration<double>(Clock::now() - said).count();
        for (int i = 0; i < 2000 && firstSound == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        speaker.Hush();
        d.sound = std::chrono::duration<double>(Clock::duration(firstSound.load()) -
                                                said.time_since_epoch())
                      .count();
        return d;
    };
    const Delay first = delay();
    if (first.sound == 0) GTEST_SKIP() << "espeak-ng or its French voice is not installed";
    const Delay again = delay();
    std::cout << "first use: " << first.say * 1000 << " ms in Say, first sound after "
              << first.sound * 1000 << " ms; after it: " << again.say * 1000 << " ms in Say, "
              << again.sound * 1000 << " ms\n";
    EXPECT_GT(first.sound, 0);
    EXPECT_LT(first.sound, 1.0);
    EXPECT_LT(again.say, 0.05);  // the synthesis is the voice thread's
    EXPECT_LT(again.sound, 0.5);
}

}  // namespace
}  // namespace kamix
