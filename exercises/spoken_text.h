// What the read-aloud key says on an exercise page, and how: the lines of
// the course made into French as a teacher reads them to the class, for the
// speech synthesizer. Numbers become words (246 "deux cent quarante-six",
// 3 h 15 "trois heures quinze"), signs become words (+ "plus", = "égal",
// < "est plus petit que"), a blank ░░░ is a question ("combien ?"), units
// after a number are spelled out (cm "centimètres"), the labels of the
// choices are said as numbers and letters, and the mark-up and the drawings
// (frames, trees, arrows) say nothing. A few words are spelled as espeak-ng
// says them right: the sign + is "plusse" (said [plys], as in arithmetic).
#pragma once

#include <string>
#include <string_view>

#include "exercises/exercise_choice.h"
#include "records/exercise_file.h"

namespace kamix {

// One line of the course (code page 437, with its mark-up) as it is said,
// in UTF-8; "" for a line with nothing to say.
std::string SpokenLine(std::string_view cp437);

// What the read-aloud key says when the page of `record` opens: the
// instruction, then the statement, then the question. A choice question's
// question is its choices, the last lines of its statement; a calculator
// question's is its statement. For blanks it is the first blank's line
// (BlankSpeech).
std::string PageSpeech(const ExerciseRecord& record);

// While a blank is filled: the instruction, the statement lines that hold no
// blank (what the blanks are about), then `lineShown`, statement line
// `line` as it stands, the answers given so far in their blanks.
std::string BlankSpeech(const ExerciseRecord& record, int line, std::string_view lineShown);

// The calculator's free use: the chapter's title, then the prompt under the
// calculator (`prompt`, code page 437).
std::string FreeUseSpeech(const ExerciseChoice& choice, std::string_view prompt);

}  // namespace kamix
