// The speaker with its queue, played by a fake output: what waits and what
// does not, the 32-note queue, refused tunes, and a machine without audio.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>
#include <thread>

#include "platform/audio/audio_speaker.h"
#include "platform/devices.h"
#include "tests/harness.h"
#include "tests/platform/sound_signal.h"

namespace kamix {
namespace {

using namespace std::chrono_literals;
constexpr int kRate = 48000;

// The test's hand on a fake device: what it heard, and pulls on demand.
struct Tap {
    std::mutex mutex;
    std::vector<float> heard;
    ToneQueue* queue = nullptr;

    // What was pulled is heard before the queue tells its waiters.
    void Pull(size_t count) {
        std::vector<float> block(count);
        std::lock_guard lock(mutex);
        queue->Fill(block.data(), count);
        heard.insert(heard.end(), block.begin(), block.end());
    }
    size_t Heard() {
        std::lock_guard lock(mutex);
        return heard.size();
    }
};

// Pulls nothing by itself (`running` false), or pulls blocks of 10 ms on a
// thread of its own, ten times faster than a real device.
class FakeOutput : public AudioOutput {
public:
    FakeOutput(std::shared_ptr<Tap> tap, bool running) : tap_(std::move(tap)), running_(running) {}
    ~FakeOutput() override {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    int Rate() const override { return kRate; }
    void Start(ToneQueue& queue) override {
        {
            std::lock_guard lock(tap_->mutex);
            tap_->queue = &queue;
        }
        if (!running_) return;
        thread_ = std::thread([this] {
            while (!stop_) {
                tap_->Pull(480);
                std::this_thread::sleep_for(1ms);
            }
        });
    }

private:
    std::shared_ptr<Tap> tap_;
    bool running_;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

struct Rig {
    explicit Rig(bool running, std::chrono::milliseconds stallLimit = 10s)
        : tap(std::make_shared<Tap>()),
          speaker([this, running] { return std::make_unique<FakeOutput>(tap, running); },
                  [this] { ++bells; }, {}, stallLimit) {}
    std::shared_ptr<Tap> tap;
    int bells = 0;
    AudioSpeaker speaker;
};

size_t Samples(const std::string& mml) {
    MusicState state;
    return static_cast<size_t>(std::llround(MusicSeconds(ParseMusic(mml, state).events) * kRate));
}

template <typename F>
double SecondsTaken(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(SoundPlayer, ForegroundReturnsOnceTheTuneHasBeenPlayed) {
    Rig rig(true);
    ASSERT_TRUE(rig.speaker.Play("T240 L8 CDEG"));
    EXPECT_GE(rig.tap->Heard(), Samples("T240 L8 CDEG"));
    EXPECT_EQ(rig.speaker.Pending(), 0u);
    rig.speaker.Beep();
    ASSERT_TRUE(rig.speaker.Play("P8"));  // a rest, so the two are heard apart
    rig.speaker.Tone(440, kClockTick);
    EXPECT_EQ(rig.bells, 0);
    // The beep and the key tone, heard after the tune in that order.
    std::vector<float> heard;
    {
        std::lock_guard lock(rig.tap->mutex);
        heard = rig.tap->heard;
    }
    const auto runs = test::Runs(heard);
    std::vector<test::Run> tones;
    for (const auto& r : runs) {
        if (r.sounding) tones.push_back(r);
    }
    ASSERT_EQ(tones.size(), 6u);
    EXPECT_NEAR(test::ZeroCrossingHz(heard, tones[4].start, tones[4].length, kRate), 800, 8);
    EXPECT_NEAR(static_cast<double>(tones[4].length), 12000, 1);
    EXPECT_NEAR(test::ZeroCrossingHz(heard, tones[5].start, tones[5].length, kRate), 440, 4.4);
    EXPECT_NEAR(static_cast<double>(tones[5].length), kClockTick * kRate, 1);
}

TEST(SoundPlayer, BackgroundTunesReturnAtOnceAndPlayOn) {
    Rig rig(false);
    ASSERT_TRUE(rig.speaker.Play("MB CDE"));
    EXPECT_EQ(rig.speaker.Pending(), 3u);
    EXPECT_EQ(rig.tap->Heard(), 0u);
    // The mode lasts: the next tune is in the background too.
    ASSERT_TRUE(rig.speaker.Play("G"));
    EXPECT_EQ(rig.speaker.Pending(), 4u);
    rig.tap->Pull(Samples("CDEG"));
    EXPECT_EQ(rig.speaker.Pending(), 0u);
    const auto runs = test::Runs(rig.tap->heard);
    EXPECT_EQ(runs.size(), 8u);  // four notes, each with its gap
}

TEST(SoundPlayer, AFullQueueHoldsTheTuneBackUntilNotesHavePlayed) {
    Rig rig(false);
    std::string mml = "MB L64 T255";
    for (int i = 0; i < 40; ++i) mml += "C";
    auto play = std::async(std::launch::async, [&] { return rig.speaker.Play(mml); });
    EXPECT_EQ(play.wait_for(100ms), std::future_status::timeout);
    EXPECT_EQ(rig.speaker.Pending(), ToneQueue::kCapacity);
    const size_t note = Samples("T255 L64 C");
    rig.tap->Pull(7 * note);
    EXPECT_EQ(play.wait_for(100ms), std::future_status::timeout);
    rig.tap->Pull(note + 10);
    ASSERT_EQ(play.wait_for(2s), std::future_status::ready);
    EXPECT_TRUE(play.get());
    EXPECT_EQ(rig.speaker.Pending(), ToneQueue::kCapacity);
}

// "C MB D": the first note is in the foreground, so the tune returns when
// it has sounded, and the second goes on in the background.
TEST(SoundPlayer, ATuneWaitsForItsLastForegroundNote) {
    Rig rig(false);
    auto play = std::async(std::launch::async, [&] { return rig.speaker.Play("C MB D"); });
    while (rig.speaker.Pending() < 2) std::this_thread::sleep_for(1ms);
    const size_t note = Samples("C");
    rig.tap->Pull(note - 10);
    EXPECT_EQ(play.wait_for(100ms), std::future_status::timeout);
    rig.tap->Pull(20);
    ASSERT_EQ(play.wait_for(2s), std::future_status::ready);
    EXPECT_EQ(rig.speaker.Pending(), 1u);
    EXPECT_TRUE(rig.speaker.State().background);
}

TEST(SoundPlayer, AnIllegalTuneIsRefusedWholeAndPlaysNothing) {
    Rig rig(false);
    for (const char* mml : {"CDE O7 C", "CDE,", "L8 C X", "MB C-"}) {
        EXPECT_FALSE(rig.speaker.Play(mml)) << mml;
    }
    EXPECT_EQ(rig.speaker.Pending(), 0u);
    EXPECT_EQ(rig.speaker.State().length, 4);
    EXPECT_FALSE(rig.speaker.State().background);
}

// No audio: the beep and the key tone are the bell, tunes are silent,
// nothing waits, and the machine is asked only once.
TEST(SoundPlayer, WithoutAnOutputNothingWaits) {
    int bells = 0, opens = 0;
    AudioSpeaker speaker(
        [&] {
            ++opens;
            return nullptr;
        },
        [&] { ++bells; });
    EXPECT_LT(SecondsTaken([&] {
                  speaker.Beep();
                  speaker.Tone(440, 5.0);
                  EXPECT_TRUE(speaker.Play("T32 L1 CDEFGAB"));  // 52 s of music
                  speaker.Beep();
              }),
              0.1);
    EXPECT_EQ(bells, 3);
    EXPECT_EQ(opens, 1);
    EXPECT_FALSE(speaker.Play("O9"));
    EXPECT_EQ(speaker.State().tempo, 32);
}

// A device that could not be opened and takes long to give back what the
// attempt took (as SDL waits for its device watcher): the sound that tried
// does not wait for that.
class FailedOutput : public AudioOutput {
public:
    explicit FailedOutput(std::promise<std::thread::id>& ended) : ended_(ended) {}
    ~FailedOutput() override {
        std::this_thread::sleep_for(300ms);
        ended_.set_value(std::this_thread::get_id());
    }
    bool Opened() const override { return false; }
    int Rate() const override { return kRate; }
    void Start(ToneQueue&) override {}

private:
    std::promise<std::thread::id>& ended_;
};

TEST(SoundPlayer, AFailedOpenIsGivenBackOffTheProgramsThread) {
    std::promise<std::thread::id> ended;
    int bells = 0;
    AudioSpeaker speaker([&] { return std::make_unique<FailedOutput>(ended); }, [&] { ++bells; });
    EXPECT_LT(SecondsTaken([&] { speaker.Beep(); }), 0.2);
    EXPECT_EQ(bells, 1);
    auto endedOn = ended.get_future();
    ASSERT_EQ(endedOn.wait_for(2s), std::future_status::ready);
    EXPECT_NE(endedOn.get(), std::this_thread::get_id());
}

// An output that stops pulling is given up after the stall limit: the tune
// ends, later sounds do not wait, and the beep falls back to the bell.
TEST(SoundPlayer, AStalledOutputIsGivenUp) {
    Rig rig(false, 200ms);
    const double taken = SecondsTaken([&] { EXPECT_TRUE(rig.speaker.Play("T32 L1 CDEFGAB")); });
    EXPECT_GT(taken, 0.15);
    EXPECT_LT(taken, 1.0);
    EXPECT_LT(SecondsTaken([&] { rig.speaker.Beep(); }), 0.05);
    EXPECT_EQ(rig.bells, 1);
    EXPECT_EQ(rig.speaker.Pending(), 0u);
    // Pulling again brings it back.
    rig.tap->Pull(480);
    ASSERT_TRUE(rig.speaker.Play("MB C"));
    EXPECT_EQ(rig.speaker.Pending(), 1u);
}

// Nothing is opened before the first sound; a silent output is closed after
// the idle delay, so a waiting program has no audio thread running, and
// opened again for the next sound.
TEST(SoundPlayer, ASilentOutputIsClosedAndOpenedAgain) {
    auto tap = std::make_shared<Tap>();
    int opened = 0, bells = 0;
    AudioSpeaker speaker(
        [&] {
            ++opened;
            return std::make_unique<FakeOutput>(tap, true);
        },
        [&] { ++bells; }, {}, 10s, 50ms);
    EXPECT_FALSE(speaker.OutputOpen());
    EXPECT_EQ(opened, 0);
    ASSERT_TRUE(speaker.Play("T240 L16 C"));
    EXPECT_TRUE(speaker.OutputOpen());
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(speaker.OutputOpen());
    const size_t heardBefore = tap->Heard();
    ASSERT_TRUE(speaker.Play("T240 L16 E"));  // heard on the reopened output
    EXPECT_EQ(opened, 2);
    EXPECT_GT(tap->Heard(), heardBefore);
    EXPECT_EQ(bells, 0);
    // A long background tune keeps the output open while it sounds.
    ASSERT_TRUE(speaker.Play("MB T60 L1 CDEF"));  // 16 s, heard ten times faster here
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(speaker.OutputOpen());
}

bool SdlMapped() {
    void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (sdl != nullptr) dlclose(sdl);
    return sdl != nullptr;
}

// The real device: the speaker loads nothing until the first sound; opening
// the output then is quick and writes nothing on the standard error (on a
// machine without audio ALSA has a lot to say), and the standard error is
// the same file afterwards. What is played is a rest.
TEST(SoundPlayer, TheRealOutputOpensAtTheFirstSoundQuicklyAndQuietly) {
    test::ScratchDir dir;
    const auto errPath = dir.Path() / "stderr";
    const int file = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    const int saved = dup(STDERR_FILENO);
    dup2(file, STDERR_FILENO);
    struct stat before {};
    fstat(STDERR_FILENO, &before);
    const bool mappedBefore = SdlMapped();  // by an earlier test of this process
    double taken = 0;
    {
        auto speaker = OpenSpeaker([] {});
        if (!mappedBefore) {
            EXPECT_FALSE(SdlMapped());
        }
        taken = SecondsTaken([&] { EXPECT_TRUE(speaker->Play("T255 P64")); });
    }
    struct stat after {};
    fstat(STDERR_FILENO, &after);
    dup2(saved, STDERR_FILENO);
    close(saved);
    close(file);
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(dir.Read("stderr"), "");
    EXPECT_LT(taken, 1.0);
}

// ---- The read-aloud voice, in the same queue ----------------------------------

// A synthesizer that says every text as `blocks` blocks of a tenth of a
// second at 24 kHz, each sample 0.5: easy to tell from the square wave.
class FakeVoice : public SpeechSynthesizer {
public:
    explicit FakeVoice(int blocks) : blocks_(blocks) {}
    int Rate() const override { return 24000; }
    bool Speak(std::string_view, const Sink& sink) override {
        const std::vector<float> block(2400, 0.5f);
        for (int i = 0; i < blocks_; ++i) {
            if (!sink(block)) {
                stopped = true;
                return false;
            }
        }
        return true;
    }
    std::atomic<bool> stopped = false;

private:
    int blocks_;
};

struct VoiceRig {
    explicit VoiceRig(int blocks)
        : fake(blocks),
          tap(std::make_shared<Tap>()),
          speaker([this] { return std::make_unique<FakeOutput>(tap, false); }, [] {}, {}, 10s, 2s,
                  [this] { return &fake; }) {}
    // Waits until the speaker holds `count` events.
    bool PendingReaches(size_t count) {
        for (int i = 0; i < 2000 && speaker.Pending() != count; ++i) {
            std::this_thread::sleep_for(1ms);
        }
        return speaker.Pending() == count;
    }
    size_t SpokenHeard() {
        std::lock_guard lock(tap->mutex);
        return static_cast<size_t>(std::count(tap->heard.begin(), tap->heard.end(), 0.5f));
    }
    FakeVoice fake;
    std::shared_ptr<Tap> tap;
    AudioSpeaker speaker;
};

TEST(SoundPlayer, TheVoiceWaitsForTheTuneBeforeIt) {
    VoiceRig rig(5);
    ASSERT_TRUE(rig.speaker.Play("MB T240 L8 CD"));
    EXPECT_LT(SecondsTaken([&] { EXPECT_TRUE(rig.speaker.Say("deux")); }), 0.1);
    ASSERT_TRUE(rig.PendingReaches(2 + 5));
    const size_t tune = Samples("T240 L8 CD");
    rig.tap->Pull(tune + 5 * 4800 + 100);
    EXPECT_EQ(rig.speaker.Pending(), 0u);
    // Half a second of speech, at the output's rate, after the tune and not over it.
    EXPECT_NEAR(static_cast<double>(rig.SpokenHeard()), 24000, 2);
    const auto& heard = rig.tap->heard;
    EXPECT_EQ(std::find(heard.begin(), heard.end(), 0.5f) - heard.begin(),
              static_cast<ptrdiff_t>(tune));
}

// The voice runs ahead of the output by a queue's worth, no more; a hush
// drops what it was going to say, and the next text is said afresh.
TEST(SoundPlayer, AHushStopsTheVoiceAndItsSynthesis) {
    VoiceRig rig(100);  // ten seconds
    ASSERT_TRUE(rig.speaker.Say("un long texte"));
    ASSERT_TRUE(rig.PendingReaches(ToneQueue::kCapacity));
    rig.tap->Pull(4800);
    EXPECT_EQ(rig.SpokenHeard(), 4800u);
    rig.speaker.Hush();
    rig.tap->Pull(4800);
    EXPECT_EQ(rig.SpokenHeard(), 4800u);
    EXPECT_EQ(rig.speaker.Pending(), 0u);
    for (int i = 0; i < 2000 && !rig.fake.stopped; ++i) std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(rig.fake.stopped);
    ASSERT_TRUE(rig.speaker.Say("encore"));
    ASSERT_TRUE(rig.PendingReaches(ToneQueue::kCapacity));
    rig.tap->Pull(4800);
    EXPECT_EQ(rig.SpokenHeard(), 2u * 4800);
}

// A beep answers something that happened since the voice began: it stops
// the voice and is heard at once, not after the speech.
TEST(SoundPlayer, ABeepStopsTheVoice) {
    VoiceRig rig(100);
    ASSERT_TRUE(rig.speaker.Say("un long texte"));
    ASSERT_TRUE(rig.PendingReaches(ToneQueue::kCapacity));
    auto beep = std::async(std::launch::async, [&] { rig.speaker.Beep(); });
    for (int i = 0; i < 2000 && !rig.fake.stopped; ++i) std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(rig.fake.stopped);
    // The hushed blocks take no time: one pull passes them and the beep comes next.
    rig.tap->Pull(480);
    ASSERT_TRUE(rig.PendingReaches(1));
    rig.tap->Pull(12000 + 480);
    ASSERT_EQ(beep.wait_for(2s), std::future_status::ready);
    EXPECT_EQ(rig.SpokenHeard(), 0u);
    std::vector<float> heard;
    {
        std::lock_guard lock(rig.tap->mutex);
        heard = rig.tap->heard;
    }
    const auto tones = test::Runs(heard);
    ASSERT_GE(tones.size(), 2u);
    EXPECT_TRUE(tones[1].sounding);
    EXPECT_EQ(tones[1].length, 12000u);  // the whole beep
}

// How long the voice has yet to speak: what is made and not yet heard; a
// hush makes it nothing. (A countdown stands still for that long.)
TEST(SoundPlayer, TheVoiceSaysHowLongItHasYetToSpeak) {
    VoiceRig rig(5);  // half a second
    EXPECT_EQ(rig.speaker.SecondsToSay(), 0.0);
    ASSERT_TRUE(rig.speaker.Say("deux"));
    EXPECT_GT(rig.speaker.SecondsToSay(), 0.0);  // being made, or made
    ASSERT_TRUE(rig.PendingReaches(5));
    for (int i = 0; i < 2000 && rig.speaker.SecondsToSay() > 0.5 + 1e-6; ++i) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_NEAR(rig.speaker.SecondsToSay(), 0.5, 1e-3);
    rig.tap->Pull(kRate / 4);
    EXPECT_NEAR(rig.speaker.SecondsToSay(), 0.25, 1e-3);
    rig.tap->Pull(kRate / 4);
    EXPECT_EQ(rig.speaker.SecondsToSay(), 0.0);
    ASSERT_TRUE(rig.speaker.Say("encore"));
    ASSERT_TRUE(rig.PendingReaches(5));
    rig.speaker.Hush();
    EXPECT_EQ(rig.speaker.SecondsToSay(), 0.0);
}

TEST(SoundPlayer, WithoutAVoiceOrAnOutputSayRefuses) {
    AudioSpeaker noVoice(
        [] { return std::make_unique<FakeOutput>(std::make_shared<Tap>(), false); }, [] {});
    EXPECT_FALSE(noVoice.Say("bonjour"));
    FakeVoice voice(1);
    int bells = 0, voicesAsked = 0;
    AudioSpeaker noOutput([] { return nullptr; }, [&] { ++bells; }, {}, 10s, 2s,
                          [&] {
                              ++voicesAsked;
                              return &voice;
                          });
    EXPECT_FALSE(noOutput.Say("bonjour"));
    EXPECT_EQ(bells, 0);        // the caller rings it
    EXPECT_EQ(voicesAsked, 0);  // nothing to speak through: the synthesizer is not loaded
    EXPECT_FALSE(noOutput.OutputOpen());
}

}  // namespace
}  // namespace kamix
