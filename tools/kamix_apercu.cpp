// kamix-apercu: the page of one exercise as the pupil will see it, for the
// teacher who edits a chapter. The program's own loader reads the exercise
// and its own page code and activity draw it, in memory; the page is shown
// in the terminal (in colour) or written as text, with the answers the
// exercise expects below it, and the course checker's findings for it; and,
// asked for, what the read-aloud key says on the page, as a WAV file, or
// question after question, as text.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/text.h"
#include "records/exercise_file.h"
#include "records/read_result.h"
#include "records/text_bank.h"
#include "tools/check/course.h"
#include "tools/check/exercise_check.h"
#include "tools/check/faults.h"
#include "tools/cli/command_line.h"
#include "tools/cli/output_file.h"
#include "tools/data_source.h"
#include "tools/preview/exercise_preview.h"
#include "tools/preview/spoken_exercise.h"

namespace fs = std::filesystem;
using namespace kamix;

namespace {

// Only ExerciseNumber tests against this; the French help and messages write the 10 out, so they
// have to change along with it.
constexpr int kExercises = check::kExercisesPerFile;

// What the options asked for, filled in by the callbacks of ToolOf while the command line is
// parsed. The fields combine: voice adds a WAV file to whatever else is shown, voiceText replaces
// the page by its words, and text redirects whichever of the two is produced.
struct Request {
    std::optional<fs::path> text;   // --texte
    std::optional<fs::path> voice;  // --voix
    bool voiceText = false;         // --voix-texte
    std::optional<int> question;    // --question: that question's page alone
};

// The callbacks keep a reference to `r`, so the request must outlive the returned tool and stay
// where it is; main declares it first for that reason.
cli::Tool ToolOf(Request& r) {
    return {
        .name = "kamix-apercu",
        .operands = "CHAPITRE NUMERO",
        .summary =
            "Montre un exercice tel que l'élève le verra : l'exercice NUMERO (1 à 10) du\n"
            "CHAPITRE, dessiné par le programme lui-même, question après question (pour des\n"
            "cases : case après case, avec le compte à rebours), puis la page après de bonnes\n"
            "réponses et celle après une mauvaise ; puis les réponses attendues et ce que le\n"
            "vérificateur du cours trouve à redire à cet exercice.\n"
            "CHAPITRE est un fichier de chapitre : CALC01 à CALC10, MENT01 à MENT10, COMP01 ou\n"
            "COMP02, cherché dans le dossier courant (CALC03 désigne CALC03.DAT), ou un chemin\n"
            "(/usr/share/kamix/CALC03.DAT, une copie modifiée, ou une source data/CALC03.txt).\n"
            "Le fichier des textes du programme (TXT.DAT, ou TXT.txt pour une source) doit être\n"
            "à côté du chapitre.",
        .options =
            {
                {"--texte", "FICHIER",
                 "écrit l'aperçu dans un fichier texte (UTF-8, sans couleurs) au lieu du terminal",
                 [&r](const std::string& value) {
                     r.text = value;
                     return std::string();
                 }},
                {"--voix", "FICHIER",
                 "écrit dans un fichier WAV ce que la touche F2 fait lire à voix haute sur la "
                 "page : la consigne, l'énoncé, puis la question (pour des cases : la première)",
                 [&r](const std::string& value) {
                     r.voice = value;
                     return std::string();
                 }},
                {"--question", "K",
                 "montre la page de la question K seulement (pour des cases : la case K), au "
                 "lieu de tout l'exercice",
                 [&r](const std::string& value) {
                     // At most two digits reach stoi, so it can neither throw nor overflow.
                     // Anything else becomes 0 and is refused by the same test as a typed 0: "07"
                     // gives 7, while "100" and "x" both end in the message. The upper bound waits
                     // for OneQuestion, since the number of questions is known only once the
                     // exercise has been read.
                     const bool digits = !value.empty() && value.size() <= 2 &&
                                         value.find_first_not_of("0123456789") == std::string::npos;
                     r.question = digits ? std::stoi(value) : 0;
                     if (*r.question >= 1) return std::string();
                     return "le numéro de la question est un nombre à partir de 1, pas " +
                            cli::Quoted(value) + ".";
                 }},
                {"--voix-texte", "",
                 "au lieu de la page, écrit les mots que la touche F2 fait lire, question après "
                 "question (pour des cases : case après case, avec sur une page chronométrée le "
                 "temps de la case et celui de la voix) ; avec --texte, dans ce fichier",
                 [&r](const std::string&) {
                     r.voiceText = true;
                     return std::string();
                 }},
            },
        .epilogue =
            "Code de retour : 0 quand l'exercice est dessiné et que le vérificateur n'y\n"
            "trouve rien ; 1 quand le vérificateur y trouve des fautes (elles sont\n"
            "données) ou que l'exercice ne peut pas être lu ; 2 pour une erreur de la\n"
            "ligne de commande ou un fichier absent ou illisible.\n"
            "Exemple : kamix-apercu CALC03 5",
    };
}

// The chapter file a name leads to: a path, or a chapter's name looked up in
// the current folder.
struct ChapterSource {
    // The path as found on disk, with the case its folder gives it.
    fs::path path;
    check::ChapterFile chapter;
    bool source = false;  // a UTF-8 source (.txt) rather than a data file
};

// Compares stems without regard to case, so "calc03" finds the course entry whose file is
// CALC03.DAT; the entry also tells the preview which chapter it is drawing.
std::optional<check::ChapterFile> ChapterNamed(const std::string& stem) {
    for (const check::ChapterFile& f : check::CourseFiles()) {
        if (SameIgnoringCase(fs::path(f.fileName).stem().string(), stem)) return f;
    }
    return std::nullopt;
}

// Fills `found` and returns "", or returns the French reason. The stem must name a chapter of the
// course even when a path is given, so a modified copy has to keep its chapter's name. The
// extension alone decides whether the file is a UTF-8 source: "data/calc03.txt" is one,
// "CALC03.DAT" is not.
std::string FindChapter(const std::string& arg, ChapterSource& found) {
    const fs::path given(arg);
    const auto chapter = ChapterNamed(given.stem().string());
    if (!chapter) {
        return cli::Quoted(arg) +
               " n'est pas un chapitre : un fichier de chapitre s'appelle CALC01 à CALC10, MENT01 "
               "à MENT10, COMP01 ou COMP02 (avec .DAT, ou .txt pour une source).";
    }
    found.chapter = *chapter;
    found.source = SameIgnoringCase(given.extension().string(), ".txt");
    // A bare name such as "CALC03" has neither folder nor extension, so the file name comes from
    // the course list and the folder is the current one. With either of them present, the name is
    // looked up as typed, in its own folder.
    if (!given.has_extension() && !given.has_parent_path()) {
        found.path = FileStore(".").Resolve(chapter->fileName);
        if (!fs::exists(found.path)) {
            return "le fichier " + chapter->fileName +
                   " n'est pas dans le dossier courant ; donnez son chemin, par exemple "
                   "/usr/share/kamix/" +
                   chapter->fileName + ".";
        }
        return "";
    }
    // Names are matched without regard to case, as the program matches them.
    found.path = FileStore(given.has_parent_path() ? given.parent_path() : fs::path("."))
                     .Resolve(given.filename().string());
    std::error_code ec;
    if (!fs::exists(found.path, ec)) return "le fichier " + cli::Quoted(arg) + " n'existe pas.";
    // Told apart from a missing file, so that a folder bearing a chapter's name gets a message
    // that fits.
    if (!fs::is_regular_file(found.path, ec)) return cli::Quoted(arg) + " n'est pas un fichier.";
    return "";
}

// The file's bytes as the program reads them; "" or why not.
std::string ReadData(const fs::path& path, bool source, std::string& bytes) {
    // The store wants a folder and a name within it; parent_path is empty for a plain file name,
    // hence the ".".
    const FileStore dir(path.has_parent_path() ? path.parent_path() : fs::path("."));
    const FileRead read = dir.Read(path.filename().string(), kTextFileLimit);
    if (!read.ok()) {
        return "le fichier " + cli::Quoted(path.string()) + " ne peut pas être lu (" +
               (read.error == kFilePermissionDenied ? std::string("droits insuffisants")
                                                    : "erreur " + std::to_string(read.error)) +
               ").";
    }
    // A data file is already in the program's form and passes unchanged; only a source goes
    // through the conversion. `bytes` is set on success alone.
    if (!source) {
        bytes = read.bytes;
        return "";
    }
    const ConvertedSource converted = ConvertSource(read.bytes);
    if (!converted.ok()) {
        return cli::Quoted(path.string()) + ", ligne " + std::to_string(converted.badLine) +
               " : le caractère " + cli::Quoted(converted.badChar) +
               " n'existe pas dans les caractères du programme (code page 437).";
    }
    bytes = converted.bytes;
    return "";
}

// The text bank must be of the same kind as the chapter, because one flag drives both reads: a
// .txt chapter takes TXT.txt and converts it, any other takes TXT.DAT as it stands.
std::string ReadTexts(const ChapterSource& c, TextBank& texts) {
    const fs::path dir = c.path.has_parent_path() ? c.path.parent_path() : fs::path(".");
    const std::string name = c.source ? "TXT.txt" : "TXT.DAT";
    const fs::path path = FileStore(dir).Resolve(name);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        return "le fichier des textes du programme, " + name + ", manque à côté du chapitre (" +
               cli::Quoted(dir.string()) + ") : le titre et les messages de la page en viennent.";
    }
    std::string bytes;
    // The chapter's flag applies here too, so a character the code page lacks in TXT.txt is
    // reported with its line, just as for a chapter.
    if (std::string error = ReadData(path, c.source, bytes); !error.empty()) return error;
    texts = ReadTextBank(bytes);
    return "";
}

std::optional<int> ExerciseNumber(const std::string& arg) {
    // The length and digit tests come before stoi, which would throw on an empty or wordy
    // argument. "05" is accepted as 5, "005" is refused for its length, and a sign or a space
    // fails the digit test.
    if (arg.empty() || arg.size() > 2 || arg.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    const int n = std::stoi(arg);
    if (n < 1 || n > kExercises) return std::nullopt;
    return n;
}

// The checker's findings for the file as a whole and for the exercise.
std::vector<std::string> CheckerFindings(const std::string& name, const std::string& bytes,
                                         int number) {
    check::Faults faults;
    check::CheckExerciseFile(name, bytes, faults);
    std::vector<std::string> lines;
    // Must match, letter for letter, the place the checker writes in a fault: for number 5 that is
    // "exercise 5". A change of wording on either side would silently drop the exercise's
    // findings.
    const std::string here = "exercise " + std::to_string(number);
    for (const check::Fault& f : faults.list()) {
        // A fault with no place concerns the whole file and is kept whichever exercise is shown;
        // one placed at another exercise is left out.
        if (!f.where.empty() && f.where != here) continue;
        lines.push_back(f.file + (f.where.empty() ? "" : ", " + f.where) + ": " + f.reason);
    }
    return lines;
}

std::string FindingsText(const std::vector<std::string>& findings) {
    std::string text = "\nLe vérificateur du cours (kamix_check) signale :\n";
    for (const std::string& f : findings) text += "  " + f + "\n";
    return text;
}

// The output file would be the chapter itself.
bool OnTheChapter(const fs::path& output, const ChapterSource& chapter) {
    std::error_code ec;
    // Compares the files themselves rather than their spelling, so a link or a roundabout path to
    // the chapter is recognised. An output that does not exist yet sets `ec` and gives false,
    // which lets a new file through.
    return fs::equivalent(output, chapter.path, ec);
}

int Fail(const cli::Tool& tool, const std::string& error, int status) {
    cli::Complain(tool, error);
    return status;
}

// Only counts the operands; what they say is judged in main, where the chapter is looked up and
// the number read.
std::string CheckOperands(const cli::ParsedLine& line) {
    if (line.operands.empty()) return "il manque le chapitre et le numéro de l'exercice.";
    if (line.operands.size() == 1) return "il manque le numéro de l'exercice (1 à 10).";
    if (line.operands.size() > 2) return "un seul exercice à la fois.";
    return "";
}

// --voix-texte: the words F2 says, question after question, on the standard
// output or in the --texte file; then the checker's findings.
int ShowSpokenQuestions(const cli::Tool& tool, const Request& request, const ChapterSource& chapter,
                        const ExerciseRecord& record, const std::vector<std::string>& findings) {
    const std::string words = preview::SpokenQuestionsText(record);
    if (request.text) {
        // Tested before writing, because the output file is renamed over its target and would
        // replace the chapter being edited.
        if (OnTheChapter(*request.text, chapter)) {
            return Fail(tool, "le texte de la voix ne s'écrit pas sur le chapitre lui-même.",
                        cli::kExitUsage);
        }
        const std::string error = cli::WriteOutputFile(*request.text, words);
        if (!error.empty()) return Fail(tool, error, cli::kExitUsage);
        std::cout << "texte de la voix écrit : " << request.text->string() << "\n";
    } else {
        std::cout << words;
    }
    // The findings go to the standard output even when the words went to a file, so that file
    // holds the spoken words alone.
    if (!findings.empty()) std::cout << FindingsText(findings);
    return findings.empty() ? cli::kExitDone : cli::kExitWithFaults;
}

// The pages one after the other, each under its title; a single page as it
// stands.
std::string PagesText(const std::vector<preview::PlayedPage>& pages, bool coloured) {
    std::string text;
    for (const preview::PlayedPage& page : pages) {
        // A title line is added only when there are several pages, with an empty line before each
        // but the first. After OneQuestion has cut the list to one page, its rows therefore come
        // out bare.
        if (pages.size() > 1) text += (text.empty() ? "" : "\n") + ("── " + page.title + " ──\n");
        text += coloured ? preview::ColouredRows(page.screen) : preview::PlainRows(page.screen);
    }
    return text;
}

// Keeps the page of question `k` alone; "" or why it cannot.
std::string OneQuestion(std::vector<preview::PlayedPage>& pages, const ExerciseRecord& record,
                        int k) {
    // The pages after the questions: the two after the answers, for an
    // exercise that has questions to answer.
    const size_t after = pages.size() > 1 ? 2 : 0;
    // Five pages leave three questions, so K = 3 is shown and K = 4 refused; a lone page counts as
    // one question.
    const size_t questions = pages.size() - after;
    if (static_cast<size_t>(k) > questions) {
        // Chooses only the word of the message: "case" for the two fill-in types, "question" for
        // the others.
        const bool blanks = record.ExerciseType == ExerciseType::kTimedFillIn ||
                            record.ExerciseType == ExerciseType::kFillIn;
        return "l'exercice n'a que " + std::to_string(questions) +
               (blanks ? (questions == 1 ? " case" : " cases") : " question") + ", pas " +
               std::to_string(k) + ".";
    }
    // The chosen page is copied into the list before the old pages are dropped. K is at least 1,
    // as the --question callback has made sure, so the subtraction cannot wrap.
    pages = {pages[static_cast<size_t>(k) - 1]};
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    Request request;
    const cli::Tool tool = ToolOf(request);
    cli::ParsedLine line;
    // The callbacks fill `request` during this call, so it means nothing before it. A value here
    // is the exit status after the help or a bad command line; an empty result lets the preview go
    // on.
    if (const auto done = cli::Start(tool, argc, argv, line, CheckOperands)) return *done;
    ChapterSource chapter;
    std::string error;
    if (error = FindChapter(line.operands[0], chapter); !error.empty()) {
        return Fail(tool, error, cli::kExitUsage);
    }
    const std::optional<int> number = ExerciseNumber(line.operands[1]);
    if (!number) {
        return Fail(tool,
                    "le numéro de l'exercice est un nombre de 1 à 10, pas " +
                        cli::Quoted(line.operands[1]) + ".",
                    cli::kExitUsage);
    }
    std::string bytes;
    TextBank texts;
    // An unusable input ends with the usage status, before anything is drawn or written.
    if (error = ReadData(chapter.path, chapter.source, bytes); !error.empty()) {
        return Fail(tool, error, cli::kExitUsage);
    }
    if (error = ReadTexts(chapter, texts); !error.empty())
        return Fail(tool, error, cli::kExitUsage);

    const std::string fileName = chapter.path.filename().string();
    // The checker runs before the record is read, so that its findings can accompany the message
    // when the exercise turns out to be unreadable.
    const std::vector<std::string> findings = CheckerFindings(fileName, bytes, *number);
    const ReadResult<ExerciseRecord> record = ReadExerciseRecord(bytes, *number, ExerciseRecord{});
    if (!record.ok()) {
        std::cerr << tool.name << " : l'exercice " << *number << " ne peut pas être lu dans "
                  << cli::Quoted(chapter.path.string()) << "." << FindingsText(findings);
        // Status 1 rather than 2: the command line and the files were usable, and the fault lies
        // in the exercise.
        return cli::kExitWithFaults;
    }
    std::vector<preview::PlayedPage> pages =
        preview::PlayExercise(texts, chapter.chapter, *number, *record);
    // Done before any output, so a K out of range writes nothing. It is tested even with
    // --voix-texte, although the words then cover every question.
    if (request.question) {
        if (error = OneQuestion(pages, *record, *request.question); !error.empty()) {
            return Fail(tool, error, cli::kExitUsage);
        }
    }
    // The answers and findings are gathered once, as the same text follows the page in the
    // terminal and in the --texte file.
    std::string below = "\n";
    for (const std::string& answer : preview::ExpectedAnswers(*record)) below += answer + "\n";
    if (!findings.empty()) below += FindingsText(findings);

    // Holds the line about the WAV file until its place in the output: after the page, or before
    // the words of --voix-texte.
    std::string said;
    if (request.voice) {
        if (OnTheChapter(*request.voice, chapter)) {
            return Fail(tool, "la voix ne s'écrit pas sur le chapitre lui-même.", cli::kExitUsage);
        }
        // The voice is made from the whole record, so --question does not change what the WAV file
        // says.
        const preview::SpokenExercise spoken =
            preview::WriteSpokenExercise(*record, *request.voice);
        if (!spoken.ok) return Fail(tool, spoken.error, cli::kExitUsage);
        said = "voix écrite : " + request.voice->string() + " (" +
               preview::SecondsText(spoken.seconds) + ")\n";
    }
    // Comes before the --texte branch because that option then names the file for the words, and
    // the page is not written at all.
    if (request.voiceText) {
        std::cout << said;
        return ShowSpokenQuestions(tool, request, chapter, *record, findings);
    }
    if (request.text) {
        if (OnTheChapter(*request.text, chapter)) {
            return Fail(tool, "l'aperçu ne s'écrit pas sur le chapitre lui-même.", cli::kExitUsage);
        }
        error = cli::WriteOutputFile(*request.text, PagesText(pages, false) + below);
        if (!error.empty()) return Fail(tool, error, cli::kExitUsage);
        std::cout << "aperçu écrit : " << request.text->string() << "\n";
    } else {
        // Colours are used only when the standard output is a terminal; sent to a pipe or a file,
        // the page comes out as plain rows.
        const bool terminal = ::isatty(STDOUT_FILENO) == 1;
        std::cout << PagesText(pages, terminal) << below;
    }
    std::cout << said;
    // Findings give status 1 even though the page was drawn or written, so a script can tell a
    // faulty exercise from a good one.
    return findings.empty() ? cli::kExitDone : cli::kExitWithFaults;
}
