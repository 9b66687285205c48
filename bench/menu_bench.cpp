// menu_bench: what KAMIX1 costs from its start to its main menu and for one
// move of the menu's highlight, beside Debian's `dialog --menu` and
// `whiptail --menu` doing the same in the same run.
//
// Each program runs in a pseudo-terminal of 80 x 25 (TERM=xterm-256color).
// KAMIX1 runs on the shipped data with the settings file it writes itself
// (colours, music and mouse on) and reaches its main menu through the pupil
// chooser (a new name). Measured:
//   - over 30 starts (medians): the time from the start to the first
//     complete frame (the output settles), its bytes, and the processor time
//     used until then;
//   - at the menu: the shared libraries mapped, the peak resident set
//     (VmHWM), the bytes of one move of the highlight (Down and Up in turn)
//     with KAMIX1's mouse on and off, against the floor for the cells that
//     change, the time from the key to the first byte of the answer, and the
//     wake-ups a second over 10 s of waiting.
// It prints one table with the goals and whether each is met.
//
//   menu_bench KAMIX1_PATH DATA_DIR [STARTS]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bench/process_stats.h"
#include "bench/pty_program.h"
#include "bench/terminal_model.h"

namespace kamix::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kRows = 25, kCols = 80;
constexpr int kStartQuietMs = 250;
constexpr int kMoveQuietMs = 150;
constexpr int kMoves = 20;
constexpr int kIdleSeconds = 10;

// The libraries a terminal program in C++ needs, by name without ".so" and
// the version: the C and C++ run-times and the terminal's (ncursesw and its
// terminfo library).
const std::set<std::string> kTerminalLibraries = {
    "libc", "libm", "libstdc++", "libgcc_s", "libncursesw", "libtinfo",
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty()      ? 0
           : v.size() % 2 ? v[v.size() / 2]
                          : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

struct Program {
    std::string name;
    std::vector<std::string> argv;
    fs::path dir;
    // From the first frame to the menu.
    std::function<void(PtyProgram&, TerminalModel&)> toMenu;
};

struct StartFigures {
    double ms = 0, cpuMs = 0, bytes = 0;
};

StartFigures MeasureStarts(const Program& program, int starts) {
    std::vector<double> ms, cpu, bytes;
    for (int i = 0; i < starts; ++i) {
        PtyProgram p(program.argv, program.dir, kRows, kCols);
        double cpuMs = 0;
        const Burst first = p.Start(kStartQuietMs, [&] { cpuMs = CpuMilliseconds(p.Pid()); });
        ms.push_back(first.lastMs);
        cpu.push_back(cpuMs);
        bytes.push_back(static_cast<double>(first.bytes.size()));
    }
    return {Median(ms), Median(cpu), Median(bytes)};
}

struct MenuFigures {
    std::vector<std::string> libraries;
    long peakKb = 0;
    double moveBytes = 0, floorBytes = 0, changedCells = 0;
    double keyFirstMs = 0, keyLastMs = 0;
    double wakeupsPerSecond = 0;
};

MenuFigures MeasureMenu(const Program& program, bool idle) {
    PtyProgram p(program.argv, program.dir, kRows, kCols);
    TerminalModel model(kRows, kCols);
    model.Feed(p.Start(kStartQuietMs).bytes);
    program.toMenu(p, model);
    MenuFigures f;
    f.libraries = MappedLibraries(p.Pid());
    f.peakKb = PeakResidentKb(p.Pid());
    std::vector<double> bytes, floors, cells, first, last;
    for (int i = 0; i < kMoves; ++i) {
        // Down and Up in turn, so that no program meets the end of its list;
        // as a terminal in application-cursor mode sends them (dialog
        // switches that mode on; KAMIX1 reads both forms).
        const auto before = model.Cells();
        const Burst b = p.Send(i % 2 == 0 ? "\x1BOB" : "\x1BOA", kMoveQuietMs);
        model.Feed(b.bytes);
        bytes.push_back(static_cast<double>(b.bytes.size()));
        floors.push_back(static_cast<double>(FloorBytes(before, model.Cells(), kCols)));
        cells.push_back(static_cast<double>(ChangedCells(before, model.Cells())));
        first.push_back(b.firstMs);
        last.push_back(b.lastMs);
    }
    f.moveBytes = Median(bytes);
    f.floorBytes = Median(floors);
    f.changedCells = Median(cells);
    f.keyFirstMs = Median(first);
    f.keyLastMs = Median(last);
    if (idle) {
        const uint64_t before = ContextSwitches(p.Pid());
        std::this_thread::sleep_for(std::chrono::seconds(kIdleSeconds));
        f.wakeupsPerSecond = static_cast<double>(ContextSwitches(p.Pid()) - before) / kIdleSeconds;
    }
    return f;
}

std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

struct Row {
    std::string what, kamix, dialog, whiptail, goal;
    std::optional<bool> met;
};

void PrintTable(const std::vector<Row>& rows) {
    std::printf("| | KAMIX1 | dialog | whiptail | goal | |\n|---|---|---|---|---|---|\n");
    int met = 0, goals = 0;
    for (const Row& r : rows) {
        const char* verdict = !r.met ? "" : *r.met ? "met" : "NOT met";
        std::printf("| %s | %s | %s | %s | %s | %s |\n", r.what.c_str(), r.kamix.c_str(),
                    r.dialog.c_str(), r.whiptail.c_str(), r.goal.c_str(), verdict);
        if (r.met) {
            ++goals;
            met += *r.met;
        }
    }
    std::printf("\ngoals met: %d of %d\n", met, goals);
}

std::string Join(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& n : names) text += (text.empty() ? "" : " ") + n;
    return text;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace
}  // namespace kamix::bench

int main(int argc, char** argv) {
    using namespace kamix::bench;
    if (argc < 3) {
        std::fprintf(stderr, "usage: menu_bench KAMIX1_PATH DATA_DIR [STARTS]\n");
        return 2;
    }
    const int starts = argc > 3 ? std::atoi(argv[3]) : 30;
    const fs::path work = fs::temp_directory_path() / ("kamix-bench-" + std::to_string(getpid()));
    const fs::path mouseOn = work / "mouse-on", mouseOff = work / "mouse-off";
    for (const fs::path& dir : {mouseOn, mouseOff}) {
        fs::create_directories(dir);
        fs::copy(argv[2], dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::remove(dir / "INI.DAT");
        fs::copy_file(argv[1], dir / "KAMIX1", fs::copy_options::overwrite_existing);
    }
    // The settings file as KAMIX1 writes it when there is none; then the
    // same with the mouse off (its fifth value).
    {
        PtyProgram first({"./KAMIX1"}, mouseOn);
        first.Start(kStartQuietMs);
    }
    std::string settings = ReadFile(mouseOn / "INI.DAT");
    if (settings.empty()) {
        std::fprintf(stderr, "menu_bench: KAMIX1 wrote no INI.DAT\n");
        return 2;
    }
    const size_t mouse = settings.find("SOURIS");
    if (mouse != std::string::npos) settings.replace(mouse, 6, "NON");
    WriteFile(mouseOff / "INI.DAT", settings);

    auto throughChooser = [](PtyProgram& p, TerminalModel& model) {
        model.Feed(p.Send("\r", 300).bytes);       // a new name
        model.Feed(p.Send("BENCH\r", 300).bytes);  // the main menu
    };
    auto already = [](PtyProgram&, TerminalModel&) {};
    const std::vector<std::string> items = {"1", "CALCUL",          "2", "CALCUL MENTAL",
                                            "3", "LA CALCULATRICE", "4", "Options",
                                            "5", "Quitter"};
    auto menuOf = [&](const char* tool) {
        std::vector<std::string> args = {tool, "--menu", "MENU", "20", "50", "10"};
        args.insert(args.end(), items.begin(), items.end());
        return args;
    };
    const Program kamix{"KAMIX1", {"./KAMIX1"}, mouseOn, throughChooser};
    const Program kamixNoMouse{"KAMIX1", {"./KAMIX1"}, mouseOff, throughChooser};
    const Program dialog{"dialog", menuOf("dialog"), work, already};
    const Program whiptail{"whiptail", menuOf("whiptail"), work, already};

    std::fprintf(stderr, "menu_bench: %d starts of each program ...\n", starts);
    const StartFigures ks = MeasureStarts(kamix, starts);
    const StartFigures ds = MeasureStarts(dialog, starts);
    const StartFigures ws = MeasureStarts(whiptail, starts);
    std::fprintf(stderr, "menu_bench: moves and %d s of waiting in each menu ...\n", kIdleSeconds);
    const MenuFigures km = MeasureMenu(kamix, true);
    const MenuFigures kmOff = MeasureMenu(kamixNoMouse, false);
    const MenuFigures dm = MeasureMenu(dialog, true);
    const MenuFigures wm = MeasureMenu(whiptail, true);
    fs::remove_all(work);

    auto ms = [](double v) { return Format("%.1f ms", v); };
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    auto mb = [](long kb) { return Format("%.1f MB", static_cast<double>(kb) / 1024.0); };
    const bool onlyTerminal = std::all_of(km.libraries.begin(), km.libraries.end(), [](auto& l) {
        return kTerminalLibraries.count(l.substr(0, l.find(".so"))) > 0;
    });
    auto moveRow = [&](const char* what, const MenuFigures& k) {
        const double limit = 1.2 * k.floorBytes;
        return Row{what,
                   Format("%.0f B", k.moveBytes) + Format(" (floor %.0f B", k.floorBytes) +
                       Format(", %.0f cells)", k.changedCells),
                   Format("%.1f B", dm.moveBytes),
                   Format("%.1f B", wm.moveBytes),
                   "at most 1.2 x the floor" + Format(" (%.0f B): ", limit) +
                       Format("%.2f x", ratio(k.moveBytes, k.floorBytes)),
                   k.moveBytes <= limit};
    };
    const std::vector<Row> rows = {
        {"start to first complete frame", ms(ks.ms), ms(ds.ms), ms(ws.ms),
         "no slower than dialog: " + Format("%.2f x", ratio(ks.ms, ds.ms)), ks.ms <= ds.ms},
        {"bytes of the first frame", Format("%.0f B", ks.bytes), Format("%.0f B", ds.bytes),
         Format("%.0f B", ws.bytes), "", std::nullopt},
        {"CPU to first frame", Format("%.2f ms", ks.cpuMs), Format("%.2f ms", ds.cpuMs),
         Format("%.2f ms", ws.cpuMs),
         "no more than dialog: " + Format("%.2f x", ratio(ks.cpuMs, ds.cpuMs)),
         ks.cpuMs <= ds.cpuMs},
        {"shared libraries loaded (at the menu)", std::to_string(km.libraries.size()),
         std::to_string(dm.libraries.size()), std::to_string(wm.libraries.size()),
         "only the terminal's and the C/C++ run-times", onlyTerminal},
        {"VmHWM at the main menu", mb(km.peakKb), mb(dm.peakKb), mb(wm.peakKb),
         "no more than whiptail: " + Format("%.2f x", ratio(static_cast<double>(km.peakKb),
                                                            static_cast<double>(wm.peakKb))),
         km.peakKb <= wm.peakKb},
        moveRow("bytes per highlight move, mouse on", km),
        moveRow("bytes per highlight move, mouse off", kmOff),
        {"key to first byte", Format("%.2f ms", km.keyFirstMs), Format("%.2f ms", dm.keyFirstMs),
         Format("%.2f ms", wm.keyFirstMs),
         "keep: at most 1.5 x dialog: " + Format("%.2f x", ratio(km.keyFirstMs, dm.keyFirstMs)),
         km.keyFirstMs <= 1.5 * dm.keyFirstMs},
        {"key to last byte", Format("%.2f ms", km.keyLastMs), Format("%.2f ms", dm.keyLastMs),
         Format("%.2f ms", wm.keyLastMs), "", std::nullopt},
        {Format("wake-ups a second, %.0f s waiting in the menu", kIdleSeconds),
         Format("%.1f", km.wakeupsPerSecond), Format("%.1f", dm.wakeupsPerSecond),
         Format("%.1f", wm.wakeupsPerSecond), "no more than dialog + 0.5",
         km.wakeupsPerSecond <= dm.wakeupsPerSecond + 0.5},
    };
    std::printf(
        "80 x 25 pty, TERM=xterm-256color, KAMIX1 with the settings it writes (mouse and "
        "music on); starts: median of %d; moves: median of %d\n\n",
        starts, kMoves);
    PrintTable(rows);
    std::printf("KAMIX1's libraries at the main menu: %s\n", Join(km.libraries).c_str());
    return 0;
}
