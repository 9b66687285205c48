#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>

#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/folder_store.h"
#include "platform/mml.h"
#include "platform/text.h"
#include "tests/harness.h"

namespace kamix {
namespace {

TEST(Cp437, RoundTripsEveryByteThroughItsGlyph) {
    for (int b = 1; b < 256; ++b) {
        const char32_t glyph = Cp437Glyph(static_cast<uint8_t>(b));
        EXPECT_EQ(Cp437FromCodePoint(glyph), b) << "byte " << b;
    }
    EXPECT_EQ(Cp437("é"), "\x82");
    EXPECT_EQ(Cp437("░▒▓"), "\xB0\xB1\xB2");
    EXPECT_EQ(Cp437("€"), "?");  // not in the code page
    EXPECT_EQ(Utf8FromCp437("\x82t\x82"), "été");
}

// A teacher's editor saves UTF-8, with or without a byte-order mark; the
// files as shipped are code page 437. Each is read as what it is.
TEST(Cp437, DataFilesAreReadInEitherForm) {
    const std::pair<std::string, std::string> cases[] = {
        {"As-tu d\xC3\xA9j\xC3\xA0 travaill\xC3\xA9 ?", "As-tu d\x82j\x85 travaill\x82 ?"},
        {"\xEF\xBB\xBFLo\xC3\xAF"
         "c\r\nZo\xC3\xAB",
         "Lo\x8B"
         "c\r\nZo\x89"},
        {"\xEF\xBB\xBF"
         "ANNE\r\n",
         "ANNE\r\n"},
        // What code page 437 lacks becomes its plain form.
        {"\xC3\x80 l\xE2\x80\x99\xC3\xA9"
         "cole\xE2\x80\xA6",
         "A l'\x82"
         "cole..."},
        // Code page 437 and plain ASCII stay as they are.
        {"d\x82j\x85 \xB0\xB0\xB0 \xFE", "d\x82j\x85 \xB0\xB0\xB0 \xFE"},
        {"12 + 3\r\n", "12 + 3\r\n"},
    };
    for (const auto& [bytes, read] : cases) EXPECT_EQ(Cp437FromDataFile(bytes), read) << bytes;
}

TEST(Files, SplitsLinesAsTextFilesWereRead) {
    EXPECT_EQ(SplitLines("a\r\nb\r\n"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(SplitLines("a\r\n\r\nb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(SplitLines(""), (std::vector<std::string>{}));
    EXPECT_EQ(SplitLines("a\nb\x1A\r\nignored"), (std::vector<std::string>{"a", "b"}));
}

TEST(Files, MatchesNamesWithoutRegardToCase) {
    test::ScratchDir dir;
    dir.Write("anne.bil", "1");
    FileStore files(dir.Path());
    EXPECT_TRUE(files.Exists("ANNE.BIL"));
    EXPECT_EQ(files.Read("ANNE.BIL", 100).bytes, "1");
    ASSERT_EQ(files.WriteAtomic("ANNE.bil", "2"), 0);
    EXPECT_EQ(dir.Read("anne.bil"), "2");  // one and the same file
    EXPECT_FALSE(dir.Exists("ANNE.bil"));
    EXPECT_EQ(files.Read("NOPE.DAT", 100).error, kFileNotFound);
}

// A link planted where the atomic write puts its temporary file is never
// followed: at the fixed name earlier versions used, and at the names it
// chooses itself (here given to it), whether the link points to a file or
// to where one could be made.
TEST(Files, AWriteNeverFollowsALinkPlantedAtItsTemporaryName) {
    test::ScratchDir dir, elsewhere;
    elsewhere.Write("victim", "keep");
    const auto victim = elsewhere.Path() / "victim", absent = elsewhere.Path() / "absent";
    std::filesystem::create_symlink(victim, dir.Path() / "PRENOM.DAT.tmp");
    std::filesystem::create_symlink(victim, dir.Path() / ".PRENOM.DAT.first");
    std::filesystem::create_symlink(absent, dir.Path() / ".PRENOM.DAT.second");
    FileStore files(dir.Path());
    ASSERT_EQ(files.WriteAtomic("PRENOM.DAT", "one"), 0);
    std::vector<std::string> suffixes = {"first", "second", "third"};
    auto next = [&, i = size_t{0}]() mutable { return suffixes[i++]; };
    ASSERT_EQ(WriteFileAtomic(dir.Path() / "PRENOM.DAT", "two", next), 0);
    EXPECT_EQ(dir.Read("PRENOM.DAT"), "two");
    EXPECT_EQ(elsewhere.Read("victim"), "keep");
    EXPECT_FALSE(std::filesystem::exists(absent));
    for (const char* link : {"PRENOM.DAT.tmp", ".PRENOM.DAT.first", ".PRENOM.DAT.second"}) {
        EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / link)) << link;
    }
    EXPECT_FALSE(dir.Exists(".PRENOM.DAT.third"));  // renamed into place
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 4);
}

// Worked examples of the music language: (Hz, tone ms, silence ms).
struct MusicCase {
    const char* text;
    std::vector<ToneEvent> events;
};

TEST(Music, WorkedExamples) {
    const std::vector<MusicCase> cases = {
        {"O2 C D E", {{261.63, 437.5, 62.5}, {293.66, 437.5, 62.5}, {329.63, 437.5, 62.5}}},
        {"t180 ms l8 o3 c# e-.", {{554.37, 125.0, 41.67}, {622.25, 187.5, 62.5}}},
        {"ML N34 P8 N0 A16",
         {{440.0, 500.0, 0.0}, {0.0, 0.0, 250.0}, {0.0, 0.0, 500.0}, {1760.0, 125.0, 0.0}}},
        {"T100 O1 L2 G > C..", {{196.0, 1050.0, 150.0}, {261.63, 2362.5, 337.5}}},
    };
    for (const auto& c : cases) {
        MusicState state;
        const auto parse = ParseMusic(c.text, state);
        ASSERT_TRUE(parse.ok) << c.text << ": " << parse.error;
        ASSERT_EQ(parse.events.size(), c.events.size()) << c.text;
        for (size_t i = 0; i < c.events.size(); ++i) {
            EXPECT_NEAR(parse.events[i].hz, c.events[i].hz, 0.01) << c.text << " #" << i;
            EXPECT_NEAR(parse.events[i].toneMs, c.events[i].toneMs, 0.01) << c.text << " #" << i;
            EXPECT_NEAR(parse.events[i].silenceMs, c.events[i].silenceMs, 0.01)
                << c.text << " #" << i;
        }
    }
}

TEST(Music, IllegalStringsPlayNothingAndKeepTheState) {
    for (const char* text : {"O7", "L0", "T20", "N85", "C-", "MX", "R4", "CDE,", "L", "M", "X",
                             "B#", "E+", "F-", "C65", "P65", "T99999"}) {
        MusicState state;
        state.octave = 3;
        const auto parse = ParseMusic(text, state);
        EXPECT_FALSE(parse.ok) << text;
        EXPECT_TRUE(parse.events.empty()) << text;
        EXPECT_EQ(state.octave, 3) << text;
    }
}

TEST(Music, StateLastsFromOneTuneToTheNext) {
    MusicState state;
    ASSERT_TRUE(ParseMusic("O1 L8 MB", state).ok);
    const auto parse = ParseMusic("A", state);
    ASSERT_TRUE(parse.ok);
    EXPECT_NEAR(parse.events[0].hz, 220.0, 0.01);
    EXPECT_NEAR(parse.events[0].toneMs + parse.events[0].silenceMs, 250.0, 0.01);
    EXPECT_TRUE(parse.background);
    // Blanks anywhere, even inside numbers; P0 is a no-op; ';' ends a number.
    const auto spaced = ParseMusic("L 1 6 A P0 N 3 4 ; > <", state);
    ASSERT_TRUE(spaced.ok) << spaced.error;
    ASSERT_EQ(spaced.events.size(), 2u);
    EXPECT_NEAR(spaced.events[1].hz, 440.0, 0.01);
}

// Each dot makes a note half as long again: 40 dots on the shortest note
// give 45 hours, 1800 an endless note. A note or a whole tune past a
// minute is refused like an illegal string; up to a minute plays.
TEST(Music, TunesPastTheLongestAreRefused) {
    const std::string dots40(40, '.'), dots1800(1800, '.');
    struct Case {
        std::string text;
        bool ok;
    };
    const Case cases[] = {
        {"T255 L64 C" + dots40, false},
        {"T255 L64 C" + dots1800, false},
        {"ML T255 L64 C" + dots1800, false},  // legato: no silence of inf x 0
        {"T255 P64" + dots1800, false},
        {"T255 N1" + dots1800, false},
        {"T32 L1 CDEFGAB CD", false},  // 67.5 s
        {"T32 L1 CDEFGAB C", true},    // 60 s
        {"T32 L1 C.....", true},       // 57 s
        {"T32 L1 C......", false},     // 85 s
    };
    for (const auto& c : cases) {
        MusicState state;
        const auto parse = ParseMusic(c.text, state);
        EXPECT_EQ(parse.ok, c.ok) << c.text.substr(0, 20) << ": " << parse.error;
        if (parse.ok) {
            EXPECT_LE(MusicSeconds(parse.events), kLongestTuneSeconds);
        } else {
            EXPECT_TRUE(parse.events.empty());
        }
    }
}

// Numbers of the data files, rounded: a number past what a long holds (a
// teacher's typing slip in a file) is held at the nearest end, never cast
// out of range.
TEST(Text, RoundingHoldsHugeNumbersAtTheEnds) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(-3.5), -4);
    EXPECT_EQ(RoundHalfEven(1e20), LONG_MAX);
    EXPECT_EQ(RoundHalfEven(-1e20), LONG_MIN);
    EXPECT_EQ(RoundHalfEven(HUGE_VAL), LONG_MAX);
    EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
    EXPECT_GT(LeadingNumber("99999999999999999999"), 32767.0);
    EXPECT_LT(LeadingNumber("-99999999999999999999"), -32768.0);
}

}  // namespace
}  // namespace kamix
