// window_bench: where the window's first frame waits, on a virtual X server
// of its own (Xvfb, 1920 x 1080, no window manager).
//
//   - the steps of the window's start (platform/window.h), each in a fresh
//     child process, so that SDL2 and its libraries are loaded every time:
//     SDL2 mapped, the display reached, the font read, the window created
//     and mapped, the backend around it, a first picture (the blank
//     screen) sent;
//   - the real KAMIX1 on the shipped data, as the display sees it
//     (window_probe frames): the window created, mapped, first and last
//     drawn in its first second (the pupil chooser, which stays still), in
//     ms from the start of the process, and what came before the window's
//     start (the process and the program's own start-up).
// Medians over RUNS starts (15 unless given), of the time passed and, for
// the steps, of the processor time used (which a loaded machine does not
// inflate as much). It prints one table and whether the first frame comes
// within the goal, with the machine's load.
//
// The starts are a pupil's: run by root, the bench runs them as the user
// nobody, with a home folder of its own (libX11 keeps no compiled compose
// table for root). The first start in that home, which compiles that table
// (as the first start of a pupil's day does), is shown on its own line; the
// medians are of the starts after it.
//
//   window_bench KAMIX1_PATH WINDOW_PROBE_PATH DATA_DIR [RUNS]
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/window.h"

namespace kamix::bench {
namespace {

namespace fs = std::filesystem;

constexpr double kGoalMs = 30;
constexpr const char* kScreen = "1920x1080x24";

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Xvfb on a display number it chooses; DISPLAY set to it. Its pid.
pid_t StartDisplay() {
    int fds[2];
    if (pipe(fds) != 0) std::exit(2);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        // -noreset: as a desktop's server, which does not start afresh
        // (compiling its keymap again) each time its last client goes.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", kScreen, "-nolisten",
               "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char number[16] = {};
    const ssize_t n = read(fds[0], number, sizeof number - 1);
    close(fds[0]);
    if (n <= 0) {
        std::fprintf(stderr, "window_bench: Xvfb did not start\n");
        std::exit(2);
    }
    const std::string display = ":" + std::string(number, std::strcspn(number, "\n"));
    setenv("DISPLAY", display.c_str(), 1);
    return pid;
}

// Whom the starts run as, and their home folder.
struct Pupil {
    bool other = false;  // another user than the bench's
    uid_t uid = 0;
    gid_t gid = 0;
    fs::path home;
};

// A pupil's account for the starts: the bench's own unless it runs as root,
// then nobody's, owning `dir` (its class folder) and its home in it.
Pupil PupilFor(const fs::path& dir) {
    Pupil pupil;
    pupil.home = dir / "home";
    fs::create_directories(pupil.home);
    fs::create_directories(dir / "warm-up");
    const passwd* nobody = geteuid() == 0 ? getpwnam("nobody") : nullptr;
    if (nobody == nullptr) {
        setenv("HOME", pupil.home.c_str(), 1);
        return pupil;
    }
    pupil = {true, nobody->pw_uid, nobody->pw_gid, pupil.home};
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (lchown(entry.path().c_str(), pupil.uid, pupil.gid) != 0) std::exit(2);
    }
    if (lchown(dir.c_str(), pupil.uid, pupil.gid) != 0) std::exit(2);
    setenv("HOME", pupil.home.c_str(), 1);
    return pupil;
}

// In a child process: becomes the pupil.
void BecomePupil(const Pupil& pupil) {
    if (!pupil.other) return;
    if (setgroups(0, nullptr) != 0 || setgid(pupil.gid) != 0 || setuid(pupil.uid) != 0) _exit(3);
}

// One start of the window in a child process: its steps' times in ms.
std::optional<WindowStartTimes> OneStart(const fs::path& dir, const Pupil& pupil) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        BecomePupil(pupil);
        WindowStartTimes t;
        std::string problem;
        bool noDisplay = false;
        auto window = OpenWindow(FileStore(dir), &problem, &noDisplay, &t);
        if (!window) _exit(1);
        [[maybe_unused]] const ssize_t n = write(fds[1], &t, sizeof t);
        _exit(0);  // the window goes with the process
    }
    close(fds[1]);
    WindowStartTimes t;
    const ssize_t n = read(fds[0], &t, sizeof t);
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    if (n != static_cast<ssize_t>(sizeof t)) return std::nullopt;
    return t;
}

// A number after `label` in a line of window_probe frames.
double Field(const std::string& line, const std::string& label) {
    const size_t at = line.find(label + " ");
    return at == std::string::npos ? -1 : std::atof(line.c_str() + at + label.size() + 1);
}

struct ProgramTimes {
    double created = -1, mapped = -1, first = -1, last = -1;
};

// The probe runs as the pupil too, so that only KAMIX1's own start is timed.
ProgramTimes OneProgramStart(const fs::path& probe, const fs::path& kamix1, const fs::path& dir,
                             const Pupil& pupil) {
    const std::string as = pupil.other
                               ? "setpriv --reuid=" + std::to_string(pupil.uid) +
                                     " --regid=" + std::to_string(pupil.gid) + " --clear-groups "
                               : "";
    const std::string command = "cd '" + dir.string() + "' && " + as + "'" + probe.string() +
                                "' frames 1.0 -- '" + kamix1.string() + "' 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) return {};
    char line[512] = {};
    ProgramTimes t;
    if (std::fgets(line, sizeof line, out) != nullptr) {
        t = {Field(line, "created"), Field(line, "mapped"), Field(line, "first frame"),
             Field(line, "last frame")};
    }
    pclose(out);
    return t;
}

int Run(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: window_bench KAMIX1 WINDOW_PROBE DATA_DIR [RUNS]\n");
        return 2;
    }
    const fs::path kamix1 = fs::absolute(argv[1]), probe = fs::absolute(argv[2]);
    const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 15;
    const fs::path dir =
        fs::temp_directory_path() / ("kamix-window-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(argv[3])) {
        fs::copy_file(entry.path(), dir / entry.path().filename(),
                      fs::copy_options::overwrite_existing);
    }
    const Pupil pupil = PupilFor(dir);
    const pid_t xvfb = StartDisplay();

    // A fresh display's first client is slower than the next (the display
    // warming up, not the program): one start in a home of its own first,
    // so that the first start in the pupil's home times the compose table
    // compiled, and that alone.
    setenv("HOME", (dir / "warm-up").c_str(), 1);
    OneProgramStart(probe, kamix1, dir, pupil);
    setenv("HOME", pupil.home.c_str(), 1);
    const ProgramTimes firstStart = OneProgramStart(probe, kamix1, dir, pupil);
    std::vector<double> wall[6], cpu[6];
    for (int i = 0; i < runs; ++i) {
        const auto t = OneStart(dir, pupil);
        if (!t) continue;
        const WindowStartTimes::Step at[] = {
            {}, t->sdlLoaded, t->videoReady, t->fontRead, t->windowShown, t->ready, t->firstFrame};
        for (int s = 0; s < 6; ++s) {
            wall[s].push_back((at[s + 1].wall - at[s].wall) * 1000);
            cpu[s].push_back((at[s + 1].cpu - at[s].cpu) * 1000);
        }
    }
    std::vector<double> created, mapped, first, last;
    for (int i = 0; i < runs; ++i) {
        const ProgramTimes t = OneProgramStart(probe, kamix1, dir, pupil);
        if (t.first < 0) continue;
        created.push_back(t.created);
        mapped.push_back(t.mapped);
        first.push_back(t.first);
        last.push_back(t.last);
    }
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    fs::remove_all(dir);

    const char* names[] = {
        "SDL2 and its libraries mapped",
        "the display reached (SDL's video)",
        "the console font read",
        "the window created and mapped",
        "the backend (keys, mouse, sound, printer)",
        "a first picture drawn and sent",
    };
    double load = 0;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1) load = 0;
        std::fclose(f);
    }
    std::printf(
        "The window's first frame, Xvfb %s, no window manager, medians of %zu and %zu of %d "
        "starts (load average %.1f)%s\n\n",
        kScreen, wall[0].size(), first.size(), runs, load,
        pupil.other ? ", run as the user nobody" : "");
    std::printf("%-46s %8s %8s\n", "step of the window's start (a fresh process)", "ms", "cpu ms");
    double total = 0, totalCpu = 0;
    for (int s = 0; s < 6; ++s) {
        total += Median(wall[s]);
        totalCpu += Median(cpu[s]);
        std::printf("%-46s %8.1f %8.1f\n", names[s], Median(wall[s]), Median(cpu[s]));
    }
    std::printf("%-46s %8.1f %8.1f\n\n", "the window's start, in all", total, totalCpu);
    if (first.empty() || wall[0].empty()) {
        std::printf("no start of the window could be measured (is Xvfb working?)\n");
        return 1;
    }
    const double firstMs = Median(first);
    std::printf("%-46s %8s\n", "KAMIX1 on the shipped data, seen by X", "ms");
    std::printf("%-46s %8.1f\n", "before the window's start (process, start-up)",
                Median(created) - Median(wall[0]) - Median(wall[1]) - Median(wall[2]));
    std::printf("%-46s %8.1f\n", "window created", Median(created));
    std::printf("%-46s %8.1f\n", "window mapped", Median(mapped));
    std::printf("%-46s %8.1f   goal <= %.0f ms: %s\n", "first frame", firstMs, kGoalMs,
                !first.empty() && firstMs <= kGoalMs ? "met" : "NOT met");
    std::printf("%-46s %8.1f\n", "last frame (the chooser, whole)", Median(last));
    std::printf("%-46s %8.1f\n", "first frame, the compose table compiled", firstStart.first);
    return 0;
}

}  // namespace
}  // namespace kamix::bench

int main(int argc, char** argv) {
    return kamix::bench::Run(argc, argv);
}
