// The terminal backend: the screen through ncursesw, keys and mouse reports
// read from the terminal's bytes, the machine's clock. Every wait of the
// program sleeps in poll(2) until input, the wait's deadline, the end of a
// lone Escape's delay, or a request to end.
#include "platform/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <ctime>

#include "platform/cp437.h"
#include "platform/devices.h"
#include "platform/fd_write.h"
#include "platform/terminal/backend.h"
#include "platform/terminal/curses_screen.h"
#include "platform/terminal/input.h"
#include "platform/terminal/restore.h"
#include "platform/terminal/terminal_mouse.h"

namespace kamix {
namespace {

// Mouse reports: buttons, motion with a button held, all motion, in the SGR
// form. Terminals that lack a mode ignore it.
constexpr std::string_view kMouseOn = "\x1B[?1000h\x1B[?1002h\x1B[?1003h\x1B[?1006h";
constexpr std::string_view kMouseOff = "\x1B[?1006l\x1B[?1003l\x1B[?1002l\x1B[?1000l";

// A transcript line as UTF-8 for the terminal: every byte shows as its
// glyph, so no control character of the text reaches the terminal.
std::string TranscriptUtf8(std::string_view cp437) {
    std::string out;
    for (char c : cp437) AppendUtf8(out, Cp437Glyph(static_cast<uint8_t>(c)));
    return out;
}

class TerminalPlatform : public Platform {
public:
    TerminalPlatform(FileStore files, const TerminalDevice& device, const termios& saved,
                     std::unique_ptr<CursesScreen> curses, int wakeRead, int wakeWrite)
        : Platform(std::move(files)),
          inFd_(fileno(device.in)),
          outFd_(fileno(device.out)),
          ownSignals_(device.ownSignals),
          saved_(saved),
          wakeRead_(wakeRead),
          wakeWrite_(wakeWrite),
          curses_(std::move(curses)),
          source_(inFd_),
          mouse_(
              !CursesScreen::Capability("kmous").empty(), [this] { WriteAll(outFd_, kMouseOn); },
              [this] { Pump(); }),
          input_(source_, SteadySeconds, [this](const MouseReport& r) { mouse_.Apply(r); }),
          speaker_(OpenSpeaker([this] { WriteAll(outFd_, "\a"); })),
          printer_(OpenPrinter(Files())) {
        std::string restore(kMouseOff);
        for (const char* cap : {"sgr0", "cnorm", "rmcup"}) restore += CursesScreen::Capability(cap);
        ArmTerminalRestore(inFd_, outFd_, saved_, restore);
        UpdateSize();
    }

    ~TerminalPlatform() override {
        if (mouse_.ReportsOn()) WriteAll(outFd_, kMouseOff);
        curses_->Close();
        tcsetattr(inFd_, TCSADRAIN, &saved_);
        DisarmTerminalRestore();
        PrintTranscript();
        if (ownSignals_) RemoveTerminalSignals();
        ::close(wakeRead_);
        ::close(wakeWrite_);
    }

    void Present() override {
        if (TakeResize()) UpdateSize();
        ScreenCells shown = screen_.Cells();
        mouse_.DrawPointer(shown);
        int caretRow = 0, caretCol = 0;
        if (screen_.CaretVisible()) {  // after a full field the caret may stand at column 81
            caretRow = std::clamp(screen_.CaretRow(), 1, kRows);
            caretCol = std::clamp(screen_.CaretCol(), 1, kCols);
        }
        curses_->Present(shown, caretRow, caretCol);
    }

    Key ReadKey() override {
        Pump();
        return input_.PopKey();
    }

    double Clock() override { return OnTick(ReadWallTime().sinceMidnight); }

    LocalTime Now() override { return LocalTimeOf(ReadWallTime().local); }

    void WaitForEvent(double seconds) override {
        Present();
        SleepUpTo(UntilClockShows(ReadWallTime().sinceMidnight, seconds));
    }

    void WaitForFrame() override {
        Present();
        SleepUpTo(kFrameSeconds);
    }

    MouseDriver& Mouse() override { return mouse_; }
    Speaker& Sound() override { return *speaker_; }
    Printer& Print() override { return *printer_; }

    // A signal that asks the program to end, or the terminal gone (as its
    // hang-up signal would say).
    std::optional<int> EndRequested() override {
        if (ownSignals_ && EndSignal() != 0) return 128 + EndSignal();
        if (source_.HungUp()) return 128 + SIGHUP;
        return std::nullopt;
    }

private:
    // An animation's frames come no faster than a screen refreshes.
    static constexpr double kFrameSeconds = 1.0 / 60;

    // Sleeps until input arrives, `timeout` seconds have passed, a lone
    // Escape's delay is over, or the program is asked to end (then at once);
    // then reads what arrived.
    void SleepUpTo(double timeout) {
        if (EndRequested()) return;
        if (const auto deadline = input_.Deadline()) {
            timeout = std::min(timeout, *deadline - SteadySeconds());
        }
        // Never longer than an hour, so that the milliseconds fit poll's int.
        const int ms = std::clamp(static_cast<int>(std::ceil(timeout * 1000.0)), 1, 3600 * 1000);
        pollfd fds[2] = {{wakeRead_, POLLIN, 0}, {source_.HungUp() ? -1 : inFd_, POLLIN, 0}};
        ::poll(fds, 2, ms);
        if (fds[0].revents & POLLIN) {
            char drain[64];
            while (::read(wakeRead_, drain, sizeof drain) > 0) {
            }
        }
        if (TakeResize()) UpdateSize();
        Pump();
    }

    // Reads what the terminal sent. A terminal that has gone away asks the
    // program to end (EndRequested), as its hang-up signal does.
    void Pump() { input_.Pump(); }

    void UpdateSize() {
        winsize ws{};
        if (ioctl(outFd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
            curses_->Resize(ws.ws_row, ws.ws_col);
        }
    }

    // The program's last console lines (its error lines, its farewell) on
    // the terminal's own screen, where they stay after the program.
    void PrintTranscript() {
        std::string text;
        for (const auto& line : screen_.TranscriptLines()) {
            text += SgrOf(line.attr, curses_->Depth());
            text += TranscriptUtf8(line.text);
            text += "\x1B[0m\n";
        }
        WriteAll(outFd_, text);
    }

    int inFd_, outFd_;
    bool ownSignals_;
    termios saved_;
    int wakeRead_, wakeWrite_;
    std::unique_ptr<CursesScreen> curses_;
    FdByteSource source_;
    TerminalMouse mouse_;
    TerminalInput input_;
    std::unique_ptr<Speaker> speaker_;
    std::unique_ptr<Printer> printer_;
};

// The terminal speaks UTF-8 whatever the environment's locale says; only
// the character type is set, so numbers keep their C form.
void UseUtf8() {
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) std::setlocale(LC_CTYPE, "");
}

}  // namespace

std::unique_ptr<Platform> OpenTerminalDevice(FileStore files, const TerminalDevice& device,
                                             std::string* problem) {
    auto fail = [&](const char* why) -> std::unique_ptr<Platform> {
        if (problem != nullptr) *problem = why;
        return nullptr;
    };
    termios saved{};
    if (!isatty(fileno(device.in)) || !isatty(fileno(device.out)) ||
        tcgetattr(fileno(device.in), &saved) != 0) {
        return fail("Ce programme doit être lancé dans un terminal.");
    }
    int wake[2];
    if (pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0) return fail("Le terminal ne peut être ouvert.");
    if (device.ownSignals) InstallTerminalSignals(wake[1]);
    UseUtf8();
    const int outFd = fileno(device.out);
    auto curses = CursesScreen::Open(device.in, device.out, device.termType,
                                     [outFd](std::string_view bytes) { WriteAll(outFd, bytes); });
    if (!curses) {
        if (device.ownSignals) RemoveTerminalSignals();
        ::close(wake[0]);
        ::close(wake[1]);
        return fail("Ce type de terminal est inconnu : l'écran ne peut être affiché.");
    }
    return std::make_unique<TerminalPlatform>(std::move(files), device, saved, std::move(curses),
                                              wake[0], wake[1]);
}

std::unique_ptr<Platform> OpenTerminal(FileStore files) {
    std::string problem;
    auto platform = OpenTerminalDevice(std::move(files), TerminalDevice{}, &problem);
    if (!platform) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        std::exit(1);
    }
    return platform;
}

}  // namespace kamix
