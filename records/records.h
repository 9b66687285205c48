// The records: what the program's data files hold, as the running program
// keeps it. main/ owns one; the exercise flow and the report read and
// change it, and the loaders and savers of records/ move it to and from the
// files.
#pragma once

#include <string>

#include "records/exercise_file.h"
#include "records/results_file.h"
#include "records/roster.h"
#include "records/text_bank.h"

namespace kamix {

struct Records {
    kamix::TextBank TextBank;
    kamix::Roster Roster = DefaultRoster();
    // The pupil.
    std::string PupilName;
    std::string PupilFile;
    PupilResults Results;
    ExerciseRecord Exercise;
};

}  // namespace kamix
