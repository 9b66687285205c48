// The text file TXT.DAT: nearly every wording the pupil sees, and the tunes,
// one numbered line each. The program addresses the lines by the names
// below; a line the program never addresses has no name.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "records/read_result.h"

namespace kamix {

enum class TextLine : uint8_t {
    kHelpLine1 = 1,     // the help lines at the foot of the main screen
    kHelpLine2,         // (also in the name-entry panel)
    kNextBlank,         // the fill-in activity: on to the next blank
    kBack,              // the last line of the subject menus and the options menu
    kYourAnswer,        // the choice prompt
    kChooseNumberUpTo,  // refusal of a number outside the propositions
    kRightAnswerWas,    // the correction
    kMainMenuTitle,
    kPageLevel,                // right part of the exercise page's top line
    kFirstPraise,              // 10..19 after a right answer
    kFirstEncouragement = 20,  // 20..29 after a wrong answer
    kFirstWrongTune = 30,      // 30..39
    kFirstRightTune = 40,      // 40..49
    kResultsLine = 50,
    kRandomLine,
    kQuitLine,
    kExerciseDone,  // the after-exercise dialog; 54 and 55 also in the printer
    kWhatNow,       // dialog, 55 in the quit confirmation
    kChooseWithArrows,
    kStopButton,
    kAgainButton,
    kNextButton,
    kQuitQuestion,
    kQuitReassurance,
    kYes,
    kNo,
    kFarewell = 64,
    kCannotSaveResults,
    kAskForHelp,  // the last line of the fatal messages
    kReportHeading,
    kChartScale,  // the chart's four labels
    kChartRuns,
    kChartRunNumbers,
    kChartExercises,
    kPressAKey,       // after an exercise
    kOptionsTitle,    // also the main menu's line 7
    kMusicOnLine,     // options line 5 while music is on
    kMusicOffLine,    // ... while it is off
    kColoursOnLine,   // options line 6 while the colour scheme is in force
    kColoursOffLine,  // ... while the monochrome scheme is
    kPrinterOffLine,  // options line 7 while the printer log is off
    kPrinterOnLine,   // ... while it is on
    kBackToChapters,  // the last line of the exercise menu
    kPrinterNotReady,
    kPrintAgain,
    kPrintWithout,
    kLogAnswer,  // pieces of the printed log line of an answer
    kLogWrong,
    kLogRight,
    kLogSubject,  // pieces of the exercise page's second line and log line
    kChapterWord,
    kExerciseWord,
    kHardCopyPrompt1,
    kHardCopyPrompt2,
    kGreeting,  // the pupil chooser
    kWorkedBefore,
    kWorkedBeforeYes,
    kWorkedBeforeNo,
    kLookAtTheList,
    kIsYourNameThere,
    kWriteYourName,
    kOk,
    kNamePanelLine,
    kNameLabel,
    kInvalidName,
    kRosterTitle = 104,
    kOtherPupil,  // options line 8
    kExerciseNotReady,
    kReadError,  // pieces of the message of an unreadable exercise file
    kTheFile,
    kNotFoundOrDamaged,
    kPageTitle = 111,  // in the page frame's header
    kTapeFull,         // the calculator's texts
    kTapeLabel,
    kChooseLetterUpTo = 116,
};

// The 120 lines, line n in element n; element 0 and the lines past the
// file's end are "".
class TextBank {
public:
    static constexpr int kLines = 120;
    const std::string& operator[](TextLine line) const { return Line(static_cast<int>(line)); }
    std::string& operator[](TextLine line) { return Line(static_cast<int>(line)); }
    // Line `first` + k, for the numbered runs (praise 0..9, tunes 0..9).
    const std::string& operator()(TextLine first, int k) const {
        return Line(static_cast<int>(first) + k);
    }
    // Pre: 0 <= n <= 120.
    const std::string& Line(int n) const { return lines_[static_cast<size_t>(n)]; }
    std::string& Line(int n) { return lines_[static_cast<size_t>(n)]; }

private:
    std::array<std::string, kLines + 1> lines_;
};

// The lines of the file's text; lines past the 120th are ignored. Any text
// gives a text bank (an empty one gives empty lines).
TextBank ReadTextBank(std::string_view bytes);

// The text bank of TXT.DAT, or the file's error number.
ReadResult<TextBank> LoadTextBank(const FileStore& files);

}  // namespace kamix
