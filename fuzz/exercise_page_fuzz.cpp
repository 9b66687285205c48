// The exercise page drawn from a fuzzed record, then played with fuzzed
// keys, pauses and clicks on the headless backend. For a record whose lines
// fit their fields (what the course checker asks of the shipped files), no
// cell changes outside the instruction box, the statement's fields and the
// bottom rows, and the cursor never stands outside the screen (or just
// past its last column, after a full field there). For any
// record the activity ends in one of its outcomes, or waits for more keys.
//
// Input: the number of key bytes at the end, the exercise number, switches
// (bit 0 idle, 1 mouse, 2 printer log, 3 monochrome, 4 a voice that speaks
// for four seconds), the pupil name's
// length, then the exercise file and the key bytes: a 0 byte and the next
// make an extended key; 0xFF a pause of 3 s, 0xFE of 30 s, 0xFD and two
// bytes a click; any other byte one key.
#include <string>

#include "exercises/activities/activity.h"
#include "exercises/exercise_page.h"
#include "exercises/question_page.h"
#include "exercises/spoken_text.h"
#include "fuzz/fuzz_support.h"
#include "platform/headless/headless.h"
#include "records/exercise_file.h"
#include "toolkit/idle.h"
#include "toolkit/markup.h"
#include "toolkit/screen.h"

namespace kamix {
namespace {

TextBank Texts() {
    TextBank bank;
    for (int n = 1; n <= TextBank::kLines; ++n) bank.Line(n) = "t" + std::to_string(n);
    return bank;
}

// The characters a mark-up line shows: "#x" shows x (so "##" shows one
// "#"), a "#" between two "@" shows itself; the centring counts neither.
int ShownLength(std::string_view text) {
    int shown = 0;
    bool inSpan = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '@') {
            inSpan = !inSpan;
        } else if (text[i] == '#' && !inSpan) {
            shown += i + 1 < text.size() ? 1 : 0;
            ++i;
        } else {
            ++shown;
        }
    }
    return shown;
}

// The last column a mark-up line reaches, blanks of its field included.
int LastColumn(std::string_view text, int start, int left, int width) {
    const bool marked = !text.empty() && text.front() == '\\';
    if (marked) text.remove_prefix(1);
    const int first =
        start == 0 || marked ? left + std::max((width - MarkupLength(text)) / 2, 1) : start;
    return std::max(first + ShownLength(text) - 1, left + width - 1);
}

bool Fits(std::string_view text, int start, int left, int width) {
    return LastColumn(text, start, left, width) <= std::min(left + width - 1, kCols);
}

const StatementLayout* LayoutOf(ExerciseType type) {
    switch (type) {
        case ExerciseType::kNumberedChoice:
        case ExerciseType::kLetteredChoice:
            return &kChoiceLayout;
        case ExerciseType::kCalculator:
            return &kCalculatorLayout;
        case ExerciseType::kTimedFillIn:
        case ExerciseType::kFillIn:
            return &kFillInLayout;
        default:
            return nullptr;
    }
}

bool RecordFits(const ExerciseRecord& r, const StatementLayout& layout) {
    for (int i = 1; i <= r.InstructionCount; ++i) {
        if (!Fits(r.InstructionLines[i], 5, 5, 70)) return false;
    }
    for (int i = 1; i <= r.StatementCount; ++i) {
        if (!Fits(r.StatementLines[i], layout.start, layout.left, layout.width)) return false;
    }
    for (int i = 1; i <= r.BottomCount; ++i) {
        if (!Fits(r.BottomLines[i], 0, 1, 80)) return false;
    }
    return true;
}

// Every cell outside the box [top, bottom] x [left, right] and the whole
// rows [rowsFrom, rowsTo] as in `before`.
void CheckUnchangedOutside(const ScreenCells& before, const ScreenCells& after, int top, int bottom,
                           int left, int right, int rowsFrom = 1, int rowsTo = 0) {
    for (int row = 1; row <= kRows; ++row) {
        for (int col = 1; col <= kCols; ++col) {
            const bool inside = (row >= top && row <= bottom && col >= left && col <= right) ||
                                (row >= rowsFrom && row <= rowsTo);
            const int at = (row - 1) * kCols + col - 1;
            if (!inside) FUZZ_CHECK(after[at] == before[at]);
        }
    }
}

void Script(HeadlessPlatform& platform, std::string_view keys, bool fits) {
    auto caretInside = [&platform] {
        const TextScreen& s = platform.Screen();
        if (s.CaretVisible()) {
            FUZZ_CHECK(s.CaretRow() >= 1 && s.CaretRow() <= kRows);
            // After the last character of a full field the cursor stands just
            // past it: column 81 for a field that ends at the screen's edge
            // (the terminal shows it on column 80).
            FUZZ_CHECK(s.CaretCol() >= 1 && s.CaretCol() <= kCols + 1);
        }
    };
    while (!keys.empty()) {
        const auto b = static_cast<uint8_t>(keys[0]);
        keys.remove_prefix(1);
        if (b == 0 && !keys.empty()) {
            platform.Press(Key::Scan(static_cast<uint8_t>(keys[0])));
            keys.remove_prefix(1);
        } else if (b == 0xFF) {
            platform.Idle(3);
        } else if (b == 0xFE) {
            platform.Idle(30);
        } else if (b == 0xFD && keys.size() >= 2) {
            platform.Click(1 + static_cast<uint8_t>(keys[0]) % kRows,
                           1 + static_cast<uint8_t>(keys[1]) % kCols);
            keys.remove_prefix(2);
        } else {
            platform.Press(Key::Char(b));
        }
        if (fits) platform.Then(caretInside);
    }
}

}  // namespace
}  // namespace kamix

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kamix;
    fuzz::Input input(data, size);
    const size_t keyBytes = input.Byte();
    const int number = 1 + input.Byte() % 10;
    const uint8_t switches = input.Byte();
    const std::string name(input.Byte() % 101, 'A');
    const std::string_view keys = input.Tail(keyBytes);
    const ReadResult<ExerciseRecord> read = ReadExerciseRecord(input.Rest(), number, {});
    if (!read.ok()) return 0;
    const ExerciseRecord& record = *read;
    const StatementLayout* layout = LayoutOf(record.ExerciseType);  // none: no statement
    const bool fits = layout != nullptr && RecordFits(record, *layout);

    // What the read-aloud key says, for every question of any record.
    for (const std::string& said : QuestionSpeeches(record)) FUZZ_CHECK(said.size() < 100000);

    HeadlessPlatform platform("/nonexistent");
    // With bit 4 the voice takes four seconds to say a text: a countdown
    // stands still that long.
    platform.speaker.secondsPerText = (switches & 16) ? 4 : 0;
    Ui ui(platform);
    ui.ColourMode = (switches & 8) ? kFalse : kTrue;
    ui.MouseOn = (switches & 2) ? kTrue : kFalse;
    ui.PrinterOn = (switches & 4) != 0;
    ApplyColourScheme(ui);
    IdleArmFirst(ui);
    ui.IdleFlag = (switches & 1) != 0;
    const TextBank texts = Texts();
    const ExerciseChoice choice{.Subject = 1,
                                .Chapter = 3,
                                .ExerciseNo = static_cast<int16_t>(number),
                                .SubjectCode = "CALC",
                                .SubjectTitle = "CALCUL",
                                .ChapterTitle = "C. Additions"};

    DrawExerciseTitle(ui, texts, name, choice);
    DrawChapterLine(ui, texts, choice);
    const ScreenCells header = platform.Screen().Cells();
    DrawInstructionBox(ui, record);
    const ScreenCells boxed = platform.Screen().Cells();
    if (fits) CheckUnchangedOutside(header, boxed, 4, 5 + record.InstructionCount, 2, 79);
    if (fits) {
        DrawStatement(ui, record, *layout);
        const int right = layout->left + layout->width - 1;
        CheckUnchangedOutside(boxed, platform.Screen().Cells(), 10, 9 + record.StatementCount,
                              std::min(layout->start, layout->left), right, 22,
                              21 + record.BottomCount);
    }

    Script(platform, keys, fits);
    bool ended = false;
    ActivityEnd end;
    try {
        end = RunActivity(ui, texts, record, {});
        ended = true;
    } catch (const HeadlessPlatform::ScriptEnd&) {
    }
    if (ended) {
        FUZZ_CHECK(end.outcome == Outcome::kRight || end.outcome == Outcome::kWrong ||
                   end.outcome == Outcome::kAbandoned);
        FUZZ_CHECK(end.counted || end.outcome == Outcome::kAbandoned);
        FUZZ_CHECK(!ui.Idle.on);  // every wait switches the idle timer off
    }
    return 0;
}
