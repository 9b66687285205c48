// The program's whole state: every table and scalar that the parts of the
// program share, under the names they are known by. Nothing mutable lives at
// namespace scope; every procedure takes a Globals& and reaches the machine
// through its platform.
//
// Flags are 16-bit integers holding -1 (true) or 0 (false); switching one is a
// bitwise not. Tables are indexed from 0 with the bounds listed.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "platform/platform.h"
#include "toolkit/idle.h"

namespace kamix {

constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;

// A saved screen: the 2000 cells in screen order, word 2001 unused.
using SavedScreen = std::array<Cell, kCells + 1>;

// Scores and attempts: 51 rows (row 10 x subject + chapter - 10) x 6 columns
// (column c = 1..5 one of the pupil's last five runs; column 0 unused).
using ResultPlane = std::array<std::array<int16_t, 6>, 51>;

struct Globals {
    explicit Globals(Platform& p) : platform(p) {}
    Globals(const Globals&) = delete;
    Globals& operator=(const Globals&) = delete;

    Platform& platform;
    TextScreen& Screen() { return platform.Screen(); }

    // Tables, in the order they are created at start-up.
    std::array<int16_t, 51> ColourTable{};
    std::array<std::string, 21> LineList;
    std::array<int16_t, 21> ToolArgs{};
    std::array<SavedScreen, 6> ScreenStore{};
    std::array<int16_t, 21> ReportFigures{};
    std::array<std::string, 121> TextBank;
    std::array<std::string, 6> InstructionLines;
    std::array<std::string, 14> StatementLines;
    std::array<std::string, 4> BottomLines;
    std::array<std::string, 11> ExpectedTexts;
    std::array<int16_t, 11> ExData{};  // 1 the expected number, 10 the verdict
    std::array<std::string, 10> Roster;  // names in 1..8
    std::array<std::string, 6> SubjectTitles;  // 1..3
    std::array<int16_t, 6> MouseState{};

    int16_t& ExpectedNumber() { return ExData[1]; }
    int16_t& ResultFlag() { return ExData[10]; }

    // The exercise record's counts.
    int16_t ExerciseType = 0;
    int16_t InstructionCount = 0;
    int16_t StatementCount = 0;
    int16_t BottomCount = 0;
    int16_t TimeLimit = 0;
    int16_t AnswerCount = 0;

    // Results of the current pupil.
    ResultPlane Scores{};
    ResultPlane Attempts{};
    std::array<int16_t, 51> PassCount{};
    int16_t RunColumn = 1;
    int16_t ResultsDirty = kFalse;
    bool ResultsFileDamaged = false;  // kept as <name>.BAK before it is replaced

    // Switches and settings.
    int16_t ColourMode = kTrue;
    std::string ClickMap = std::string(kCells, ' ');
    int16_t PrinterOn = kFalse;
    std::string PrinterDestination;  // "" the default print queue
    int16_t MusicOn = kFalse;
    int16_t MusicSaved = kFalse;
    int16_t MouseOn = kFalse;
    int16_t IdleDelay1 = 120;
    int16_t IdleDelay2 = 3;
    int16_t IdleFlag = kFalse;
    int16_t IdleChoice = 0;
    std::string FallbackAnswer;
    IdleTimer Idle;

    // The pupil.
    std::string PupilName;
    std::string PupilFile;

    // Navigation.
    std::array<int16_t, 6> MenuItemCount{};
    int16_t MainItem = 1;
    int16_t OptionsItem = 1;
    int16_t ChapterItem = 1;
    int16_t ExerciseItem = 3;
    int16_t Subject = 1;
    int16_t Chapter = 1;
    int16_t ExerciseNo = 1;
    int16_t ReturnPoint = 0;
    std::string SubjectCode;
    std::string SubjectTitle;
    std::string ChapterTitle;

    // The exercise runner and random practice.
    bool ScoreAttempt = true;
    bool RandomMode = false;
    std::mt19937 Random{0};
};

}  // namespace kamix
