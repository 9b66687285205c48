// The exercise files: one per chapter (CALC01.DAT ... COMP02.DAT), each a
// sequence of blocks, one block per exercise. Loading an exercise reads the
// blocks in order up to the wanted one into the exercise record; sections
// that the wanted block leaves empty keep what the block before left.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/globals.h"

namespace kamix {

// "CALC" and chapter 3 give "CALC03.DAT".
std::string ExerciseFileName(std::string_view subjectCode, int chapter);

// Reads the blocks of `bytes` into the record of `g` until the block whose
// header carries `number`. Returns 0, or 62 when the text ends first.
int ReadExerciseRecord(std::string bytes, int number, Globals& g);

// Loads exercise ExerciseNo of chapter Chapter of SubjectCode into the
// record. When the file cannot be read or holds no such exercise, writes
// the error lines and throws FatalEnd.
void LoadExercise(Globals& g);

}  // namespace kamix
