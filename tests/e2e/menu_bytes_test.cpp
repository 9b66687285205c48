// The real KAMIX1 in a pseudo-terminal, on the shipped data, at its main
// menu: the libraries it has mapped are the terminal's and the C/C++
// run-times' only (no sound, no print system), and each move of the
// highlight sends at most 1.2 times the floor for the cells that change,
// the same bytes with the mouse on as with it off (the pointer stays where
// the mouse is).
//
//   e2e_menu_bytes KAMIX1 DATCONV DATA_SOURCE_DIR
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "bench/process_stats.h"
#include "bench/pty_program.h"
#include "bench/terminal_model.h"

namespace {

namespace fs = std::filesystem;
using namespace kamix::bench;

constexpr int kQuietMs = 400;
constexpr int kMoves = 6;

int failures = 0;

void Check(bool ok, const std::string& what) {
    if (!ok) {
        std::fprintf(stderr, "FAIL: %s\n", what.c_str());
        ++failures;
    }
}

bool Shows(const TerminalModel& model, const std::string& text) {
    for (int row = 1; row <= 25; ++row)
        if (model.RowText(row).find(text) != std::string::npos) return true;
    return false;
}

// Reads the program's output into `model` until a row shows `text`, for at
// most 10 seconds.
bool ReadUntilShown(PtyProgram& program, TerminalModel& model, const std::string& text) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!Shows(model, text) && Clock::now() < deadline)
        model.Feed(program.ReadUntilQuiet(Clock::now(), 50).bytes);
    return Shows(model, text);
}

// Bytes of each move, Down and Up in turn.
std::vector<size_t> MovesAtTheMainMenu(const fs::path& dir, bool checkLibraries) {
    PtyProgram program({"./KAMIX1"}, dir);
    TerminalModel model(25, 80);
    // Each screen is waited for by its text: on a loaded machine the
    // program can pause longer than kQuietMs before its screen is whole, and
    // a key typed before the screen stands is not the screen's.
    model.Feed(program.Start(kQuietMs).bytes);
    Check(ReadUntilShown(program, model, "avec moi"), "the question of a new pupil shows");
    model.Feed(program.Send("\r", kQuietMs).bytes);  // a new name
    Check(ReadUntilShown(program, model, "cris ton"), "the name prompt shows");
    model.Feed(program.Send("ANNE\r", kQuietMs).bytes);
    Check(ReadUntilShown(program, model, "MENU"), "the main menu shows");
    model.Feed(program.ReadUntilQuiet(Clock::now(), kQuietMs).bytes);  // the menu drawn whole

    if (checkLibraries) {
        const std::set<std::string> allowed = {"libc",        "libm",     "libstdc++", "libgcc_s",
                                               "libncursesw", "libtinfo", "libasan",   "libubsan"};
        for (const std::string& library : MappedLibraries(program.Pid())) {
            Check(allowed.count(library.substr(0, library.find(".so"))) > 0,
                  "no library but the terminal's at the main menu: " + library);
        }
    }

    std::vector<size_t> sizes;
    for (int i = 0; i < kMoves; ++i) {
        const auto before = model.Cells();
        const Burst move = program.Send(i % 2 == 0 ? "\x1BOB" : "\x1BOA", kQuietMs);
        model.Feed(move.bytes);
        const size_t floor = FloorBytes(before, model.Cells(), 80);
        Check(floor > 0, "the highlight moves");
        Check(move.bytes.size() * 5 <= floor * 6, "move " + std::to_string(i) + ": " +
                                                      std::to_string(move.bytes.size()) +
                                                      " bytes, floor " + std::to_string(floor));
        std::printf("move %d: %zu bytes, floor %zu\n", i, move.bytes.size(), floor);
        sizes.push_back(move.bytes.size());
    }
    return sizes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: e2e_menu_bytes KAMIX1 DATCONV DATA_SOURCE_DIR\n");
        return 2;
    }
    const fs::path dir =
        fs::temp_directory_path() / ("kamix-e2e-bytes-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string convert =
        std::string("\"") + argv[2] + "\" \"" + argv[3] + "\" \"" + dir.string() + "\" > /dev/null";
    if (std::system(convert.c_str()) != 0) {
        std::fprintf(stderr, "FAIL: datconv\n");
        return 1;
    }
    fs::copy_file(argv[1], dir / "KAMIX1");

    // The settings KAMIX1 writes for itself: mouse and music on.
    const std::vector<size_t> mouseOn = MovesAtTheMainMenu(dir, true);
    std::ofstream(dir / "INI.DAT", std::ios::binary) << "COULEUR\r\n240\r\n3\r\nMUSIQUE\r\nNON\r\n";
    const std::vector<size_t> mouseOff = MovesAtTheMainMenu(dir, false);
    Check(mouseOn == mouseOff, "the same bytes with the mouse on and off");
    fs::remove_all(dir);
    if (failures > 0) return 1;
    std::printf("ok\n");
    return 0;
}
