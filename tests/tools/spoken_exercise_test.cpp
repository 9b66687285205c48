// The preview's --voix: what F2 says on the page of CALC01 #1, as a WAV
// file. Skipped where espeak-ng is not installed.
#include "tools/preview/spoken_exercise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "platform/audio/voice.h"
#include "records/exercise_file.h"
#include "tests/harness.h"

namespace kamix {
namespace {

// Builds the number from its highest byte down, so the lowest address ends up in the lowest bits:
// bytes 22 56 00 00 (hex) give 0x5622, that is 22050. Nothing checks the range; at + size must
// stay within `bytes`.
uint32_t Little(const std::string& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    }
    return value;
}

TEST(SpokenExercise, TheFirstExerciseOfTheCourseAsAWavFile) {
    if (FrenchVoice() == nullptr) GTEST_SKIP() << "espeak-ng or its French voice is not installed";
    test::ScratchDir dir;
    test::ShipCourse(dir);
    const auto record = LoadExercise(FileStore(dir.Path()), "CALC", 1, 1, {});
    ASSERT_TRUE(record.ok());
    const auto wav = dir.Path() / "calc01-1.wav";
    const preview::SpokenExercise spoken = preview::WriteSpokenExercise(*record, wav);
    ASSERT_TRUE(spoken.ok) << spoken.error;

    std::ifstream in(wav, std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    const std::string bytes = read.str();
    // Must come before the fixed offsets below: the header fields are read at 24, 36 and 40, and
    // the samples from 44 on.
    ASSERT_GT(bytes.size(), 44u);
    ASSERT_EQ(bytes.substr(0, 4), "RIFF");
    ASSERT_EQ(bytes.substr(36, 4), "data");
    const uint32_t rate = Little(bytes, 24, 4), dataBytes = Little(bytes, 40, 4);
    ASSERT_EQ(dataBytes, bytes.size() - 44);
    // Two bytes make one sample, in one channel: 44100 data bytes at a rate of 22050 last one
    // second.
    const double seconds = dataBytes / 2.0 / rate;
    EXPECT_NEAR(seconds, spoken.seconds, 0.001);
    EXPECT_GT(seconds, 2.0);
    EXPECT_LT(seconds, 15.0);
    double sum = 0;
    for (size_t at = 44; at + 1 < bytes.size(); at += 2) {
        // The cast brings the sign back: 0xFFFF is read as 65535 and becomes -1.
        const auto s = static_cast<int16_t>(Little(bytes, at, 2));
        sum += static_cast<double>(s) * s;
    }
    // The root mean square as a share of full scale, so the limit of 0.01 is about 328 out of
    // 32768.
    const double rms = std::sqrt(sum / (dataBytes / 2.0)) / 32768.0;
    EXPECT_GT(rms, 0.01);  // not silent
}

}  // namespace
}  // namespace kamix
