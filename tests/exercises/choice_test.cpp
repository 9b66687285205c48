/*
 * Plays the numbered and the lettered choice questions with scripted answers and checks the
 * verdict, the messages on rows 21 and 22, the tunes, the printer log and the keypad asked for.
 * Answers and callbacks are queued first and run in that order once the question is played. Since
 * the feedback is drawn at random, the tests repeat the draws afterwards to learn which tune and
 * message to expect. This works while the clock stands still between the two.
 */
#include "exercises/activities/choice.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/exercises/fixture.h"
#include "toolkit/random.h"

namespace kamix {
namespace {

using test::ExerciseHarness;
using Sound = RecordingSpeaker::Sound;

// Three numbered propositions, the second right.
const std::initializer_list<std::string_view> kNumbered = {
    "#1", "T1", "$E", "Combien font 2 + 2 ?", " 1. 3", " 2. 4", " 3. 5", "$L", "Tape le numéro.",
    "$R", "0",  "2"};
// Three lettered propositions, B right.
const std::initializer_list<std::string_view> kLettered = {
    "#1", "T2", "$E", "Quel nombre est pair ?", "A. 3", "B. 4", "C. 5", "$R", "0", "B"};

// Keeps the tunes and leaves out other sounds such as the beeps of refusals, which are counted
// separately.
std::vector<std::string> Tunes(const ExerciseHarness& h) {
    std::vector<std::string> tunes;
    for (const auto& s : h.platform.speaker.sounds) {
        if (s.kind == Sound::kTune) tunes.push_back(s.tune);
    }
    return tunes;
}

// The draws of the feedback just given: the generator seeded again from the
// clock, which has not moved since, gives the same tune and message indexes.
struct Draws {
    int tune, message;
};
Draws RedrawFeedback(ExerciseHarness& h) {
    Randomize(h.g.ui);
    // The tune must be drawn before the message, as in the feedback itself; swapped, the two
    // indexes would change places and the checks would compare the wrong texts.
    const int tune = RandomBelow(h.g.ui, 10);
    return {tune, RandomBelow(h.g.ui, 10)};
}

TEST(NumberedChoice, RefusesNumbersOutsideThePropositionsThenJudgesTheFirstInRange) {
    ExerciseHarness h;
    h.Load(kNumbered);
    std::vector<std::string> refusals;
    for (const char* outside : {"4", "0", "x", ""}) {
        h.Answer(outside);
        // Runs in the middle of the question, just after the refused answer. Row 21 has to be
        // copied then, because the prompt is back on it by the end.
        h.platform.Then([&] { refusals.push_back(h.Trimmed(21)); });
    }
    h.Answer("2");
    const Outcome outcome = h.Play(NumberedChoice);
    EXPECT_EQ(refusals, std::vector<std::string>(4, std::string(32, ' ') + "Choisis de 1 à 3"));
    EXPECT_EQ(h.platform.speaker.Count(Sound::kBeep), 4);
    EXPECT_EQ(outcome, Outcome::kRight);
    EXPECT_EQ(h.Trimmed(21), "     Ta réponse :2");  // the prompt, with the answer typed
    const Draws d = RedrawFeedback(h);
    // A right answer puts its message on row 22 and leaves the prompt on row 21. The message is
    // centred: "Bravo 4" has 7 cells, and half of the remaining 73, rounded down, is 36.
    EXPECT_EQ(h.Trimmed(22), std::string(36, ' ') + "Bravo " + std::to_string(d.message));
    EXPECT_EQ(Tunes(h), std::vector<std::string>{"O4 C" + std::to_string(d.tune)});
}

// While a refusal shows, a touch keypad keeps the keys of the question, which
// is asked again at once.
TEST(ChoiceQuestions, ARefusalKeepsTheKeysOfTheQuestionAsked) {
    struct Case {
        std::initializer_list<std::string_view> record;
        Outcome (*play)(Ui&, const TextBank&, const ExerciseRecord&, std::string_view);
        const char *outside, *right;
        TextAsked asks;
    };
    const Case cases[] = {{kNumbered, NumberedChoice, "4", "2", TextAsked::kDigits},
                          {kLettered, LetteredChoice, "d", "b", TextAsked::kLetters}};
    for (const Case& c : cases) {
        ExerciseHarness h;
        h.Load(c.record);
        // Starts empty, so the comparison below also fails if the callback did not run.
        std::optional<TextAsked> duringRefusal;
        h.Answer(c.outside);
        h.platform.Then([&] { duringRefusal = h.platform.Asked(); });
        h.Answer(c.right);
        EXPECT_EQ(h.Play(c.play), Outcome::kRight);
        EXPECT_EQ(duringRefusal, c.asks) << c.outside;
        // Once the question is over, the keypad must be released.
        EXPECT_EQ(h.platform.Asked(), TextAsked::kNothing);
    }
}

TEST(NumberedChoice, AWrongNumberGetsTheCorrectionAndAnEncouragement) {
    ExerciseHarness h;
    h.Load(kNumbered);
    h.g.ui.PrinterOn = true;
    h.Answer("3");
    EXPECT_EQ(h.Play(NumberedChoice), Outcome::kWrong);
    const Draws d = RedrawFeedback(h);
    // After a wrong answer the encouragement takes row 21, over the prompt, since row 22 is needed
    // for the correction.
    EXPECT_EQ(h.Trimmed(21), std::string(35, ' ') + "Courage " + std::to_string(d.message));
    EXPECT_EQ(h.Trimmed(22), std::string(34, ' ') + "Il fallait 2");
    EXPECT_EQ(Tunes(h), std::vector<std::string>{"O2 C" + std::to_string(d.tune)});
    // The answer is padded to 15 cells before the verdict: one digit and 14 blanks.
    EXPECT_EQ(h.platform.printer.lines,
              std::vector<std::string>{std::string(29, ' ') + Cp437("Réponse : 3") +
                                       std::string(14, ' ') + " - FAUX -"});
}

TEST(LetteredChoice, TakesSmallLettersAndRefusesLettersPastTheLast) {
    ExerciseHarness h;
    h.Load(kLettered);
    h.g.ui.PrinterOn = true;
    std::string refusal;
    // The record has three propositions, A to C, so D is the first letter past the end.
    h.Answer("D");
    h.platform.Then([&] { refusal = h.Trimmed(21); });
    h.Answer("b");
    const Outcome outcome = h.Play(LetteredChoice);
    EXPECT_EQ(refusal, std::string(26, ' ') + "Choisis une lettre de A à C");
    EXPECT_EQ(outcome, Outcome::kRight);
    ASSERT_EQ(h.platform.printer.lines.size(), 1u);
    // The pupil typed a small b; the log shows the capital it was taken for.
    EXPECT_EQ(h.platform.printer.lines[0],
              std::string(29, ' ') + Cp437("Réponse : B") + std::string(14, ' ') + " - JUSTE -");
}

TEST(LetteredChoice, EnterOnTheEmptyFieldSubmitsTheWrongFallbackLetter) {
    ExerciseHarness h;
    h.Load(kLettered);
    // Enter on the empty field is judged here, whereas the numbered question refuses it and asks
    // again.
    h.Answer("");
    EXPECT_EQ(h.Play(LetteredChoice), Outcome::kWrong);
    EXPECT_EQ(h.Trimmed(22), std::string(34, ' ') + "Il fallait B");
}

TEST(ChoiceQuestions, EscapeLeavesWithoutVerdictFeedbackOrLogLine) {
    for (auto* question : {&NumberedChoice, &LetteredChoice}) {
        ExerciseHarness h;
        h.Load(question == &NumberedChoice ? kNumbered : kLettered);
        h.g.ui.PrinterOn = true;
        // A copy of the generator's state from before the question; an equal state afterwards
        // shows that leaving with Escape took no draw.
        const auto random = h.g.ui.Random;
        h.platform.Idle(1).Type("\x1B");
        EXPECT_EQ(h.Play(question), Outcome::kAbandoned);
        EXPECT_TRUE(h.platform.printer.lines.empty());
        EXPECT_TRUE(h.platform.speaker.sounds.empty());
        EXPECT_EQ(h.g.ui.Random, random);  // nothing drawn
    }
}

// Idle: the field shows its default text after IdleDelay2 seconds and then
// submits the fallback, which is always wrong; nothing is printed and the
// music, silenced by the idle timer, stays silent. The draws still happen.
TEST(ChoiceQuestions, AnIdlePupilGetsTheFallbackJudgedWrongWithoutLogLine) {
    struct Case {
        Outcome (*question)(Ui&, const TextBank&, const ExerciseRecord&, std::string_view);
        std::initializer_list<std::string_view> record;
        const char* correction;
    };
    for (const Case& c : {Case{&NumberedChoice, kNumbered, "Il fallait 2"},
                          Case{&LetteredChoice, kLettered, "Il fallait B"}}) {
        ExerciseHarness h;
        h.Load(c.record);
        h.g.ui.PrinterOn = true;
        h.g.ui.IdleDelay1 = 10;
        h.g.ui.IdleDelay2 = 3;
        IdleArmFirst(h.g.ui);
        // A minute without a key outlasts both delays, 10 and 3 seconds, so the field submits by
        // itself.
        h.platform.Idle(60);
        const Outcome outcome = h.Play(c.question);
        EXPECT_TRUE(h.g.ui.IdleFlag);
        EXPECT_EQ(outcome, Outcome::kWrong);
        EXPECT_EQ(h.Trimmed(22), std::string(34, ' ') + c.correction);
        EXPECT_TRUE(h.platform.printer.lines.empty());
        EXPECT_TRUE(Tunes(h).empty());
        // Seeding again and drawing twice must lead back to this same state. That holds if the
        // question made both draws although no tune was played.
        const auto drawn = h.g.ui.Random;
        RedrawFeedback(h);
        EXPECT_EQ(h.g.ui.Random, drawn);
    }
}

}  // namespace
}  // namespace kamix
