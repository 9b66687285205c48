/*
 * Takes a file brought from elsewhere, such as a pupil's results, a name list, a journal or a
 * chapter, into the class folder. ImportFile vets the name, uses it to choose a handler and a size
 * limit, locks the folder and runs that handler on an Import. Chapters, texts and settings go
 * through ReplaceWhole, which swaps the whole file and keeps the old one; results, names and
 * journal lines are merged, so that what the folder already holds is not added again. The handlers
 * report through an ImportReport built by Refused or Done, with a French message for the user.
 */
#include "tools/class/class_import.h"

#include <algorithm>
#include <set>

#include "platform/cp437.h"
#include "platform/text.h"
#include "records/class_list.h"
#include "records/journal.h"
#include "records/read_result.h"
#include "records/results_file.h"
#include "records/roster.h"
#include "records/settings.h"
#include "tools/check/course.h"
#include "tools/check/exercise_check.h"
#include "tools/check/text_check.h"
#include "tools/class/class_folder.h"
#include "tools/class/class_weeks.h"
#include "tools/cli/command_line.h"

namespace kamix::classview {
namespace {

using cli::Quoted;

// Longer than any name of the folder's files (a results file's base is at
// most 64 characters).
constexpr size_t kLongestName = 80;
// 16,777,216 bytes. It bounds only the journal being imported; the folder's own is read piece by
// piece in ImportJournal and has no limit there.
constexpr size_t kJournalLimit = 1 << 24;
// A replaced file is kept as CALC03.ANCIEN, or CALC03.ANCIEN2 ... when
// that name is taken.
constexpr std::string_view kKeptExtension = ".ANCIEN";
// With the bare name counted as the first copy, the last one tried is .ANCIEN99.
constexpr int kMostKeptCopies = 99;
constexpr std::string_view kResultsExtension = ".BIL";

// The file name stays empty in a refusal, so the message has to name the file itself. `findings`
// is filled only when a content check refused the file.
ImportReport Refused(std::string message, std::vector<std::string> findings = {}) {
    return {ImportOutcome::kRefused, "", std::move(message), std::move(findings), ""};
}

// Also used for the outcomes that write nothing, kUnchanged and kAsk. The last field, the name of
// the kept copy, is left empty here; ReplaceWhole sets it after a replacement.
ImportReport Done(ImportOutcome outcome, const std::string& file, std::string message) {
    return {outcome, file, std::move(message), {}, ""};
}

// "1 séance", "3 séances": a count and its noun, with the noun's plural.
std::string Count(size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// {"ZOE", "LEA"} gives "ZOE, LEA"; an empty list gives "".
std::string Joined(const std::vector<std::string>& parts) {
    std::string joined;
    for (const auto& part : parts) joined += (joined.empty() ? "" : ", ") + part;
    return joined;
}

// For a file already in the folder that could not be read. It promises that nothing was changed,
// so it may be returned only before the first write.
std::string FolderError(const std::string& file, int error) {
    return "Le fichier " + file + " de la classe ne peut être ni lu ni remplacé (erreur " +
           std::to_string(error) + ") : rien n'a été changé.";
}

std::string WriteError(const std::string& file, int error) {
    return "Le fichier " + file + " ne peut pas être écrit dans la classe (erreur " +
           std::to_string(error) + ") : rien n'a été changé.";
}

// Why a name from another device cannot be that of a file of the folder,
// or "": one plain name, nothing that a path or the screen gives meaning
// to.
std::string NameFault(std::string_view name) {
    // The tests run in order and the first that fails gives the message; "" at the end means that
    // the name is accepted.
    if (name.empty()) return "Ce fichier n'a pas de nom : il n'a pas été pris.";
    const std::string quoted = Quoted(name);
    if (name.find_first_of("/\\:") != std::string_view::npos) {
        return quoted +
               " : un fichier de la classe a un nom simple, sans dossier ni « / », "
               "« \\ » ou « : ».";
    }
    // The cast matters where char is signed: the bytes of an accented UTF-8 letter would be
    // negative, hence below 32, and the name would be refused. The message leaves the name out, so
    // that its control characters are not printed.
    if (std::any_of(name.begin(), name.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; })) {
        return "Le nom de ce fichier contient des caractères invisibles : il n'a pas été pris.";
    }
    if (name.front() == '.') {
        return quoted +
               " : un nom qui commence par un point n'est pas celui d'un fichier de "
               "KAMIX.";
    }
    // The size is in bytes, so an accented letter in UTF-8 counts for two or more.
    if (name.size() > kLongestName) {
        return quoted + " : ce nom est trop long pour être celui d'un fichier de KAMIX.";
    }
    return "";
}

// An imported file, and the folder's file it goes to.
struct Import {
    // Borrowed, not owned: the store must outlive the Import, which ImportFile builds on its stack
    // for one call.
    const FileStore& files;
    std::string target;  // the folder's file, in its usual case
    std::string bytes;   // as imported
    // Read by ReplaceWhole only. The merging imports take nothing out to make room by agreement,
    // so they do not ask.
    Replacing replacing;
};

// The check of a file that goes in whole: the findings, and in `reason`
// why the file is refused ("" when it is not).
using Check = std::vector<std::string> (*)(const std::string& name, const std::string& cp437,
                                           std::string& reason);

// The course checker's findings, one a line; when there are any, `reason`
// says that `check` refused the file.
std::vector<std::string> FindingsOf(const check::Faults& faults, const std::string& name,
                                    std::string_view check, std::string& reason) {
    // Faults without a place are given by their reason alone, the others as "place: reason". With
    // no fault the list is empty and `reason` is left untouched, which ReplaceWhole takes as a
    // pass.
    std::vector<std::string> lines;
    for (const check::Fault& f : faults.list()) {
        lines.push_back(f.where.empty() ? f.reason : f.where + ": " + f.reason);
    }
    if (!faults.empty()) {
        reason = name + " n'a pas été pris : " + std::string(check) + " y trouve " +
                 Count(faults.size(), "défaut", "défauts") +
                 " qu'un élève rencontrerait (ci-dessous). Corrigez-le, puis importez-le de "
                 "nouveau.";
    }
    return lines;
}

std::vector<std::string> CheckChapter(const std::string& name, const std::string& cp437,
                                      std::string& reason) {
    check::Faults faults;
    check::CheckExerciseFile(name, cp437, faults);
    return FindingsOf(faults, name, "le contrôle des exercices", reason);
}

std::vector<std::string> CheckTexts(const std::string& name, const std::string& cp437,
                                    std::string& reason) {
    check::Faults faults;
    check::CheckTextFile(name, cp437, faults);
    return FindingsOf(faults, name, "le contrôle des textes", reason);
}

// Only whether ReadSettings accepts the text is used, not the values read. There are no separate
// findings: the message in `reason` says it all, and the returned list is empty either way.
std::vector<std::string> CheckSettings(const std::string& name, const std::string& cp437,
                                       std::string& reason) {
    if (!ReadSettings(cp437).ok()) {
        reason = name +
                 " n'a pas été pris : un fichier de réglages a au moins cinq valeurs "
                 "(couleurs, deux délais, musique, souris).";
    }
    return {};
}

// A free name for the old copy of `target`. "" when all are taken.
std::string KeptName(const FileStore& files, const std::string& target) {
    // Only the last extension is dropped: TXT.DAT gives TXT.ANCIEN, then TXT.ANCIEN2. The target
    // must have an extension, as the names ImportFile passes do.
    const std::string base = target.substr(0, target.rfind('.')) + std::string(kKeptExtension);
    // The lowest free number wins, so once a copy has been deleted its number is used again, and a
    // higher number does not mean a more recent copy.
    for (int n = 1; n <= kMostKeptCopies; ++n) {
        const std::string name = n == 1 ? base : base + std::to_string(n);
        if (!files.Exists(name)) return name;
    }
    return "";
}

// A file the folder holds as one piece: an imported one that passes its
// check goes in whole, and replaces a different one only when agreed.
ImportReport ReplaceWhole(const Import& in, Check check, size_t limit, std::string_view what) {
    // The converted text serves for checking and comparing only; what is written to the folder is
    // in.bytes, exactly as imported.
    const std::string cp437 = Cp437FromDataFile(in.bytes);
    std::string reason;
    std::vector<std::string> findings = check(in.target, cp437, reason);
    // The check comes before the folder is touched, so a file with faults is refused even when the
    // folder has none of that name or holds the same one.
    if (!reason.empty()) return Refused(reason, std::move(findings));
    const FileRead now = in.files.Read(in.target, limit);
    // Nothing to replace, so there is nothing to ask or to keep, whatever in.replacing says.
    if (now.error == kFileNotFound) {
        if (const int error = in.files.WriteAtomic(in.target, in.bytes)) {
            return Refused(WriteError(in.target, error));
        }
        return Done(ImportOutcome::kAdded, in.target,
                    in.target + " : " + std::string(what) + " ajouté à la classe.");
    }
    // Two kinds of failure part here. When ContentsLost says that the old contents are lost, the
    // import goes on and the old file is set aside below; after another error the file may still
    // be good, so it is left alone.
    if (!now.ok() && !ContentsLost(now.error)) return Refused(FolderError(in.target, now.error));
    // Compared after conversion, so two files whose bytes differ but which convert to the same
    // text count as the same, and no copy is made.
    if (now.ok() && Cp437FromDataFile(now.bytes) == cp437) {
        return Done(ImportOutcome::kUnchanged, in.target,
                    in.target + " : la classe a déjà ce fichier, tel quel ; rien n'a changé.");
    }
    // Found before asking, because the question tells the user this name. Nothing is remembered
    // between two calls: the one that comes back with the agreement reads, compares and looks for
    // a free name again.
    const std::string kept = KeptName(in.files, in.target);
    if (kept.empty()) {
        return Refused("La classe garde déjà " + std::to_string(kMostKeptCopies) +
                       " anciennes versions de " + in.target +
                       " : supprimez-en quelques-unes avant d'en remplacer une autre.");
    }
    // Reached only when the folder has another file under this name. The call ends here with
    // nothing written.
    if (in.replacing == Replacing::kAsk) {
        return Done(ImportOutcome::kAsk, in.target,
                    "La classe a déjà un " + in.target +
                        ", différent de celui-ci. Le remplacer ? "
                        "L'ancien sera gardé sous le nom " +
                        kept + ".");
    }
    // The old file is kept before the new one goes in. One that can be read
    // is copied, so that the name always holds a whole file (a pupil's
    // program may be reading it); what cannot (a link or a folder planted at
    // the name, a file far too large) is moved aside as it is, never followed.
    if (const int error =
            now.ok() ? in.files.WriteAtomic(kept, now.bytes) : in.files.Rename(in.target, kept)) {
        return Refused(WriteError(kept, error));
    }
    if (const int error = in.files.WriteAtomic(in.target, in.bytes)) {
        // The new file did not go in, so the step before is undone in its own way. After a copy
        // the target is still in place and the copy is removed; after a move the target's name is
        // vacant and the old file goes back to it.
        if (now.ok()) {
            in.files.Remove(kept);
        } else {
            in.files.Rename(kept, in.target);
        }
        return Refused(WriteError(in.target, error));
    }
    ImportReport report = Done(ImportOutcome::kReplaced, in.target,
                               in.target + " : " + std::string(what) +
                                   " remplacé ; l'ancien est gardé sous le nom " + kept + ".");
    report.keptAs = kept;
    return report;
}

ImportReport ImportChapter(const Import& in) {
    return ReplaceWhole(in, CheckChapter, kTextFileLimit, "chapitre");
}

ImportReport ImportTexts(const Import& in) {
    return ReplaceWhole(in, CheckTexts, kTextFileLimit, "fichier des textes");
}

ImportReport ImportSettings(const Import& in) {
    return ReplaceWhole(in, CheckSettings, kSmallFileLimit, "fichier des réglages");
}

// --- A pupil's results -------------------------------------------------

using Runs = std::vector<RunValues>;

// The runs a file keeps, each marked in use alike (a hand-edited file may
// mark one with another number than 1).
Runs RunsOf(const ResultTable& table) {
    // The runs come out in column order, from kFirstRun to kLastRun. A column whose row 0 is zero
    // is unused and is skipped.
    Runs runs;
    for (int c = kFirstRun; c <= kLastRun; ++c) {
        if (table.Scores[0][static_cast<size_t>(c)] == 0) continue;
        RunValues run = ColumnValues(table, c);
        // NewRuns compares whole runs with ==, row 0 included. Without this, a run marked 2 in one
        // file and 1 in the other would pass for a new one and be added twice.
        run.Scores[0] = 1;
        runs.push_back(run);
    }
    return runs;
}

// The imported runs that the folder's do not hold already: each run of the
// folder stands for one imported run equal to it.
Runs NewRuns(const Runs& imported, Runs folder) {
    Runs fresh;
    // `folder` is taken by value because it is used up: each match is struck out. With A in the
    // folder and A, A, B imported, the first A is matched and the second A and B are new. A plain
    // "is it there" test would lose the second A, a run that happens to equal another.
    for (const RunValues& run : imported) {
        const auto same = std::find(folder.begin(), folder.end(), run);
        if (same != folder.end()) {
            folder.erase(same);
        } else {
            fresh.push_back(run);
        }
    }
    return fresh;
}

// Two errors have a cause the user can understand, too few lines and a line that is not a whole
// number; any other is given by its number.
std::string WhyNotResults(const std::string& name, int error) {
    return name + " n'est pas un fichier de résultats de KAMIX : " +
           (error == kFileInputPastEnd ? std::string("il a moins des 510 lignes d'un tel fichier")
            : error == kFileBadData    ? std::string("une de ses lignes n'est pas un nombre entier")
                                    : "il est illisible (erreur " + std::to_string(error) + ")") +
           ". Il n'a pas été pris.";
}

ImportReport ImportResults(const Import& in, const std::string& pupil) {
    const ReadResult<ResultTable> imported = ReadResultsFile(Cp437FromDataFile(in.bytes));
    if (!imported.ok()) return Refused(WhyNotResults(in.target, imported.error()));
    const Runs runs = RunsOf(*imported);
    // A valid file with no run in use is not an error: it is reported as unchanged, before the
    // folder is read.
    if (runs.empty()) {
        return Done(ImportOutcome::kUnchanged, in.target,
                    in.target + " ne contient aucune séance : rien à ajouter.");
    }
    // The file to read and the file to write are given apart. An empty `read` means that the pupil
    // has no results to compare with, and `held` stays empty.
    const ResultsFile file = FindResultsFile(in.files, pupil);
    Runs held;
    if (!file.read.empty()) {
        const ReadResult<ResultTable> now =
            ReadFile(in.files, file.read, kResultsFileLimit, ReadResultsFile);
        if (now.ok()) {
            held = RunsOf(*now);
        } else if (!ContentsLost(now.error())) {
            // Only contents that are lost may be treated as no runs at all. After another error
            // the comparison would rest on nothing and could add runs the file already has, so the
            // import stops.
            return Refused(FolderError(file.read, now.error()));
        }
    }
    const Runs fresh = NewRuns(runs, held);
    // The pupil's name for the message is the written file's name without its extension: ZOE.BIL
    // gives "aux résultats de ZOE".
    const std::string whose =
        "aux résultats de " + file.write.substr(0, file.write.size() - kResultsExtension.size());
    if (fresh.empty()) {
        return Done(ImportOutcome::kUnchanged, file.write,
                    file.write + " : la classe avait déjà " +
                        (runs.size() == 1 ? "cette séance"
                                          : "ces " + std::to_string(runs.size()) + " séances") +
                        " ; rien n'a changé.");
    }
    // Each run is saved into the pupil's file as the program saves a run.
    for (size_t i = 0; i < fresh.size(); ++i) {
        // A fresh PupilResults for each run, with the run put in column kFirstRun and RunColumn
        // pointing to it, so that SaveResults sees a single run each time. The rows go from 0 to
        // kLastResultRow inclusive; row 0 carries the in-use mark set by RunsOf.
        PupilResults run;
        for (size_t row = 0; row <= kLastResultRow; ++row) {
            run.Scores[row][kFirstRun] = fresh[i].Scores[row];
            run.Attempts[row][kFirstRun] = fresh[i].Attempts[row];
        }
        run.RunColumn = kFirstRun;
        // Each run is a save of its own, so an error part way leaves the earlier ones in the file.
        // `i` is then the number already saved, and the message says so when it is not zero.
        if (const int error = SaveResults(in.files, pupil, run)) {
            return Refused(WriteError(file.write, error) + (i == 0
                                                                ? ""
                                                                : " Seules " + std::to_string(i) +
                                                                      " séances y ont été "
                                                                      "ajoutées avant l'erreur."));
        }
    }
    // The counts are worked out from the sizes, without reading the file again. With the five
    // places the message speaks of, 4 runs held and 3 new ones make 7: 5 are kept and 2 dropped.
    const size_t kept = std::min<size_t>(held.size() + fresh.size(), kLastRun);
    const size_t dropped = held.size() + fresh.size() - kept;
    std::string message = file.write + " : " +
                          Count(fresh.size(), "séance ajoutée", "séances ajoutées") + " " + whose;
    // Of 3 imported runs with 2 new, 1 is reported as already there.
    if (fresh.size() < runs.size()) {
        const size_t there = runs.size() - fresh.size();
        message += " ; " + Count(there, "autre y était", "autres y étaient") + " déjà";
    }
    message += ".";
    if (dropped > 0) {
        message +=
            " Le fichier ne garde que les cinq dernières séances : " +
            (dropped == 1 ? std::string("la plus ancienne a été retirée.")
                          : "les " + std::to_string(dropped) + " plus anciennes ont été retirées.");
    }
    // `held` is also empty when the old contents were lost or had no run in use; that counts as
    // added, not merged.
    return Done(held.empty() ? ImportOutcome::kAdded : ImportOutcome::kMerged, file.write, message);
}

// --- Names ----------------------------------------------------------------

bool Printable(std::string_view cp437) {
    // Bytes from 128 up pass: code page 437 has its accented letters there. The cast keeps them
    // from being taken for negative values below 32.
    return std::none_of(cp437.begin(), cp437.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; });
}

ImportReport ImportRoster(const Import& in) {
    const Roster imported = *ReadRoster(Cp437FromDataFile(in.bytes));
    std::vector<std::string> names;
    // Names stand at indexes 1 to 8, which are also the line numbers given in the message; index 0
    // is not looked at.
    for (size_t k = 1; k <= 8; ++k) {
        if (imported[k].empty()) continue;
        if (!Printable(imported[k])) {
            return Refused(in.target + " n'a pas été pris : sa ligne " + std::to_string(k) +
                           " contient des caractères invisibles.");
        }
        names.push_back(imported[k]);
    }
    if (names.empty()) return Refused(in.target + " ne contient aucun prénom : rien à ajouter.");
    const ReadResult<Roster> now = ReadFile(in.files, kRosterFile, kSmallFileLimit, ReadRoster);
    if (!now.ok() && !ContentsLost(now.error())) {
        return Refused(FolderError(in.target, now.error()));
    }
    // When the old list is lost, the default one stands in for it, so an imported name that is
    // already among the defaults is not counted as added.
    const Roster before = now.ok() ? *now : DefaultRoster();
    // The range ends before index 9, so only slots 1 to 8 are searched. Names are compared byte
    // for byte in code page 437; unlike in the class list, a different case makes another name.
    const auto held = [&](const Roster& r, const std::string& name) {
        return std::find(r.begin() + 1, r.begin() + 9, name) != r.begin() + 9;
    };
    // Added last to first, so that they stand on top in the file's order.
    std::vector<std::string> additions;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        if (!held(before, *name)) additions.push_back(*name);
    }
    if (additions.empty()) {
        return Done(ImportOutcome::kUnchanged, in.target,
                    in.target + " : la liste des prénoms les a déjà tous ; rien n'a changé.");
    }
    // Turned back into the file's order, for the message only; SaveRoster gets `additions`.
    std::vector<std::string> added(additions.rbegin(), additions.rend());
    Roster after;
    if (const int error = SaveRoster(in.files, after, additions)) {
        return Refused(WriteError(in.target, error));
    }
    // Names pushed out are found by comparing the list before with `after`, which SaveRoster has
    // filled, so this must follow a successful save.
    std::vector<std::string> gone;
    for (size_t k = 1; k <= 8; ++k) {
        if (!before[k].empty() && !held(after, before[k])) gone.push_back(before[k]);
    }
    // Converted last: the comparisons above need code page 437, while the message is in UTF-8.
    for (auto& name : added) name = Utf8FromCp437(name);
    for (auto& name : gone) name = Utf8FromCp437(name);
    std::string message = in.target + " : " +
                          Count(added.size(), "prénom ajouté", "prénoms ajoutés") +
                          " à la liste des prénoms (" + Joined(added) + ").";
    if (!gone.empty()) {
        message += " La liste ne garde que huit prénoms : " + Joined(gone) +
                   (gone.size() == 1 ? " n'y est plus" : " n'y sont plus") +
                   " (leurs résultats restent dans la classe).";
    }
    return Done(now.ok() ? ImportOutcome::kMerged : ImportOutcome::kAdded, in.target, message);
}

ImportReport ImportClassList(const Import& in) {
    const ClassList imported = ReadClassList(in.bytes);
    if (imported.names.empty()) {
        return Refused(in.target + " ne contient aucun prénom : rien à ajouter.");
    }
    // An absent list is simply created from the imported bytes. Any other error refuses the
    // import, lost contents included: this list is never set aside as ReplaceWhole would do.
    const FileRead now = in.files.Read(in.target, kSmallFileLimit);
    if (now.error == kFileNotFound) {
        if (const int error = in.files.WriteAtomic(in.target, in.bytes)) {
            return Refused(WriteError(in.target, error));
        }
        return Done(ImportOutcome::kAdded, in.target,
                    in.target + " : liste de la classe ajoutée (" +
                        Count(imported.names.size(), "prénom", "prénoms") + ").");
    }
    if (!now.ok()) return Refused(FolderError(in.target, now.error));
    // A pupil is in the list once, whatever the case or the accents of the
    // name (the names that give one results file are one pupil's).
    std::set<std::string> keys;
    for (const auto& name : ReadClassList(now.bytes).names) keys.insert(PupilKey(name));
    std::vector<std::string> missing, added;
    for (const auto& name : imported.names) {
        // insert both tests and records the key, so a pupil named twice in the imported file is
        // added once, under the first spelling met.
        if (!keys.insert(PupilKey(name)).second) continue;
        missing.push_back(name);
        added.push_back(Utf8FromCp437(name));
    }
    // The new text is built from the bytes of the present list and the missing names as read;
    // `added` holds the same names in UTF-8, for the messages.
    const std::string text = ClassListWithNames(now.bytes, missing);
    if (added.empty()) {
        return Done(ImportOutcome::kUnchanged, in.target,
                    in.target +
                        " : la liste de la classe a déjà tous ces prénoms ; rien n'a "
                        "changé.");
    }
    // The same limit as for the Read above: a longer list could be written once, but the next
    // import could no longer read it.
    if (text.size() > kSmallFileLimit) {
        return Refused(in.target + " : la liste de la classe serait trop longue avec ces " +
                       Count(added.size(), "prénom", "prénoms") + " ; rien n'a changé.");
    }
    if (const int error = in.files.WriteAtomic(in.target, text)) {
        return Refused(WriteError(in.target, error));
    }
    return Done(ImportOutcome::kMerged, in.target,
                in.target + " : " + Count(added.size(), "prénom ajouté", "prénoms ajoutés") +
                    " à la liste de la classe (" + Joined(added) + ").");
}

// --- The journal --------------------------------------------------------

ImportReport ImportJournal(const Import& in) {
    // One recognised entry is enough to take the file for a journal. Damaged lines do not refuse
    // it; they are left out and counted at the end of the message.
    const JournalRead imported = ReadJournal(in.bytes);
    if (imported.entries.empty()) {
        return Refused(in.target +
                       " n'est pas un journal de KAMIX : aucune de ses lignes n'est "
                       "celle d'un exercice fait.");
    }
    // Entries from both sides are turned back into text by JournalLine, so they are compared in
    // one common form and not by the bytes of their files.
    std::set<std::string> held;
    // Lines of the folder's journal that cannot be understood are passed over: nothing can equal
    // them, and as the import only appends, they stay where they are.
    JournalLineReader reader([&](const JournalEntry& e) { held.insert(JournalLine(e)); },
                             [](const SkippedJournalLine&) {});
    const int error =
        in.files.ReadInPieces(in.target, [&](std::string_view piece) { reader.Feed(piece); });
    // No journal yet is not an error: `held` stays empty and every distinct imported entry is new.
    if (error != kFileOk && error != kFileNotFound) return Refused(FolderError(in.target, error));
    // Must come after the last piece and before `held` is used, since the reader may still have
    // the end of the text to deal with.
    reader.Finish();
    const bool had = error == kFileOk;
    std::string lines;
    size_t added = 0;
    for (const JournalEntry& entry : imported.entries) {
        std::string line = JournalLine(entry);
        // Recording the line as it is added keeps a line repeated within the imported file from
        // being added twice.
        if (held.insert(line).second) lines += line, ++added;
    }
    std::string message;
    // Counts repeats within the import too. Of 5 entries with 2 already held, 3 are added and 2
    // are reported as there.
    const size_t there = imported.entries.size() - added;
    if (added == 0) {
        message = in.target + " : le journal de la classe a déjà ces " +
                  Count(there, "ligne", "lignes") + " ; rien n'a changé.";
    } else {
        // All the new lines go in with one append, after the comparison is complete, so an error
        // before this point leaves the journal as it was.
        if (const int failed = in.files.Append(in.target, JournalHeader(), lines)) {
            return Refused(WriteError(in.target, failed));
        }
        message = in.target + " : " + Count(added, "ligne ajoutée", "lignes ajoutées") +
                  " au journal de la classe";
        if (there > 0)
            message += " ; " + Count(there, "autre y était", "autres y étaient") + " déjà";
        message += ".";
    }
    if (!imported.skipped.empty()) {
        message +=
            " " +
            Count(imported.skipped.size(), "ligne abîmée laissée", "lignes abîmées laissées") +
            " de côté.";
    }
    return Done(added == 0 ? ImportOutcome::kUnchanged
                : had      ? ImportOutcome::kMerged
                           : ImportOutcome::kAdded,
                in.target, message);
}

// --- Kinds ------------------------------------------------------------------

// The files taken by their name, and the largest each can be.
struct Kind {
    std::string_view name;
    // Largest size in bytes of the imported file, checked in ImportFile before the folder is
    // locked.
    size_t limit;
    ImportReport (*import)(const Import&);
};
// Pupils' results and chapters are not in this table: results are known by their extension,
// chapters by the list of course files.
constexpr Kind kKinds[] = {
    {kRosterFile, kSmallFileLimit, ImportRoster},
    {kClassListFile, kSmallFileLimit, ImportClassList},
    {kJournalFile, kJournalLimit, ImportJournal},
    {"TXT.DAT", kTextFileLimit, ImportTexts},
    {"INI.DAT", kSmallFileLimit, ImportSettings},
};

std::string TooLarge(std::string_view name) {
    return Quoted(name) +
           " est bien trop gros pour être un fichier de KAMIX : il n'a pas été pris.";
}

// The pupil whose results a file of this name holds (code page 437), or ""
// when the name cannot be a results file's: a first name as the program
// names its file, letters (accented too), digits, "-" and "_" only, so
// that "ZOE (1).BIL", which a browser makes of a second download, is not
// taken for a pupil of its own.
std::string PupilOfResultsName(std::string_view name) {
    const std::string cp437 = Cp437FromUtf8(name);
    // The extension is cut off without being tested: the caller must have checked with
    // EndsWithResultsExtension first. It is plain ASCII, so it is as long in code page 437 as in
    // UTF-8.
    const std::string pupil = cp437.substr(0, cp437.size() - kResultsExtension.size());
    const bool plain = std::all_of(pupil.begin(), pupil.end(), [](char c) {
        const bool ascii = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_';
        return ascii || PlainCapitalOf(static_cast<uint8_t>(c)) != 0;
    });
    // ResultsFileBase must give a base as long as the name. Where it is shorter, the name would be
    // cut and the results could go to another pupil's file.
    if (pupil.empty() || !plain || ResultsFileBase(pupil).size() != pupil.size()) return "";
    return pupil;
}

bool EndsWithResultsExtension(std::string_view name) {
    // Strictly longer, so ".BIL" alone does not count, and substr cannot start before the
    // beginning of the name.
    return name.size() > kResultsExtension.size() &&
           SameIgnoringCase(name.substr(name.size() - kResultsExtension.size()), kResultsExtension);
}

std::string UnknownKind(std::string_view name) {
    return Quoted(name) +
           " n'est pas un fichier que KAMIX range dans la classe. Il prend les résultats des "
           "élèves (PRENOM.BIL), la liste des prénoms (PRENOM.DAT), la liste de la classe "
           "(CLASSE.TXT), le journal (JOURNAL.CSV), les chapitres (CALC01.DAT à CALC10.DAT, "
           "MENT01.DAT à MENT10.DAT, COMP01.DAT et COMP02.DAT), les textes (TXT.DAT) et les "
           "réglages (INI.DAT).";
}

}  // namespace

// The name and size tests come first and need no lock; only a file with a handler goes on to the
// folder. Refusals are returned as reports, with nothing written.
ImportReport ImportFile(const FileStore& files, std::string_view name, std::string_view bytes,
                        Replacing replacing) {
    if (std::string fault = NameFault(name); !fault.empty()) return Refused(fault);
    // No file of the folder holds a NUL: this is no text at all.
    if (bytes.find('\0') != std::string_view::npos) {
        return Refused(Quoted(name) +
                       " n'est pas un fichier de texte de KAMIX : il n'a pas été "
                       "pris.");
    }
    Import in{files, "", std::string(bytes), replacing};
    ImportReport (*import)(const Import&) = nullptr;
    std::string pupil;
    for (const Kind& kind : kKinds) {
        if (SameIgnoringCase(name, kind.name)) {
            if (bytes.size() > kind.limit) return Refused(TooLarge(name));
            // The target takes the table's spelling, so "txt.dat" from another device goes to
            // TXT.DAT and does not make a second file beside it.
            in.target = kind.name, import = kind.import;
        }
    }
    for (const auto& chapter : check::CourseFiles()) {
        if (SameIgnoringCase(name, chapter.fileName)) {
            if (bytes.size() > kTextFileLimit) return Refused(TooLarge(name));
            in.target = chapter.fileName, import = ImportChapter;
        }
    }
    // From here exactly one of `import` and `pupil` is set for a file that is accepted; when both
    // are empty the kind is unknown.
    if (import == nullptr && EndsWithResultsExtension(name)) {
        pupil = PupilOfResultsName(name);
        if (pupil.empty()) {
            return Refused(Quoted(name) +
                           " ne peut pas être le fichier de résultats d'un élève : son nom est "
                           "le prénom de l'élève, fait de lettres, de chiffres et de « - », "
                           "suivi de .BIL (par exemple ZOE.BIL). Renommez-le, puis importez-le "
                           "de nouveau.");
        }
        if (bytes.size() > kResultsFileLimit) return Refused(TooLarge(name));
        in.target = ResultsFileBase(pupil) + std::string(kResultsExtension);
    }
    if (import == nullptr && pupil.empty()) return Refused(UnknownKind(name));
    // Declared at this level so that it lives until the handler has returned: reading the folder's
    // file, comparing and writing must be one step for other programs that save there, or a run
    // saved in between could be lost.
    FolderLock lock;
    if (const int error = files.Lock(lock)) {
        return Refused(error == kFileLockHeld
                           ? "Le dossier de la classe est occupé par un autre enregistrement : "
                             "réessayez dans un moment."
                           : "Le dossier de la classe ne peut pas être verrouillé (erreur " +
                                 std::to_string(error) + ") : rien n'a été changé.");
    }
    // ImportResults is called apart because it needs the pupil's name as well, which the handlers
    // in the table do not take.
    return import != nullptr ? import(in) : ImportResults(in, pupil);
}

}  // namespace kamix::classview
