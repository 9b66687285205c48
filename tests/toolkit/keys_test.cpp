// The entry field, the waits, the idle timer and the name normalisation.
#include "toolkit/keys.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/cp437.h"
#include "tests/harness.h"
#include "toolkit/endings.h"
#include "toolkit/screen.h"
#include "toolkit/wait.h"

namespace kamix {
namespace {

using test::Harness;
using Sound = RecordingSpeaker::Sound;

constexpr Key kBackspace = Key::Char(key::kBackspace), kEnter = Key::Char(key::kEnter),
              kEscape = Key::Char(key::kEscape);

// An entry field at row 10, column 20, of `length` cells filled with `fill`.
struct Field {
    int length = 5;
    char fill = '\xB0';
    int limit = 0;
    std::string defaultText{};
};

// In yellow on blue, with the fallback answer "FB".
EntryResult AskField(const Field& f, Harness& h) {
    return EntryFieldRequest{.column = 20,
                             .row = 10,
                             .length = f.length,
                             .fill = f.fill,
                             .bg = Colour::kBlue,
                             .fg = Colour::kYellow,
                             .timeLimit = f.limit,
                             .defaultText = f.defaultText,
                             .fallback = "FB"}
        .Ask(h.g.ui);
}
std::string RunField(Harness& h, const Field& f) {
    return AskField(f, h).text;
}

TEST(EntryField, KeysEditTheField) {
    struct Case {
        const char* what;
        std::vector<Key> keys;
        const char* answer;
    };
    const Key left = Key::Scan(scan::kLeft), right = Key::Scan(scan::kRight),
              home = Key::Scan(scan::kHome), end = Key::Scan(scan::kEnd),
              ins = Key::Scan(scan::kInsert), del = Key::Scan(scan::kDelete),
              down = Key::Scan(scan::kDown);
    const Case cases[] = {
        {"untouched field gives the default", {kEnter}, "dflt"},
        {"Ctrl+D forgets the default", {Key::Char('\x04'), kEnter}, ""},
        {"trailing blanks and fill go, inner ones stay",
         {Key::Char('1'), Key::Char(' '), Key::Char('2'), Key::Char(' '), kEnter},
         "1 2"},
        {"backspace takes the character left of the cursor",
         {Key::Char('a'), Key::Char('b'), Key::Char('c'), kBackspace, kEnter},
         "ab"},
        {"left arrow works as backspace", {Key::Char('a'), Key::Char('b'), left, kEnter}, "a"},
        {"home and overwrite",
         {Key::Char('a'), Key::Char('b'), Key::Char('c'), home, Key::Char('x'), kEnter},
         "xbc"},
        {"insert opens a cell",
         {Key::Char('a'), Key::Char('b'), home, ins, Key::Char('z'), kEnter},
         "zab"},
        {"insert on a full field loses the last character",
         {Key::Char('1'), Key::Char('2'), Key::Char('3'), Key::Char('4'), Key::Char('5'), home, ins,
          kEnter},
         "\xB0"
         "1234"},
        {"delete takes the character under the cursor",
         {Key::Char('a'), Key::Char('b'), Key::Char('c'), home, del, kEnter},
         "bc"},
        {"end goes to the last cell",
         {Key::Char('a'), end, Key::Char('z'), kEnter},
         "a\xB0\xB0\xB0z"},
        {"right arrow moves without typing",
         {Key::Char('a'), right, Key::Char('b'), kEnter},
         "a\xB0"
         "b"},
        {"down arrow moves left",
         {Key::Char('a'), Key::Char('b'), down, Key::Char('z'), kEnter},
         "az"},
        {"accented letters are typed", {Key::Char('\x82'), kEnter}, "\x82"},
    };
    for (const auto& c : cases) {
        Harness h;
        for (const auto& k : c.keys) h.platform.Press(k);
        const EntryResult answer = AskField({.defaultText = "dflt"}, h);
        EXPECT_EQ(answer.text, c.answer) << c.what;
        EXPECT_FALSE(answer.escaped) << c.what;
        EXPECT_FALSE(h.platform.Screen().CaretVisible()) << c.what;
    }
}

// After the last character of a full field the cursor stands past its end:
// there is nothing under it to delete, the field keeps its length and its
// neighbour cell, and once emptied again it still gives the default text.
TEST(EntryField, DeleteAfterAFullFieldChangesNothing) {
    const Key del = Key::Scan(scan::kDelete);
    Harness h;
    WriteAt(h.g.ui, 10, 25, "|", Colour::kWhite, Colour::kBlack);  // just past the field
    h.platform.Type("12345").Press(del).Then([&] { EXPECT_EQ(h.Cells(10, 20, 6), "12345|"); });
    for (int i = 0; i < 5; ++i) h.platform.Press(kBackspace);
    h.platform.Press(kEnter);
    EXPECT_EQ(RunField(h, {.defaultText = "dflt"}), "dflt");
    EXPECT_EQ(h.Cells(10, 20, 6), "\u2591\u2591\u2591\u2591\u2591|");
}

TEST(EntryField, RefusesWhatItCannotTakeWithAShortTone) {
    Harness h;
    h.platform.Press(kBackspace);             // at the start
    h.platform.Type("abcdefghijk");           // the eleventh does not fit
    h.platform.Press(Key::Char(uint8_t{1}));  // a control character
    h.platform.Press(kEnter);
    EXPECT_EQ(RunField(h, {.length = 10}), "abcdefghij");
    ASSERT_EQ(h.platform.speaker.Count(Sound::kTone), 3);
    EXPECT_EQ(h.platform.speaker.sounds[0].hz, 440.0);
    EXPECT_NEAR(h.platform.speaker.sounds[0].seconds, 1 / 18.2, 0.001);
}

TEST(EntryField, EscapeKeepsTheCallersTextAndShowsTheCursor) {
    Harness h;
    h.platform.Type("ab");
    h.platform.Then([&] {
        EXPECT_TRUE(h.platform.Screen().CaretVisible());
        EXPECT_EQ(h.platform.Screen().CaretCol(), 22);
        EXPECT_EQ(h.Cells(10, 20, 5), "ab░░░");
        EXPECT_EQ(h.platform.Attr(10, 20), 0x1E);
    });
    h.platform.Press(kEscape);
    const EntryResult answer = AskField({.defaultText = "keep"}, h);
    EXPECT_EQ(answer.text, "keep");
    EXPECT_TRUE(answer.escaped);
}

TEST(EntryField, CountsDownToTheFallbackAnswer) {
    Harness h;
    std::vector<std::string> shown;
    auto watch = [&] { shown.push_back(h.Cells(6, 73, 2)); };
    h.platform.Idle(0.5);
    for (int i = 0; i < 6; ++i) h.platform.Then(watch).Idle(1.0);
    h.platform.Type("x");  // read in the moment the time runs out: ignored
    const double start = h.platform.Clock();
    EXPECT_EQ(RunField(h, {.limit = 5}), "FB");
    EXPECT_NEAR(h.platform.Clock() - start, 5.0, 0.6);
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 5),
              (std::vector<std::string>{" 5", " 4", " 3", " 2", " 1"}));
    EXPECT_EQ(h.platform.speaker.Count(Sound::kBeep), 2);
    EXPECT_EQ(h.Cells(4, 70, 8), "▄▄▄▄▄▄▄▄");
    EXPECT_EQ(h.Cells(6, 70, 8), "▌   0  ▐");
}

TEST(EntryField, IdlePupilSeesTheDefaultThenTheFallbackIsSubmitted) {
    Harness h;
    h.g.ui.IdleFlag = true;  // the pupil has been idle for the first period
    h.g.ui.IdleDelay2 = 3;
    std::string shownAt2, shownAt4;
    h.platform.Idle(2).Then([&] { shownAt2 = h.Cells(10, 20, 5); });
    h.platform.Idle(2).Then([&] { shownAt4 = h.Cells(10, 20, 5); }).Idle(60);
    const double start = h.platform.Clock();
    EXPECT_EQ(RunField(h, {.defaultText = "dflt!!"}), "FB");
    EXPECT_EQ(shownAt2, "░░░░░");
    EXPECT_EQ(shownAt4, "dflt!");                       // the first five characters of the default
    EXPECT_NEAR(h.platform.Clock() - start, 5.5, 0.3);  // 2 x IdleDelay2, to the nearest second
}

TEST(EntryField, AKeyEndsTheIdleStateAndRestartsBothPeriods) {
    Harness h;
    h.g.ui.IdleFlag = true;
    h.g.ui.IdleDelay2 = 3;
    h.platform.Idle(2).Type("a").Idle(300);
    const double start = h.platform.Clock();
    EXPECT_EQ(RunField(h, {.defaultText = "d"}), "FB");
    // The first idle period runs again from the key; then the field gives up
    // at once, both periods having passed since the key.
    EXPECT_NEAR(h.platform.Clock() - start, 2 + 120, 0.5);
}

// The field tells the platform what it asks from its opening to its end,
// however it ends, and nothing afterwards, so that a touch keypad never
// keeps the letters of a field that is gone.
TEST(EntryField, TellsWhatItAsksUntilItEndsHoweverItEnds) {
    struct Case {
        const char* what;
        std::function<void(Harness&)> script;
        int limit = 0;
    };
    const Case cases[] = {
        {"Enter", [](Harness& h) { h.platform.Type("7").Press(kEnter); }},
        {"Escape", [](Harness& h) { h.platform.Press(kEscape); }},
        {"the time-out", [](Harness& h) { h.platform.Idle(60); }, 2},
        {"the idle pupil's fallback",
         [](Harness& h) {
             h.g.ui.IdleFlag = true;
             h.platform.Idle(600);
         }},
        {"the program asked to end",
         [](Harness& h) { h.platform.Then([&h] { h.platform.RequestEnd(143); }).Idle(1); }},
    };
    for (const TextAsked asks : {TextAsked::kDigits, TextAsked::kLetters}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            Harness h;
            std::optional<TextAsked> whileOpen;
            h.platform.Then([&] { whileOpen = h.platform.Asked(); });
            c.script(h);
            try {
                EntryFieldRequest{.length = 3, .timeLimit = c.limit, .asks = asks}.Ask(h.g.ui);
            } catch (const EndRequest&) {
            }
            EXPECT_EQ(whileOpen, asks);
            EXPECT_EQ(h.platform.Asked(), TextAsked::kNothing);
            EXPECT_EQ(h.platform.textAsked, (std::vector<TextAsked>{asks, TextAsked::kNothing}));
        }
    }
}

TEST(Waits, WaitAnyKeyPromptsAndEndsByItselfWhenIdle) {
    Harness h;
    h.g.ui.IdleFlag = true;
    h.g.ui.IdleDelay2 = 2;
    std::string prompt;
    h.platform.Then([&] { prompt = h.Row(24); }).Idle(60);
    const double start = h.platform.Clock();
    WaitAnyKey(h.g.ui);
    const double waited = h.platform.Clock() - start;
    EXPECT_GT(waited, 2.4);  // more than IdleDelay2, to the nearest second
    EXPECT_LT(waited, 2.7);
    EXPECT_EQ(prompt.substr(19, 41), std::string(kAnyKeyPrompt));
    EXPECT_EQ(h.Row(24), std::string(80, ' '));
    EXPECT_EQ(h.platform.Attr(24, 1), 0x00);
}

TEST(Waits, WaitKeyGivesTheKeyOrNothingAfterAClick) {
    Harness h;
    h.platform.Idle(5).Press(Key::Scan(scan::kF1));
    EXPECT_EQ(WaitKey(h.g.ui), Key::Scan(scan::kF1));
    h.g.ui.MouseOn = kTrue;
    h.platform.Click(3, 3).Idle(60);
    EXPECT_EQ(WaitKey(h.g.ui), Key{});
    h.platform.Click(3, 3, 2).Idle(1).Type("k");  // two releases between polls: no click
    EXPECT_EQ(WaitKey(h.g.ui), Key::Char('k'));
}

// Waits as every wait does, with no idle action of its own, doing the
// activity step for each key, until the script ends.
void WaitLoop(Ui& ui) {
    EXPECT_TRUE(test::RunUntilScriptEnds([&] {
        const InputWait forever{.idle = {IdleRule::kAtLeast, 0, 1L << 30}};
        for (;;) WaitForInput(ui, forever);
    }));
}

TEST(IdleTimer, FirstPeriodSilencesMusicAndActivityRestoresIt) {
    Harness h;
    h.g.ui.MusicOn = h.g.ui.MusicSaved = kTrue;
    h.g.ui.IdleDelay2 = 3;
    IdleArmFirst(h.g.ui);
    std::vector<std::pair<bool, int16_t>> seen;  // IdleFlag, MusicOn
    auto look = [&] { seen.emplace_back(h.g.ui.IdleFlag, h.g.ui.MusicOn); };
    h.platform.Idle(119).Then(look).Idle(1.5).Then(look);
    h.platform.Then([&] { h.g.ui.IdleFlag = false; }).Idle(3.5).Then(look);  // H2 sets it again
    h.platform.Type("k").Idle(0.2).Then(look);
    WaitLoop(h.g.ui);
    const std::vector<std::pair<bool, int16_t>> expected = {
        {false, kTrue}, {true, 0}, {true, 0}, {false, kTrue}};
    EXPECT_EQ(seen, expected);
}

TEST(IdleTimer, MeasuresAcrossMidnight) {
    test::ScratchDir dir;
    HeadlessPlatform platform(dir.Path(), 86400 - 60);
    ProgramState g(platform);
    IdleArmFirst(g.ui);
    platform.Idle(119);
    platform.Then([&] { EXPECT_FALSE(g.ui.IdleFlag); });
    platform.Idle(2);
    platform.Then([&] { EXPECT_TRUE(g.ui.IdleFlag); });
    WaitLoop(g.ui);
    EXPECT_LT(platform.Clock(), 100);  // the clock went round
}

TEST(Names, NormaliseName) {
    struct Case {
        const char* typed;
        const char* name;
        bool beep;
    };
    const Case cases[] = {
        {"élodie", "ELODIE", false},
        {"Jean-Luc2", "JEAN-LUC2", false},
        {"françois", "FRANCOIS", false},
        {"àâôîùêè", "AAOIUEE", false},
        {"anne marie", "", true},
        {"d'arc", "", true},
        // Every French first name, as the keyboard gives its letters: the
        // capitals the code page lacks arrive as plain letters (È as E).
        {"Loïc", "LOIC", false},
        {"Maëlle", "MAELLE", false},
        {"Anaïs", "ANAIS", false},
        {"Noël", "NOEL", false},
        {"Zoë", "ZOE", false},
        {"Élodie", "ELODIE", false},
        {"ÉVA", "EVA", false},
        {"ÇÜûüÿ", "CUUUY", false},
        {"zoë!", "", true},
        {"", "", false},
    };
    for (const auto& c : cases) {
        Harness h;
        EXPECT_EQ(NormaliseName(h.g.ui, Cp437(c.typed)), c.name) << c.typed;
        EXPECT_EQ(h.platform.speaker.Count(Sound::kBeep), c.beep ? 1 : 0) << c.typed;
    }
}

}  // namespace
}  // namespace kamix
