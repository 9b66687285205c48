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

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "exercises/exercise_choice.h"
#include "records/exercise_file.h"

namespace kamix {

// One line of the course (code page 437, with its mark-up) as it is said,
// in UTF-8; "" for a line with nothing to say. `expected`: the expected
// answers of the line's blanks in order, when known, which decide what
// each blank asks for.
std::string SpokenLine(std::string_view cp437, std::span<const std::string> expected = {});

// What a blank asks for: decided by its expected answer (code page 437, an
// in-place mark allowed), and for hours by the words around the blank
// (UTF-8, in small letters): "il sera ░░ h" asks for an hour, "1 jour =
// ░░ h" for a number. An unknown answer ("") is a number.
enum class BlankWants { kNumber, kDay, kMonth, kLetter, kSign, kHour, kCell, kWord };
BlankWants WhatBlankWants(std::string_view expected, std::string_view before,
                          std::string_view after);

// The words that ask for it: "combien", "quel jour", "quelle lettre", ...
// (a table in the order of BlankWants).
std::string_view QuestionWords(BlankWants wants);

// What the read-aloud key says when the page of `record` opens: the
// instruction, then the statement, then the question. A choice question's
// question is its choices, the last lines of its statement; a calculator
// question's is its statement. For blanks it is the first blank's speech.
std::string PageSpeech(const ExerciseRecord& record);

// While blank `k` (from 0, in reading order) waits, `answers` (code page
// 437) written back into the blanks before it. For the first blank: the
// instruction, the statement lines that hold no blank (what the blanks are
// about), then the blank's question. A later blank says only its question:
// the pupil has the rest on the page already, and on a timed page every
// word said again is time taken from the next blanks.
std::string BlankSpeech(const ExerciseRecord& record, size_t k,
                        std::span<const std::string> answers);

// What the read-aloud key says for each question of the exercise in turn:
// the page's text for a choice or a calculator question; for blanks, one
// text per blank, the expected answers written into the blanks before it.
std::vector<std::string> QuestionSpeeches(const ExerciseRecord& record);

// The calculator's free use: the chapter's title, then the prompt under the
// calculator (`prompt`, code page 437).
std::string FreeUseSpeech(const ExerciseChoice& choice, std::string_view prompt);

}  // namespace kamix
