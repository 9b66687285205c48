// kamix-classe: the whole class at a glance, for the teacher. Reads every
// pupil's results file of a class folder (never writing there) and shows,
// per pupil and per chapter, the average of the kept runs and the exercises
// done, the pupil's weakest chapters marked, and the class's figures per
// chapter: on the terminal, on the printer, as text, CSV or HTML.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "platform/cp437.h"
#include "platform/devices.h"
#include "platform/files.h"
#include "platform/text.h"
#include "records/class_list.h"
#include "tools/class/class_folder.h"
#include "tools/class/class_import.h"
#include "tools/class/class_report.h"
#include "tools/cli/command_line.h"
#include "tools/cli/output_file.h"

namespace fs = std::filesystem;
using namespace kamix;
using namespace kamix::classview;

namespace {

struct Request {
    std::optional<fs::path> csv, html, text;
    bool print = false;                  // to the destination of the folder's INI.DAT
    std::optional<std::string> printer;  // UTF-8: a queue, or a NAME.TXT of the current folder
    std::optional<long> since, day;      // --depuis, --au: days (class_weeks.h)
    bool classList = false;              // --liste: the folder's CLASSE.TXT written
    std::vector<fs::path> imports;       // --importer: files put into the folder first
    bool replace = false;                // --remplacer
    bool AnyOutput() const { return csv || html || text || print || printer || classList; }
};

// An option's day, AAAA-MM-JJ.
std::function<std::string(const std::string&)> DayInto(std::optional<long>& into) {
    return [&into](const std::string& value) -> std::string {
        into = ParseIsoDay(value);
        if (into) return "";
        return "la date " + cli::Quoted(value) +
               " n'est pas un jour de la forme AAAA-MM-JJ (par exemple 2026-12-14).";
    };
}

cli::Tool ToolOf(Request& r) {
    auto path = [](std::optional<fs::path>& into) {
        return [&into](const std::string& value) {
            into = value;
            return std::string();
        };
    };
    return {
        .name = "kamix-classe",
        .operands = "DOSSIER",
        .summary =
            "Le bilan de toute la classe : lit les fichiers de résultats des élèves (NOM.BIL) du\n"
            "dossier de la classe et donne, pour chaque élève et chaque chapitre, la moyenne sur\n"
            "10 de ses cinq dernières séances et le nombre d'exercices faits, ses chapitres les\n"
            "plus faibles marqués d'une *, et pour chaque chapitre la moyenne de la classe et le\n"
            "nombre d'élèves qui l'ont travaillé. Du journal de la classe (JOURNAL.CSV), il tire\n"
            "les exercices faits chaque semaine par chaque élève, son dernier jour de travail,\n"
            "et pour chaque chapitre les progrès de la classe semaine après semaine. Les élèves\n"
            "de la liste de la classe (CLASSE.TXT) y sont tous, même sans résultats. Le dossier\n"
            "n'est modifié que par --liste et --importer : un fichier endommagé ou une\n"
            "ligne abîmée du journal est nommé et laissé de côté.\n"
            "Sans option, le bilan s'affiche dans le terminal.",
        .options =
            {
                {"--csv", "FICHIER", "écrit le bilan pour un tableur (UTF-8, séparateur « ; »)",
                 path(r.csv)},
                {"--html", "FICHIER",
                 "écrit le bilan en page HTML avec des barres, à ouvrir et imprimer avec un "
                 "navigateur (A4 paysage)",
                 path(r.html)},
                {"--texte", "FICHIER", "écrit la page à imprimer dans un fichier texte (UTF-8)",
                 path(r.text)},
                {"--imprimer", "",
                 "imprime la page là où KAMIX imprime (la sixième valeur du fichier INI.DAT de la "
                 "classe ; sans elle, l'imprimante par défaut)",
                 [&r](const std::string&) {
                     r.print = true;
                     return std::string();
                 }},
                {"--depuis", "AAAA-MM-JJ",
                 "les semaines et les jours de travail comptés à partir de ce jour (sans elle : "
                 "les quatre dernières semaines)",
                 DayInto(r.since)},
                {"--au", "AAAA-MM-JJ",
                 "le bilan tel qu'il était à la fin de ce jour, pour le journal (sans elle : "
                 "aujourd'hui)",
                 DayInto(r.day)},
                {"--liste", "",
                 "écrit la liste de la classe, CLASSE.TXT, dans le dossier de la classe : les "
                 "prénoms qu'elle avait déjà et ceux des élèves qui ont des résultats, un par "
                 "ligne ; le choix de l'élève montre alors toute la classe",
                 [&r](const std::string&) {
                     r.classList = true;
                     return std::string();
                 }},
                {"--importer", "FICHIER",
                 "range FICHIER, venu d'un autre appareil (une tablette, la page de l'enseignant "
                 "d'un navigateur), dans le dossier de la classe comme KAMIX range les siens : "
                 "les séances d'un NOM.BIL, les prénoms de PRENOM.DAT ou de CLASSE.TXT et les "
                 "lignes de JOURNAL.CSV qui y manquent sont ajoutés ; un chapitre, TXT.DAT ou "
                 "INI.DAT est d'abord contrôlé, et ne remplace un fichier différent qu'avec "
                 "--remplacer ; tout autre fichier est refusé. Se répète pour plusieurs "
                 "fichiers ; sans autre option, le bilan n'est pas affiché",
                 [&r](const std::string& value) {
                     r.imports.emplace_back(value);
                     return std::string();
                 }},
                {"--remplacer", "",
                 "avec --importer : un chapitre, TXT.DAT ou INI.DAT différent de celui du "
                 "dossier le remplace, l'ancien gardé sous le nom NOM.ANCIEN (ou NOM.ANCIEN2 …)",
                 [&r](const std::string&) {
                     r.replace = true;
                     return std::string();
                 }},
                {"--imprimante", "NOM",
                 "quand NOM se termine par .TXT (ou .txt), ajoute la page au fichier NOM du "
                 "dossier courant, de ce nom exactement (un fichier dont le nom ne diffère que "
                 "par les majuscules n'est pas touché) ; sinon imprime sur la file d'impression "
                 "NOM (« lpstat -p » les donne)",
                 [&r](const std::string& value) {
                     r.printer = value;
                     return std::string();
                 }},
            },
        .epilogue =
            "Code de retour : 0 quand tout est fait ; 1 quand un fichier de résultats ou une\n"
            "ligne du journal a été laissé de côté, qu'une sortie n'a pas pu être faite ou\n"
            "qu'un fichier à importer n'a pas été pris ; 2 pour une erreur de la ligne de\n"
            "commande ou un dossier inutilisable (rien n'est fait).\n"
            "Exemples : kamix-classe --html bilan.html \"$(kamix --dossier)\"\n"
            "           kamix-classe --importer ZOE.BIL --importer CLASSE.TXT \"$(kamix "
            "--dossier)\"",
    };
}

// The page as UTF-8 text, to `out` line by line as it is made.
void WritePageText(const ClassReport& report, const ByteSink& out) {
    WriteClassPage(report, [&](const std::string& line) { out(Utf8FromCp437(line) + "\n"); });
}

// The page through the program's printer, line by line as it is made. ""
// when printed; otherwise why not.
std::string Print(const ClassReport& report, const FileStore& files, const std::string& destination,
                  PrintFileName names) {
    const std::unique_ptr<Printer> printer = OpenPrinter(files, names);
    const std::string shown =
        destination.empty() ? "l'imprimante par défaut" : cli::Quoted(Utf8FromCp437(destination));
    if (!printer->SetDestination(destination)) {
        return "la destination " + shown +
               " est refusée : un fichier s'écrit NOM.TXT, sans dossier (ni « / » ni « \\ ») et "
               "sans point au début ; une file d'impression ne commence pas par « - ».";
    }
    bool ready = true;
    WriteClassPage(report,
                   [&](const std::string& line) { ready = ready && printer->PrintLine(line); });
    if (!ready) {
        return shown +
               " n'est pas prête : la file d'impression n'existe pas, est arrêtée ou "
               "refuse les travaux (voir « lpstat -p »), ou le fichier ne peut pas "
               "être écrit.";
    }
    printer->EndJob();
    return "";
}

// A file of the class folder is never written by the tool.
bool InFolder(const fs::path& file, const fs::path& folder) {
    std::error_code ec;
    const fs::path parent = fs::absolute(file, ec).parent_path();
    return fs::equivalent(parent, folder, ec);
}

std::string InFolderError(const fs::path& path) {
    return "le bilan ne s'écrit pas dans le dossier de la classe (" + cli::Quoted(path.string()) +
           ") : choisissez un autre dossier.";
}

// The class list as --liste writes it: the names it had, and those of the
// pupils with results (each name of a file that several names share).
ClassList CompletedClassList(const ClassFolder& folder) {
    ClassList list{folder.className, folder.classList};
    std::set<std::string> keys;
    for (const std::string& name : list.names) keys.insert(PupilKey(name));
    auto add = [&](const std::string& name) {
        if (keys.insert(PupilKey(name)).second) list.names.push_back(name);
    };
    for (const PupilFile& p : folder.pupils) {
        for (size_t at = 0, next = 0; at <= p.name.size(); at = next + 3) {
            next = p.name.find(" / ", at);
            if (next == std::string::npos) next = p.name.size();
            add(p.name.substr(at, next - at));
        }
    }
    SortFrench(list.names);
    return list;
}

// The largest file --importer reads: far above any of the class's files.
constexpr uintmax_t kLargestImport = 32 << 20;

// The bytes of a file the teacher names, or why it cannot be imported.
std::string ReadImported(const fs::path& path, std::string& why) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        why = "n'est pas un fichier (ou n'existe pas).";
    } else if (fs::file_size(path, ec) > kLargestImport) {
        why = "est bien trop gros pour être un fichier de KAMIX.";
    } else if (std::ifstream in(path, std::ios::binary); in) {
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    } else {
        why = "ne peut pas être lu.";
    }
    return "";
}

// Puts the files into the folder, one line each on the standard output
// (the checker's findings under it). False when one was not put in.
bool ImportFiles(const Request& request, const fs::path& dir) {
    static constexpr const char* kWords[] = {"ajouté",      "fusionné", "déjà là",
                                             "à confirmer", "remplacé", "refusé"};
    const FileStore files(dir);
    bool all = true;
    for (const fs::path& path : request.imports) {
        std::string why;
        const std::string bytes = ReadImported(path, why);
        ImportReport report;
        if (why.empty()) {
            report = ImportFile(files, path.filename().string(), bytes,
                                request.replace ? Replacing::kAgreed : Replacing::kAsk);
        } else {
            report.message = cli::Quoted(path.string()) + " " + why;
        }
        std::cout << kWords[static_cast<int>(report.outcome)] << " — " << report.message;
        if (report.outcome == ImportOutcome::kAsk) std::cout << " (--remplacer le remplace.)";
        std::cout << "\n";
        for (const std::string& finding : report.findings) std::cout << "  " << finding << "\n";
        all = all && report.outcome != ImportOutcome::kAsk &&
              report.outcome != ImportOutcome::kRefused;
    }
    return all;
}

class Outputs {
public:
    Outputs(const Request& r, const ClassFolder& folder, const ClassReport& report)
        : request_(r), folder_(folder), report_(report) {}

    // False when an output could not be made (said on stderr). Each is
    // written as it is made, so that a folder of a whole district's pupils
    // needs no more memory than a class's.
    bool Make() {
        if (!request_.AnyOutput()) {
            WritePageText(report_, [](std::string_view bytes) { std::cout << bytes; });
            return true;
        }
        if (request_.text) File(*request_.text, WritePageText, "page à imprimer");
        if (request_.csv) File(*request_.csv, WriteClassCsv, "tableau pour tableur");
        if (request_.html) File(*request_.html, WriteClassHtml, "page HTML");
        if (request_.print) {
            Printed(Print(report_, FileStore(folder_.dir), folder_.printerDestination,
                          PrintFileName::kAnyCase));
        }
        if (request_.printer) PrintedTo(*request_.printer);
        if (request_.classList) WriteClassList();
        return ok_;
    }

private:
    void WriteClassList() {
        const ClassList list = CompletedClassList(folder_);
        const FileStore files(folder_.dir);
        if (const int error = files.WriteAtomic(kClassListFile, ClassListText(list))) {
            return Fail("la liste de la classe ne peut pas être écrite dans le dossier (erreur " +
                        std::to_string(error) + ").");
        }
        std::cout << "liste de la classe : " << files.Resolve(kClassListFile).string() << " ("
                  << list.names.size() << " prénoms)\n";
    }
    void File(const fs::path& path, void (*write)(const ClassReport&, const ByteSink&),
              const char* what) {
        std::string error;
        if (InFolder(path, folder_.dir)) {
            error = InFolderError(path);
        } else {
            cli::OutputFile file(path);
            write(report_, [&](std::string_view bytes) { file.Write(bytes); });
            error = file.Finish();
        }
        if (!error.empty()) return Fail(error);
        std::cout << what << " : " << path.string() << "\n";
    }
    // A queue, or a NAME.TXT of the current folder named exactly so (a
    // teacher's file of another case is left alone), unless that is the
    // class folder.
    void PrintedTo(const std::string& name) {
        if (SameIgnoringCase(fs::path(name).extension().string(), ".TXT") &&
            InFolder(name, folder_.dir)) {
            return Fail(InFolderError(name));
        }
        Printed(Print(report_, FileStore("."), Cp437(name), PrintFileName::kAsWritten));
    }
    void Printed(const std::string& error) {
        if (!error.empty()) return Fail(error);
        std::cout << "page envoyée à l'impression\n";
    }
    void Fail(const std::string& error) {
        std::cerr << "kamix-classe : " << error << "\n";
        ok_ = false;
    }

    const Request& request_;
    const ClassFolder& folder_;
    const ClassReport& report_;
    bool ok_ = true;
};

}  // namespace

int main(int argc, char** argv) {
    Request request;
    const cli::Tool tool = ToolOf(request);
    cli::ParsedLine line;
    const auto check = [&request](const cli::ParsedLine& l) -> std::string {
        if (l.operands.empty()) return "il manque le dossier de la classe.";
        if (l.operands.size() > 1) return "un seul dossier à la fois.";
        if (request.print && request.printer) {
            return "--imprimer et --imprimante ne vont pas ensemble : choisissez l'un des deux.";
        }
        if (request.replace && request.imports.empty()) return "--remplacer va avec --importer.";
        return "";
    };
    if (const auto done = cli::Start(tool, argc, argv, line, check)) return *done;
    bool imported = true;
    if (!request.imports.empty()) {
        std::error_code ec;
        if (!fs::is_directory(line.operands[0], ec)) {
            cli::Complain(tool, cli::Quoted(line.operands[0]) + " n'est pas un dossier.");
            return cli::kExitUsage;
        }
        imported = ImportFiles(request, line.operands[0]);
        if (!request.AnyOutput()) return imported ? cli::kExitDone : cli::kExitWithFaults;
    }
    ClassRead read =
        ReadClassReport(line.operands[0], request.day.value_or(Today()), request.since);
    if (!read.error.empty()) {
        cli::Complain(tool, read.error);
        return cli::kExitUsage;
    }
    ClassFolder& folder = read.folder;
    for (const SkippedFile& f : folder.skipped) {
        cli::Complain(tool, Utf8FromCp437(f.fileName) + " n'est pas compté : " + f.reason + ".");
    }
    for (const SkippedJournalLine& l : folder.journalSkipped) {
        cli::Complain(tool, JournalLineWords(l) + " (ligne non comptée).");
    }
    // The figures hold what the outputs need: the sums they came from go
    // before the outputs are made (but for --liste, which names the pupils).
    if (!request.classList) std::vector<PupilFile>().swap(folder.pupils);
    const bool made = Outputs(request, folder, read.report).Make();
    const bool allCounted = folder.skipped.empty() && folder.journalSkipped.empty();
    return made && allCounted && imported ? cli::kExitDone : cli::kExitWithFaults;
}
