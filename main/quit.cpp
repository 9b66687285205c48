#include "main/quit.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/text.h"
#include "records/kept_aside.h"
#include "toolkit/dialog.h"
#include "toolkit/endings.h"
#include "toolkit/screen.h"

namespace kamix {

namespace {

// A button's own word for a text file that lacks it (an empty or short
// TXT.DAT): the quit confirmation always has both buttons, so whatever the
// file holds the pupil can always quit, and stay.
std::string ButtonText(const TextBank& tb, TextLine line, std::string_view ownWord) {
    return tb[line].empty() ? std::string(ownWord) : tb[line];
}

}  // namespace

bool ConfirmQuit(Ui& ui, const TextBank& tb) {
    return DialogRequest{.messages = {tb[TextLine::kQuitQuestion], tb[TextLine::kQuitReassurance],
                                      tb[TextLine::kChooseWithArrows]},
                         .buttons = {ButtonText(tb, TextLine::kYes, "Oui"),
                                     ButtonText(tb, TextLine::kNo, "Non"), ""},
                         .defaultButton = 1,
                         .height = ButtonHeight::kFiveRows,
                         .widening = DialogWidening::k18Columns,
                         .slot = ScreenSlot::kDialog,
                         .idleChoice = 2}  // an idle pupil stays
               .Show(ui) == 1;
}

namespace {

// Why a file of the class folder could not be written, for the teacher.
struct FailureWording {
    int error;
    const char* why;
};
constexpr FailureWording kFailureWordings[] = {
    {kFileLockHeld, "le verrou du dossier est tenu par un autre programme"},
    {kFilePathAccess, "ce n'est pas un fichier ordinaire (un lien, un dossier ou un tube)"},
    {kFilePermissionDenied, "je n'ai pas le droit de l'écrire"},
    {kFileDiskFull, "le disque est plein"},
    {kFileNotFound, "le dossier de la classe est introuvable"},
};

// "<file> : <why>", in UTF-8.
std::string FailureDetail(int error, const std::string& file) {
    for (const auto& wording : kFailureWordings) {
        if (wording.error == error) return file + " : " + wording.why;
    }
    return file + " : erreur" + NumberForm(error);
}

// What a failed save did: nothing lost (kept aside), or lost.
enum class SaveOutcome { kSaved, kKeptAside, kLost };

// Saves when something was finished under a pupil somebody chose. A save
// the class folder refuses is kept in the user's own folder instead; the
// teacher's detail goes to the standard error at the end.
SaveOutcome SaveIfFinished(Ui& ui, Records& records, std::string& detail) {
    if (!records.Results.ResultsDirty || records.PupilChosenIdle) return SaveOutcome::kSaved;
    const FileStore& files = ui.platform.Files();
    SaveFailure failure;
    const int error = SaveRun(files, records, &failure);
    if (error == 0) return SaveOutcome::kSaved;
    detail = FailureDetail(error, failure.file);
    ui.platform.AddExitNote(detail);
    const std::optional<FileStore> aside = OpenKeptAside(files, true);
    if (!aside || KeepRunAside(*aside, records, failure.resultsSaved) != 0)
        return SaveOutcome::kLost;
    ui.platform.AddExitNote("les résultats sont gardés dans " + aside->Dir().string() +
                            " jusqu'au prochain lancement");
    records.Results.ResultsDirty = false;  // kept once
    records.RosterAdditions.clear();
    records.Journal.unsaved.clear();
    return SaveOutcome::kKeptAside;
}

// The lines that say what became of a failed save: the pupil's sentence,
// then the teacher's detail.
std::vector<std::string> FailureLines(const Records& records, SaveOutcome outcome,
                                      const std::string& detail) {
    if (outcome == SaveOutcome::kKeptAside) {
        return {Cp437("Tes résultats sont gardés de côté : je les rangerai la prochaine fois."),
                Cp437(detail)};
    }
    return {records.TextBank[TextLine::kCannotSaveResults],
            records.TextBank[TextLine::kAskForHelp]};
}

}  // namespace

void SaveResultsAndRoster(Ui& ui, Records& records) {
    std::string detail;
    const SaveOutcome outcome = SaveIfFinished(ui, records, detail);
    if (outcome == SaveOutcome::kSaved) return;
    ClearScreen(ui, Colour::kLightGrey, Colour::kBlack);
    for (const auto& line : FailureLines(records, outcome, detail)) {
        ConsoleLine(ui, line, Colour::kLightGrey, Colour::kBlack);
    }
    throw FatalEnd{.saveFailed = true};
}

void SaveBeforeFatalEnd(Ui& ui, Records& records) {
    std::string detail;
    const SaveOutcome outcome = SaveIfFinished(ui, records, detail);
    if (outcome == SaveOutcome::kSaved) return;
    for (const auto& line : FailureLines(records, outcome, detail)) {
        ConsoleLine(ui, line, Colour::kLightGrey, Colour::kBlack);
    }
}

void SaveWhileRunning(Ui& ui, Records& records) {
    if (!records.Results.ResultsDirty || records.PupilChosenIdle || !RunUnsaved(records)) return;
    SaveRun(ui.platform.Files(), records);
}

void MergeRunsKeptAside(const FileStore& files) {
    const std::optional<FileStore> aside = OpenKeptAside(files, false);
    // A short patience: a start waits little for a lock that another
    // program's save holds; what stays kept is merged at a later start.
    if (aside && HasKeptRuns(*aside)) MergeKeptRuns(files.WithLockPatience(1.0), *aside);
}

void EndProgram(Ui& ui, Records& records, const SubjectTitleList& titles) {
    ClearScreen(ui, Colour::kLightGrey, Colour::kBlack);
    if (ui.PrinterOn) {
        PrintReport(ui, records, titles);  // giving up in the printer-error dialog goes back
        ClearScreen(ui, Colour::kLightGrey, Colour::kBlack);
    }
    SaveResultsAndRoster(ui, records);
}

}  // namespace kamix
