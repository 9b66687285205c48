#include "main/pupil_chooser.h"

#include <algorithm>

#include "main/main_screen.h"
#include "records/class_list.h"
#include "records/results_file.h"
#include "records/roster.h"
#include "toolkit/dialog.h"
#include "toolkit/keys.h"
#include "toolkit/menu.h"
#include "toolkit/pages.h"
#include "toolkit/screen.h"
#include "toolkit/scrolling_list.h"
#include "toolkit/wait.h"

namespace kamix {
namespace {

// The name the entry field submits by itself when the pupil stays idle.
constexpr const char* kSampleName = "GALVERIN";

enum class Step {
    kFirstQuestion,
    kBackToFirstQuestion,  // on a clean page: nothing of the screen left is still true
    kShowRoster,
    kChooseFromRoster,
    kChooseFromClass,
    kNewNameNotice,
    kTypeName
};

// The class list's box: below the page's title rows, above the help lines.
constexpr int kClassListTop = 5;
constexpr int kClassListRows = 14;

int FirstQuestion(Ui& ui, const TextBank& tb) {
    return DialogRequest{
        .messages = {tb[TextLine::kGreeting], tb[TextLine::kWorkedBefore], ""},
        .buttons = {tb[TextLine::kWorkedBeforeYes], tb[TextLine::kWorkedBeforeNo], ""},
        .defaultButton = 2,
        .height = ButtonHeight::kFiveRows,
        .widening = DialogWidening::k10Columns,
        .top = 9,
        .idleChoice = 1}
        .Show(ui);
}

// The longest name the roster list shows: its box (the name, its two
// blanks, the box's six columns) then fits the screen from column 1, with
// its shadow in column 79. A longer name, written into the file by hand,
// is cut on the list and kept whole as the pupil's name.
constexpr size_t kLongestShownName = 70;

// The roster as menu lines: two blanks and the name, up to the first free
// slot. A roster without names offers one empty line.
std::vector<std::string> RosterLines(const Roster& roster) {
    std::vector<std::string> lines;
    for (size_t k = 1; k <= 8 && !roster[k].empty(); ++k) {
        lines.push_back("  " + roster[k].substr(0, kLongestShownName));
    }
    if (lines.empty()) lines.push_back("  ");
    return lines;
}

// The roster list uses the menu colours as they stand.
MenuRequest RosterMenu(const Records& records, int left, int frame, int highlight) {
    return MenuRequest{.left = left,
                       .top = 6,
                       .frame = frame,
                       .slot = ScreenSlot::kDialog,
                       .highlight = highlight,
                       .idleChoice = 1,
                       .title = records.TextBank[TextLine::kRosterTitle],
                       .lines = RosterLines(records.Roster)};
}

int SecondQuestion(Ui& ui, const TextBank& tb) {
    return DialogRequest{
        .messages = {tb[TextLine::kLookAtTheList], tb[TextLine::kIsYourNameThere], ""},
        .buttons = {tb[TextLine::kYes], tb[TextLine::kNo], ""},
        .top = 14,
        .left = 30,
        .idleChoice = 1}
        .Show(ui);
}

void Notice(Ui& ui, const TextBank& tb, TextLine message, ScreenSlot slot) {
    DialogRequest{.messages = {tb[message], "", ""},
                  .buttons = {tb[TextLine::kOk], "", ""},
                  .height = ButtonHeight::kFiveRows,
                  .widening = DialogWidening::k10Columns,
                  .slot = slot,
                  .idleChoice = 1}
        .Show(ui);
}

void ShowNamePanel(Ui& ui, const TextBank& tb) {
    TextPanelRequest{
        .left = 7,
        .top = 9,
        .width = 68,
        .height = 8,
        .frame = kDoubleFrame,
        .slot = ScreenSlot::kDialog,
        .wait = TextPanelRequest::kNoWait,
        .lines = {"", "\\" + tb[TextLine::kNamePanelLine], "\\" + tb[TextLine::kHelpLine2], " ",
                  std::string(10, ' ') + tb[TextLine::kNameLabel], ""}}
        .Show(ui);
}

// The name typed in the entry field; false when the pupil pressed Escape.
bool TypeName(Ui& ui, std::string& typed) {
    DiscardKeys(ui);
    const EntryResult answer = EntryFieldRequest{.column = 33,
                                                 .row = 14,
                                                 .length = 15,
                                                 .fill = ' ',
                                                 .bg = ui.ColourTable[Slot::kGreen],
                                                 .fg = ui.ColourTable[Slot::kWhite],
                                                 .fallback = kSampleName,
                                                 .asks = TextAsked::kLetters}
                                   .Ask(ui);
    typed = answer.text;
    return !answer.escaped;
}

void Choose(Records& records, const std::string& name) {
    records.PupilName = name;
    records.PupilFile = ResultsFileBase(name);
}

// A name new to the roster joins it at its top, in the roster as saved too.
void Remember(Records& records, const std::string& name) {
    AddToRoster(records.Roster, name);
    records.RosterAdditions.push_back(name);
}

// The whole class, from the class list: a name picked is taken as written.
// False when the pupil left the list with Escape.
bool ChooseFromClass(Ui& ui, Records& records, const ClassList& list) {
    FillPagePattern(ui);
    WriteHelpLines(ui, records.TextBank);
    const ListChoice choice =
        ScrollingListRequest{.left = 30,
                             .top = kClassListTop,
                             .rows = kClassListRows,
                             .slot = ScreenSlot::kDialog,
                             .title = records.TextBank[TextLine::kRosterTitle],
                             .lines = list.names}
            .Show(ui);
    if (!choice.chosen) return false;
    const std::string& name = list.names[choice.index];
    Choose(records, name);
    Remember(records, name);
    return true;
}

}  // namespace

void ChoosePupil(Ui& ui, Records& records) {
    const TextBank& tb = records.TextBank;
    Step step = Step::kFirstQuestion;
    std::optional<ClassList> classList;  // CLASSE.TXT, read when it is to be shown
    for (;;) {
        switch (step) {
            case Step::kFirstQuestion:
                if (FirstQuestion(ui, tb) != 1) {
                    step = Step::kTypeName;
                } else {
                    classList = LoadClassList(ui.platform.Files());
                    step = classList ? Step::kChooseFromClass : Step::kShowRoster;
                }
                break;
            case Step::kBackToFirstQuestion:
                FillPagePattern(ui);
                step = Step::kFirstQuestion;
                break;
            case Step::kChooseFromClass:
                if (ChooseFromClass(ui, records, *classList)) return;
                step = Step::kBackToFirstQuestion;
                break;
            case Step::kShowRoster:
                FillPagePattern(ui);
                RosterMenu(records, 3, kSingleFrame, 0).Show(ui);  // drawn only
                step = SecondQuestion(ui, tb) == 2 ? Step::kNewNameNotice : Step::kChooseFromRoster;
                break;
            case Step::kChooseFromRoster: {
                FillPagePattern(ui);
                WriteHelpLines(ui, tb);
                const MenuChoice choice =
                    RosterMenu(records, 30, kDoubleFrame, 1).Settle(ui, 1, MenuLeft::kWaitsAgain);
                if (choice.ending == kMenuEscape) {
                    step = Step::kBackToFirstQuestion;
                    break;
                }
                const std::string& name = records.Roster[static_cast<size_t>(choice.line)];
                if (name.empty()) {  // a roster without names: the pupil types one
                    step = Step::kNewNameNotice;
                    break;
                }
                Choose(records, name);
                return;
            }
            case Step::kNewNameNotice:
                Notice(ui, tb, TextLine::kWriteYourName, ScreenSlot::kDialog);
                step = Step::kTypeName;
                break;
            case Step::kTypeName: {
                FillPagePattern(ui);
                ShowNamePanel(ui, tb);
                std::string name;
                for (;;) {
                    std::string typed;
                    if (!TypeName(ui, typed)) break;
                    name = NormaliseName(ui, typed);
                    if (!name.empty()) break;
                    Notice(ui, tb, TextLine::kInvalidName, ScreenSlot::kFirstMenu);
                }
                if (name.empty()) {
                    step = Step::kBackToFirstQuestion;
                    break;
                }
                Choose(records, name);
                Remember(records, name);
                return;
            }
        }
    }
}

Place RunChoosePupil(ProgramState& s) {
    DrawPageFrame(s.ui, s.records.TextBank[TextLine::kPageTitle]);
    ChoosePupil(s.ui, s.records);
    // Still idle: the idle protocol answered the chooser. The demonstration
    // then runs under that name until a real key or click, which brings
    // the chooser back for the child who is really there.
    s.records.PupilChosenIdle = s.ui.IdleFlag;
    s.ui.IdleEndsByThrow = s.records.PupilChosenIdle;
    FillPagePattern(s.ui);
    LoadResults(s.ui.platform.Files(), s.records.PupilName, s.records.Results);
    return Place::kMainScreen;
}

}  // namespace kamix
