#include "main/pupil_chooser.h"

#include <algorithm>

#include "main/files/results.h"
#include "main/main_screen.h"
#include "toolkit/dialog.h"
#include "toolkit/keys.h"
#include "toolkit/menu.h"

namespace kamix {
namespace {

// The name the entry field submits by itself when the pupil stays idle.
constexpr const char* kSampleName = "GALVERIN";

enum class Step { kFirstQuestion, kShowRoster, kChooseFromRoster, kNewNameNotice, kTypeName };

int FirstQuestion(Globals& g) {
    const auto& tb = g.TextBank;
    return DialogRequest{.messages = {tb[92], tb[93], ""},
                         .buttons = {tb[94], tb[95], ""},
                         .defaultButton = 2,
                         .heightCode = 1,
                         .widthCode = 1,
                         .top = 9,
                         .idleChoice = 1}
        .Show(g);
}

// The roster as menu lines: two blanks and the name, up to the first free
// slot. A roster without names offers one empty line.
std::vector<std::string> RosterLines(const Globals& g) {
    std::vector<std::string> lines;
    for (size_t k = 1; k <= 8 && !g.Roster[k].empty(); ++k) lines.push_back("  " + g.Roster[k]);
    if (lines.empty()) lines.push_back("  ");
    return lines;
}

// The roster list uses the menu colours as they stand.
MenuChoice ShowRoster(Globals& g, int left, int frame, int highlight) {
    g.LineList[0] = g.TextBank[104];
    const auto lines = RosterLines(g);
    size_t i = 1;
    for (; i <= lines.size(); ++i) g.LineList[i] = lines[i - 1];
    g.LineList[i] = "";
    g.ToolArgs[1] = static_cast<int16_t>(left);
    g.ToolArgs[2] = 6;
    g.ToolArgs[4] = static_cast<int16_t>(frame);
    g.ToolArgs[5] = 0;
    g.ToolArgs[8] = static_cast<int16_t>(highlight);
    g.IdleChoice = 1;
    ShowMenu(g);
    return {g.ToolArgs[6], g.ToolArgs[7], g.ToolArgs[9]};
}

int SecondQuestion(Globals& g) {
    const auto& tb = g.TextBank;
    return DialogRequest{.messages = {tb[96], tb[97], ""},
                         .buttons = {tb[61], tb[62], ""},
                         .top = 14,
                         .left = 30,
                         .idleChoice = 1}
        .Show(g);
}

void Notice(Globals& g, int messageLine, int slot) {
    const auto& tb = g.TextBank;
    DialogRequest{.messages = {tb[static_cast<size_t>(messageLine)], "", ""},
                  .buttons = {tb[99], "", ""},
                  .heightCode = 1,
                  .widthCode = 1,
                  .slot = slot,
                  .idleChoice = 1}
        .Show(g);
}

void ShowNamePanel(Globals& g) {
    const auto& tb = g.TextBank;
    g.LineList[1] = "";
    g.LineList[2] = "\\" + tb[100];
    g.LineList[3] = "\\" + tb[2];
    g.LineList[4] = " ";
    g.LineList[5] = std::string(10, ' ') + tb[101];
    g.LineList[6] = "";
    const int16_t args[] = {0, 7, 9, 68, 8, 2, 0, 0};
    std::copy(std::begin(args) + 1, std::end(args), g.ToolArgs.begin() + 1);
    ShowTextPanel(g);
}

// The name typed in the entry field; false when the pupil pressed Escape.
bool TypeName(Globals& g, std::string& typed) {
    DiscardKeys(g);
    g.ToolArgs[1] = 33;
    g.ToolArgs[2] = 14;
    g.ToolArgs[3] = 15;
    g.ToolArgs[4] = 1;
    g.ToolArgs[5] = 32;
    g.ToolArgs[6] = g.ColourTable[37];
    g.ToolArgs[7] = g.ColourTable[49];
    g.ToolArgs[9] = 0;
    g.LineList[1] = "";
    g.FallbackAnswer = kSampleName;
    EntryField(g);
    typed = g.LineList[1];
    return g.ToolArgs[8] != 1;
}

void Choose(Globals& g, const std::string& name) {
    g.PupilName = name;
    g.PupilFile = SafeFileBase(FileBaseName(name));
}

// A typed name joins the roster at its top unless it is there already.
void AddToRoster(Globals& g, const std::string& name) {
    for (size_t k = 1; k <= 8; ++k) {
        if (g.Roster[k] == name) return;
    }
    for (size_t k = 8; k >= 2; --k) g.Roster[k] = g.Roster[k - 1];
    g.Roster[1] = name;
}

}  // namespace

void ChoosePupil(Globals& g) {
    Step step = Step::kFirstQuestion;
    for (;;) {
        switch (step) {
            case Step::kFirstQuestion:
                step = FirstQuestion(g) == 1 ? Step::kShowRoster : Step::kTypeName;
                break;
            case Step::kShowRoster:
                FillPagePattern(g);
                ShowRoster(g, 3, 1, 0);
                step = SecondQuestion(g) == 2 ? Step::kNewNameNotice : Step::kChooseFromRoster;
                break;
            case Step::kChooseFromRoster: {
                FillPagePattern(g);
                WriteHelpLines(g);
                MenuChoice choice = ShowRoster(g, 30, 2, 1);
                while (choice.ending != kMenuEscape && !choice.chosen()) {
                    choice = ChooseAgain(g, 1);
                }
                if (choice.ending == kMenuEscape) {
                    step = Step::kFirstQuestion;
                    break;
                }
                const std::string& name = g.Roster[static_cast<size_t>(choice.line)];
                if (name.empty()) {  // a roster without names: the pupil types one
                    step = Step::kNewNameNotice;
                    break;
                }
                Choose(g, name);
                return;
            }
            case Step::kNewNameNotice:
                Notice(g, 98, 0);
                step = Step::kTypeName;
                break;
            case Step::kTypeName: {
                FillPagePattern(g);
                ShowNamePanel(g);
                std::string name;
                for (;;) {
                    std::string typed;
                    if (!TypeName(g, typed)) break;
                    name = NormaliseName(g, typed);
                    if (!name.empty()) break;
                    Notice(g, 102, 1);
                }
                if (name.empty()) {
                    step = Step::kFirstQuestion;
                    break;
                }
                Choose(g, name);
                AddToRoster(g, name);
                return;
            }
        }
    }
}

}  // namespace kamix
