#include "tools/class/class_folder.h"

#include <algorithm>
#include <system_error>

#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/text.h"
#include "records/class_list.h"
#include "records/read_result.h"
#include "records/roster.h"
#include "records/settings.h"
#include "report/chart.h"
#include "tools/cli/command_line.h"

namespace fs = std::filesystem;

namespace kamix::classview {
namespace {

constexpr std::string_view kResultsExtension = ".BIL";

// A pupil's results file: a regular file (not a folder, a link or a device)
// whose name ends in .BIL in any case.
bool IsResultsFile(const FileStore& files, const std::string& name) {
    return name.size() > kResultsExtension.size() &&
           SameIgnoringCase(name.substr(name.size() - kResultsExtension.size()),
                            kResultsExtension) &&
           files.Exists(name);
}

std::string WhySkipped(int error) {
    switch (error) {
        case kFileInputPastEnd:
            return "fichier incomplet : il a moins des 510 lignes d'un fichier de résultats";
        case kFileBadData:
            return "une de ses lignes n'est pas un nombre entier";
        case kFilePermissionDenied:
            return "lecture refusée (droits du fichier)";
        default:
            return "illisible (erreur " + std::to_string(error) + ")";
    }
}

// The roster's names, or none when PRENOM.DAT cannot be read in full: the
// default roster names pupils of no class.
Roster RosterOf(const FileStore& files) {
    const ReadResult<Roster> read = ReadFile(files, "PRENOM.DAT", kSmallFileLimit, ReadRoster);
    return read.ok() ? *read : Roster{};
}

std::string Joined(const std::vector<std::string>& parts, const std::string& between) {
    std::string joined;
    for (const auto& part : parts) joined += (joined.empty() ? "" : between) + part;
    return joined;
}

void AddOnce(std::vector<std::string>& list, const std::string& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// The pupils whose results the file of `base` holds (see PupilFile::name);
// "" when it is a file of an earlier version that every pupil it had has
// replaced by a file of its own (`replacedBy` then names those files).
std::string NameOf(const FileStore& files, const Roster& roster, const std::string& base,
                   std::string& replacedBy) {
    std::vector<std::string> names, replacements;
    for (size_t k = 1; k <= 8; ++k) {
        const std::string& name = roster[k];
        if (name.empty()) continue;
        const std::string own = ResultsFileBase(name);
        if (SameIgnoringCase(own, base)) {
            AddOnce(names, name);
        } else if (const auto earlier = EarlierFileBases(name);
                   std::any_of(earlier.begin(), earlier.end(),
                               [&](const std::string& b) { return SameIgnoringCase(b, base); })) {
            if (files.Exists(own + ".BIL")) {
                AddOnce(replacements, own + ".BIL");
            } else {
                AddOnce(names, name);
            }
        }
    }
    replacedBy = names.empty() ? Joined(replacements, " et ") : "";
    if (!replacedBy.empty()) return "";
    return names.empty() ? base : Joined(names, " / ");
}

// The folder's own name, as the teacher named it.
std::string FolderName(const fs::path& dir) {
    std::error_code ec;
    fs::path path = fs::absolute(dir, ec).lexically_normal();
    if (!path.has_filename()) path = path.parent_path();
    return path.filename().string();
}

std::string PrinterDestinationOf(const FileStore& files) {
    const ReadResult<Settings> read = ReadFile(files, "INI.DAT", kSmallFileLimit, ReadSettings);
    return read.ok() ? read->PrinterDestination : "";
}

// What the folder's pupils wrote (names, file names, the class's name) goes
// to the teacher's terminal, files and spreadsheet: a control character in
// it (an escape sequence typed into a name or put in a file name) is shown
// as "?", never sent. In UTF-8 text the C1 controls (U+0080..U+009F, which
// terminals also obey) are replaced too; code page 437 has none.
std::string ShownCp437(std::string text) {
    for (char& c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) c = '?';
    }
    return text;
}

std::string ShownUtf8(const std::string& text) {
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (b == 0xC2 && next >= 0x80 && next <= 0x9F) {
            shown += '?';
            ++i;
        } else {
            shown += b < 0x20 || b == 0x7F ? '?' : text[i];
        }
    }
    return shown;
}

// The folder's texts made safe to show, in one place for every output.
void MakeShown(ClassFolder& folder) {
    folder.className = ShownUtf8(folder.className);
    for (PupilFile& p : folder.pupils) {
        p.fileName = ShownCp437(p.fileName);
        p.name = ShownCp437(p.name);
    }
    for (SkippedFile& f : folder.skipped) f.fileName = ShownCp437(f.fileName);
    for (std::string& name : folder.classList) name = ShownCp437(name);
}

}  // namespace

// The journal, read a piece at a time: a long one takes no more memory
// than a short one.
void ReadJournalFile(const FileStore& files, ClassFolder& folder,
                     const std::function<void(const JournalEntry&)>& onEntry) {
    JournalLineReader reader(
        [&](JournalEntry e) {
            if (!onEntry) return;
            e.pupil = ShownCp437(std::move(e.pupil));
            e.computer = ShownUtf8(e.computer);
            onEntry(e);
        },
        [&](const SkippedJournalLine& l) { folder.journalSkipped.push_back(l); });
    const int error =
        files.ReadInPieces(kJournalFile, [&](std::string_view piece) { reader.Feed(piece); });
    reader.Finish();
    if (error == kFileOk) {
        folder.journal = true;
    } else if (error != kFileNotFound) {
        folder.skipped.push_back({kJournalFile, WhySkipped(error)});
    }
}

ResultSums SumsOf(const ResultTable& results) {
    ResultSums sums;
    for (size_t row = 1; row < sums.size(); ++row) {
        WeightedScore runs;
        for (int c = 1; c <= 5; ++c) runs.Add(results.Scores[row][c], results.Attempts[row][c]);
        sums[row] = {runs.Mean(), runs.Count()};
    }
    return sums;
}

FolderRead ReadClassFolder(const fs::path& dir,
                           const std::function<void(const JournalEntry&)>& onEntry) {
    FolderRead read;
    const std::string shown = cli::Quoted(dir.string());
    std::error_code ec;
    if (!fs::exists(dir, ec)) {
        read.error = "le dossier " + shown + " n'existe pas.";
        return read;
    }
    if (!fs::is_directory(dir, ec)) {
        read.error = shown + " n'est pas un dossier : donnez le dossier de la classe.";
        return read;
    }
    // A store that cannot be listed shows no names; only opening the
    // folder tells the teacher why.
    if (const fs::directory_iterator listing(dir, ec); ec) {
        read.error = "le dossier " + shown + " ne peut pas être lu (" + ec.message() + ").";
        return read;
    }
    return ReadClassFolder(FileStore(dir), dir.string(), onEntry);
}

FolderRead ReadClassFolder(const FileStore& files, const std::string& label,
                           const std::function<void(const JournalEntry&)>& onEntry) {
    FolderRead read;
    const std::string shown = cli::Quoted(label);
    std::vector<std::string> names;
    for (std::string& name : files.Names()) {
        if (IsResultsFile(files, name)) names.push_back(std::move(name));
    }
    const std::optional<ClassList> classList = LoadClassList(files);
    if (names.empty() && !classList && !files.Exists(kJournalFile)) {
        read.error = "le dossier " + shown +
                     " ne contient aucun fichier de résultats d'élève (NOM.BIL) : est-ce bien "
                     "le dossier de la classe ? « kamix --dossier » donne son chemin.";
        return read;
    }
    std::sort(names.begin(), names.end());
    const Roster roster = RosterOf(files);
    ClassFolder& folder = read.folder;
    folder.dir = files.Dir();
    if (classList) folder.classList = classList->names;
    folder.className =
        classList && !classList->className.empty() ? classList->className : FolderName(label);
    folder.printerDestination = PrinterDestinationOf(files);
    for (const std::string& name : names) {
        const ReadResult<ResultTable> results =
            ReadFile(files, name, kResultsFileLimit, ReadResultsFile);
        if (!results.ok()) {
            folder.skipped.push_back({name, WhySkipped(results.error())});
            continue;
        }
        const std::string base = name.substr(0, name.size() - kResultsExtension.size());
        std::string replacedBy;
        const std::string pupil = NameOf(files, roster, base, replacedBy);
        if (!replacedBy.empty()) {
            folder.skipped.push_back({name, "ancien fichier, repris dans " + replacedBy});
            continue;
        }
        folder.pupils.push_back({name, pupil, SumsOf(*results)});
    }
    std::stable_sort(
        folder.pupils.begin(), folder.pupils.end(),
        [](const PupilFile& a, const PupilFile& b) { return FrenchLess(a.name, b.name); });
    ReadJournalFile(files, folder, onEntry);
    MakeShown(folder);
    return read;
}

}  // namespace kamix::classview
