// The square voice, heard through its samples: pitch, note lengths,
// articulation, fades and the placing of boundaries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "platform/audio/resampler.h"
#include "platform/audio/synth.h"
#include "platform/audio/wav.h"
#include "tests/platform/sound_signal.h"

namespace kamix {
namespace {

constexpr int kRate = 48000;

std::vector<ToneEvent> Parse(const std::string& mml) {
    MusicState state;
    const auto parse = ParseMusic(mml, state);
    EXPECT_TRUE(parse.ok) << mml << ": " << parse.error;
    return parse.events;
}

double Ms(size_t samples) {
    return static_cast<double>(samples) * 1000.0 / kRate;
}

// Every tone and every silence of the rendered tune matches the events: the
// tone parts in length and pitch, the silences in length, each within 1%.
void ExpectHeardAsWritten(const std::string& mml) {
    const auto events = Parse(mml);
    const auto samples = RenderEvents(events);
    const auto runs = test::Runs(samples);
    const auto expected = test::ExpectedRunsMs(events);
    ASSERT_EQ(runs.size(), expected.size()) << mml;
    std::vector<double> pitches;
    for (const auto& e : events) {
        if (e.hz > 0) pitches.push_back(e.hz);
    }
    size_t tone = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        ASSERT_EQ(runs[i].sounding, expected[i].first) << mml << " run " << i;
        EXPECT_NEAR(Ms(runs[i].length), expected[i].second, expected[i].second * 0.01)
            << mml << " run " << i;
        if (!runs[i].sounding) continue;
        const double hz = test::ZeroCrossingHz(samples, runs[i].start, runs[i].length, kRate);
        EXPECT_NEAR(hz, pitches[tone], pitches[tone] * 0.01) << mml << " tone " << tone;
        ++tone;
    }
}

TEST(SoundSynth, PlaysTheWorkedExamplesAsWritten) {
    for (const char* mml :
         {"O2 C D E", "t180 ms l8 o3 c# e-.", "ML N34 P8 N0 A16", "T100 O1 L2 G > C.."}) {
        ExpectHeardAsWritten(mml);
    }
}

// Tone and silence of one note, in ms, for tempo, length, dots and the three
// articulations.
TEST(SoundSynth, TempoDotsAndArticulationSplitTheSlot) {
    struct Case {
        const char* mml;
        double toneMs, silenceMs;
    };
    for (const Case& c : {Case{"T60 C", 875, 125}, Case{"MS C", 375, 125},
                          Case{"ML C P4", 500, 500}, Case{"C.", 656.25, 93.75},
                          Case{"L8 C..", 492.1875, 70.3125}, Case{"T255 L64 C", 12.8676, 1.8382}}) {
        const auto samples = RenderEvents(Parse(c.mml));
        const auto runs = test::Runs(samples);
        ASSERT_EQ(runs.size(), 2u) << c.mml;
        EXPECT_TRUE(runs[0].sounding);
        EXPECT_NEAR(Ms(runs[0].length), c.toneMs, c.toneMs * 0.01) << c.mml;
        EXPECT_NEAR(Ms(runs[1].length), c.silenceMs, c.silenceMs * 0.01) << c.mml;
    }
}

TEST(SoundSynth, TheBeepIsEightHundredHertzForAQuarterSecond) {
    const auto samples = RenderEvents({kBeepEvent});
    ASSERT_EQ(samples.size(), 12000u);
    EXPECT_NEAR(test::ZeroCrossingHz(samples, 0, samples.size(), kRate), 800.0, 8.0);
    const float peak = *std::max_element(samples.begin(), samples.end());
    EXPECT_NEAR(peak, 0.25f, 1e-6);
}

// A tone rises from silence and falls back to it over a few milliseconds,
// inside its own time; a very short tone gets shorter ramps but still
// reaches its full level.
TEST(SoundSynth, TonesFadeInAndOutWithoutAStep) {
    for (const double ms : {500.0, 12.0, 2.0}) {
        const auto samples = RenderEvents({{1000.0, ms, 0.0}});
        ASSERT_EQ(samples.size(), static_cast<size_t>(std::llround(ms * kRate / 1000)));
        EXPECT_LT(std::abs(samples.front()), 0.25f * 0.1f) << ms;
        EXPECT_LT(std::abs(samples.back()), 0.25f * 0.1f) << ms;
        const size_t ramp = std::min<size_t>(144, samples.size() / 4);  // 3 ms
        for (size_t i = 1; i < ramp; ++i) {
            EXPECT_LE(std::abs(samples[i - 1]), std::abs(samples[i]) + 1e-6f) << ms << " @" << i;
        }
        EXPECT_FLOAT_EQ(std::abs(samples[samples.size() / 2]), 0.25f) << ms;
        EXPECT_LT(std::abs(samples[ramp - 1]), 0.25f) << ms;
        EXPECT_FLOAT_EQ(std::abs(samples[ramp]), 0.25f) << ms;
    }
}

// Legato notes run into each other at full level: no ramp, no gap.
TEST(SoundSynth, LegatoNotesJoinWithoutADip) {
    const auto events = Parse("ML L8 C D E");
    const auto samples = RenderEvents(events);
    const auto runs = test::Runs(samples);
    ASSERT_EQ(runs.size(), 1u);
    const size_t boundary = samples.size() / 3;  // each note is 250 ms
    for (size_t i = boundary - 200; i < boundary + 200; ++i) {
        ASSERT_FLOAT_EQ(std::abs(samples[i]), 0.25f) << i;
    }
    EXPECT_NEAR(test::ZeroCrossingHz(samples, boundary + 10, boundary - 300, kRate), 1174.66, 12);
}

// Boundaries come from the summed time, so a long tune of notes whose
// lengths are not whole samples ends on the very sample it should.
TEST(SoundSynth, LongTunesDoNotDrift) {
    std::string mml = "T255 L64";
    for (int i = 0; i < 500; ++i) mml += "CP64";
    const auto events = Parse(mml);
    const auto samples = RenderEvents(events);
    EXPECT_EQ(samples.size(), static_cast<size_t>(std::llround(MusicSeconds(events) * kRate)));
    const auto runs = test::Runs(samples);
    ASSERT_EQ(runs.size(), 1000u);
    const double slot = 240.0 / (255 * 64);  // seconds
    const test::Run& last = runs[998];
    EXPECT_NEAR(static_cast<double>(last.start), 998 * slot * kRate, 1.0);
}

// A tone of 32767 Hz, a silent wait, is silence; a legato note before it
// still fades out, as before any silence.
TEST(SoundSynth, PitchesAboveHalfTheRateAreSilence) {
    const auto samples = RenderEvents({{1000.0, 100.0, 0.0}, {32767.0, 100.0, 0.0}});
    ASSERT_EQ(samples.size(), 9600u);
    EXPECT_LT(std::abs(samples[4799]), 0.25f * 0.1f);
    EXPECT_TRUE(std::all_of(samples.begin() + 4800, samples.end(), [](float s) { return s == 0; }));
}

TEST(SoundWav, WritesSixteenBitMonoAndClips) {
    const std::string wav = WavFile({0.0f, 0.25f, -1.0f, 2.0f}, kRate);
    ASSERT_EQ(wav.size(), 44u + 8u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(wav.substr(36, 4), "data");
    const auto word = [&](size_t at, int bytes) {
        uint32_t v = 0;
        for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(wav[at + i]);
        return v;
    };
    EXPECT_EQ(word(4, 4), 44u);  // the rest of the file
    EXPECT_EQ(word(22, 2), 1u);  // mono
    EXPECT_EQ(word(24, 4), 48000u);
    EXPECT_EQ(word(34, 2), 16u);      // bits
    EXPECT_EQ(word(40, 4), 8u);       // data bytes
    EXPECT_EQ(word(46, 2), 8192u);    // 0.25 of full scale
    EXPECT_EQ(word(48, 2), 0x8001u);  // -32767
    EXPECT_EQ(word(50, 2), 32767u);   // clipped
}

// The voice's samples, made at the synthesizer's rate, reach the output at
// its own: in blocks, as one continuous signal of the same pitch and length.
TEST(SoundResampler, KeepsThePitchAndTheLengthAcrossBlocks) {
    constexpr int kFrom = 22050;
    std::vector<float> sine(kFrom);  // one second of 440 Hz
    for (size_t i = 0; i < sine.size(); ++i) {
        sine[i] = static_cast<float>(
            std::sin(2 * std::numbers::pi * 440 * static_cast<double>(i) / kFrom));
    }
    Resampler resampler(kFrom, kRate);
    std::vector<float> out;
    for (size_t at = 0; at < sine.size(); at += 1000) {
        const size_t n = std::min<size_t>(1000, sine.size() - at);
        resampler.Push(std::span(sine).subspan(at, n), out);
    }
    EXPECT_NEAR(static_cast<double>(out.size()), kRate, 3);
    EXPECT_NEAR(test::ZeroCrossingHz(out, 0, out.size(), kRate), 440, 1);
    // No step at the joins: neighbours differ by no more than the sine's steepest slope.
    double steepest = 0;
    for (size_t i = 1; i < out.size(); ++i) {
        steepest = std::max(steepest, static_cast<double>(std::abs(out[i] - out[i - 1])));
    }
    EXPECT_LT(steepest, 2 * std::numbers::pi * 440 / kRate * 1.05);
}

}  // namespace
}  // namespace kamix
