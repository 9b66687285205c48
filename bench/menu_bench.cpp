// menu_bench: what one highlight move in the main menu costs on a real
// terminal, beside Debian's `dialog --menu` doing the same in the same run.
//
// Each program runs in a pseudo-terminal of 80 x 25 (TERM=xterm-256color).
// Measured: the bytes written to the terminal for one Down-arrow move of the
// highlight, the time from the key to the first and to the last byte of the
// answer, and the time from the start to the first complete frame (the
// output settles). Medians over the moves.
//
//   menu_bench KAMIX1_PATH TXT_DAT_PATH [MOVES]
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Burst {
    size_t bytes = 0;
    double firstMs = -1, lastMs = 0;
};

class PtyProgram {
public:
    PtyProgram(const std::vector<std::string>& argv, const std::filesystem::path& dir) {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        start_ = Clock::now();
        pid_ = forkpty(&fd_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            if (chdir(dir.c_str()) != 0) _exit(127);
            setenv("TERM", "xterm-256color", 1);
            std::vector<char*> args;
            for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
        fcntl(fd_, F_SETFL, O_NONBLOCK);
    }
    ~PtyProgram() {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        close(fd_);
    }

    // Reads until the program has been quiet for `quietMs`; times from `from`.
    Burst ReadUntilQuiet(Clock::time_point from, int quietMs) {
        Burst b;
        char buffer[65536];
        for (;;) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, quietMs) <= 0) break;
            const ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n <= 0) break;
            const double at = Ms(Clock::now() - from);
            if (b.firstMs < 0) b.firstMs = at;
            b.lastMs = at;
            b.bytes += static_cast<size_t>(n);
        }
        return b;
    }
    Burst Start() { return ReadUntilQuiet(start_, 500); }
    Burst Send(const std::string& keys, int quietMs = 150) {
        const auto t0 = Clock::now();
        if (write(fd_, keys.data(), keys.size()) < 0) return {};
        return ReadUntilQuiet(t0, quietMs);
    }

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    Clock::time_point start_;
};

struct Result {
    double startMs = 0;
    double bytes = 0, firstMs = 0, lastMs = 0;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

Result MeasureMoves(PtyProgram& program, double startMs, int moves) {
    std::vector<double> bytes, first, last;
    for (int i = 0; i < moves; ++i) {
        const Burst b = program.Send("\x1b[B");
        bytes.push_back(static_cast<double>(b.bytes));
        first.push_back(b.firstMs);
        last.push_back(b.lastMs);
    }
    return {startMs, Median(bytes), Median(first), Median(last)};
}

void Print(const char* name, const Result& r) {
    std::printf("%-16s %12.1f %12.0f %14.2f %13.2f\n", name, r.startMs, r.bytes, r.firstMs,
                r.lastMs);
}

double Ratio(double a, double b) { return b > 0 ? a / b : 0; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: menu_bench KAMIX1_PATH TXT_DAT_PATH [MOVES]\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const int moves = argc > 3 ? std::atoi(argv[3]) : 20;
    const fs::path dir = fs::temp_directory_path() / ("kamix-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::copy_file(argv[1], dir / "KAMIX1", fs::copy_options::overwrite_existing);
    fs::copy_file(argv[2], dir / "TXT.DAT", fs::copy_options::overwrite_existing);
    {
        FILE* ini = std::fopen((dir / "INI.DAT").c_str(), "wb");
        std::fputs("COULEUR\r\n240\r\n3\r\nMUSIQUE\r\nNON\r\n", ini);  // no mouse
        std::fclose(ini);
    }

    Result kamix, peer;
    {
        PtyProgram program({"./KAMIX1"}, dir);
        const Burst start = program.Start();  // the pupil chooser's first question
        program.Send("\r", 300);              // a new name
        program.Send("BENCH\r", 300);         // the main menu
        kamix = MeasureMoves(program, start.lastMs, moves);
    }
    {
        PtyProgram program({"dialog", "--menu", "MENU", "20", "50", "10", "1", "CALCUL", "2",
                            "CALCUL MENTAL", "3", "LA CALCULATRICE", "4", "Options", "5",
                            "Quitter"},
                           dir);
        const Burst start = program.Start();
        peer = MeasureMoves(program, start.lastMs, moves);
    }
    fs::remove_all(dir);

    std::printf("one Down-arrow move of the highlight, median of %d\n", moves);
    std::printf("%-16s %12s %12s %14s %13s\n", "program", "start ms", "bytes", "first byte ms",
                "last byte ms");
    Print("KAMIX1", kamix);
    Print("dialog --menu", peer);
    std::printf("ratios KAMIX1 / dialog: bytes %.2f, first byte %.2f, last byte %.2f, start %.2f\n",
                Ratio(kamix.bytes, peer.bytes), Ratio(kamix.firstMs, peer.firstMs),
                Ratio(kamix.lastMs, peer.lastMs), Ratio(kamix.startMs, peer.startMs));
    const bool ok = kamix.bytes <= peer.bytes && kamix.bytes < 300;
    std::printf("target (no more bytes than the peer, under 300): %s\n", ok ? "met" : "NOT met");
    return ok ? 0 : 1;
}
