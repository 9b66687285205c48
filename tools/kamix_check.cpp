// kamix_check: checks the shipped course before it reaches a classroom. It
// reads the data files as the program reads them (code page 437, CR LF,
// as tools/datconv makes them) with the program's own loaders, and reports
// every exercise that a pupil could not answer, every text that would not
// fit its place on the screen, every tune that would not play.
//
//   kamix_check [--summary] DIR       the whole course in DIR: TXT.DAT and
//                                     the 22 exercise files
//   kamix_check [--summary] FILE...   only these files (TXT.DAT, CALC01.DAT, ...)
//
// Exit status: 0 when nothing is wrong, 1 when faults were found, 2 when
// the command line or a file could not be used. --summary also lists each
// chapter's exercises with their types, and the tunes with their lengths.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/text.h"
#include "records/read_result.h"
#include "tools/check/course.h"
#include "tools/check/exercise_check.h"
#include "tools/check/faults.h"
#include "tools/check/text_check.h"

namespace fs = std::filesystem;
using namespace kamix;
using namespace kamix::check;

namespace {

constexpr std::array<int, 5> kTypes = {1, 2, 3, 7, 8};

struct Checked {
    std::string file;
    std::string chapterTitle;  // code page 437; empty outside a course check
    std::vector<ExerciseSummary> exercises;
};

struct Run {
    Faults faults;
    std::vector<Checked> files;
    std::vector<TuneLength> tunes;

    void File(const FileStore& store, const std::string& name, const std::string& title) {
        const FileRead read = store.Read(name, kTextFileLimit);
        if (!read.ok()) {
            faults.Add(name, "",
                       read.error == kFileNotFound
                           ? "is missing"
                           : "cannot be read (error " + std::to_string(read.error) + ")");
            return;
        }
        if (AsciiUpper(name) == "TXT.DAT") {
            tunes = CheckTextFile(name, read.bytes, faults);
        } else {
            files.push_back({name, title, CheckExerciseFile(name, read.bytes, faults)});
        }
    }
};

std::string TypeWords(const ExerciseSummary& e) {
    switch (e.type) {
        case 1:
            return "numbered choice";
        case 2:
            return "lettered choice";
        case 3:
            return "calculator";
        case 7:
            return std::to_string(e.answers) + " blank(s), " + std::to_string(e.timeLimit) +
                   " s each";
        case 8:
            return std::to_string(e.answers) + " blank(s)";
        default:
            return "type " + std::to_string(e.type);
    }
}

void PrintSummary(const Run& run) {
    std::map<int, int> total;
    for (const auto& f : run.files) {
        std::map<int, int> count;
        for (const auto& e : f.exercises) ++count[e.type], ++total[e.type];
        // Padded in code page 437, one byte a character, so accents keep the columns.
        std::string title = f.chapterTitle;
        title.resize(std::max<size_t>(title.size(), 32), ' ');
        std::printf("%-10s %s", f.file.c_str(), Utf8FromCp437(title).c_str());
        for (int t : kTypes) std::printf("  type %d: %2d", t, count[t]);
        std::printf("\n");
        for (const auto& e : f.exercises) {
            std::printf("    %2d  type %d  %-24s %s\n", e.number, e.type, TypeWords(e).c_str(),
                        Utf8FromCp437(e.firstLine).c_str());
        }
    }
    if (!run.files.empty()) {
        std::printf("%-43s", "all chapters");
        for (int t : kTypes) std::printf("  type %d: %2d", t, total[t]);
        std::printf("\n");
    }
    for (const auto& t : run.tunes) {
        std::printf("tune of line %d (%s): %.2f s, %d notes\n", t.line,
                    t.line < 40 ? "after a wrong answer" : "after a right answer", t.seconds,
                    t.notes);
    }
}

}  // namespace

int main(int argc, char** argv) {
    bool summary = false;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--summary") {
            summary = true;
        } else if (arg.starts_with("-")) {
            std::cerr << "usage: kamix_check [--summary] DIR | FILE...\n";
            return 2;
        } else {
            args.push_back(arg);
        }
    }
    if (args.empty()) {
        std::cerr << "usage: kamix_check [--summary] DIR | FILE...\n";
        return 2;
    }
    Run run;
    if (args.size() == 1 && fs::is_directory(args[0])) {
        const FileStore store(args[0]);
        run.File(store, "TXT.DAT", "");
        for (const auto& chapter : CourseFiles()) {
            run.File(store, chapter.fileName, chapter.chapterTitle);
        }
    } else {
        for (const auto& arg : args) {
            const fs::path path(arg);
            if (!fs::is_regular_file(path)) {
                std::cerr << arg << ": no such file\n";
                return 2;
            }
            const FileStore store(path.has_parent_path() ? path.parent_path() : fs::path("."));
            run.File(store, path.filename().string(), "");
        }
    }
    if (summary) PrintSummary(run);
    run.faults.Print(std::cout);
    if (!run.faults.empty()) {
        std::cout << run.faults.size() << " fault(s) found.\n";
        return 1;
    }
    return 0;
}
