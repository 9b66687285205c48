// The fill-in-the-blanks activity (types 7 and 8): the statement holds runs
// of ░, the blanks; the pupil fills them in reading order, each answer typed
// into its blank, judged at once and written back into the statement, whose
// line then closes up around a shorter answer. Type 7 gives every blank the
// exercise's time limit.
//
// An expected text that begins with "\" marks an in-place blank: after it is
// filled, only the rest of its own word closes up and the text after it keeps
// its columns; an in-place blank further on a line keeps its column too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exercises/exercise_choice.h"
#include "records/exercise_file.h"
#include "records/text_bank.h"
#include "toolkit/ui.h"

namespace kamix {

constexpr int kMaxBlanks = 10;

struct Blank {
    int line = 0;      // the statement line that holds it
    int position = 0;  // of its first ░ in the line, from 1
    int column = 0;    // screen column of its first cell; moves left as the line closes up
    int row = 0;
    int length = 0;  // the number of ░
    bool inPlace = false;
};

// The blanks of the statement lines in reading order, at most kMaxBlanks;
// blank k is in place when ExpectedTexts k begins with "\".
std::vector<Blank> ScanBlanks(const ExerciseRecord& record);

// The close-up after blank k (from 0) of `blanks` received an answer of
// `answerLength` characters: the characters to write just after the answer,
// ending with as many blanks as the answer is shorter than the blank. The
// columns of the normal blanks that move with the text are updated.
std::string CloseUp(std::string_view line, std::vector<Blank>& blanks, size_t k, int answerLength);

// The answer as it is judged and written back: in small letters, its first
// letter a capital when the expected text begins with one (A to Z).
std::string NormaliseAnswer(std::string_view typed, std::string_view expected);

// Right when every blank is; Escape abandons the blanks not yet reached.
// `timeLimit`: seconds per blank, 0 for none.
Outcome FillInBlanks(Ui& ui, const TextBank& texts, const ExerciseRecord& record, int timeLimit);

}  // namespace kamix
