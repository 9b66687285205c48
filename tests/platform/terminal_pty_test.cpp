// The terminal backend on a pseudo-terminal: the bytes it sends for a frame,
// keys typed into it, its waits, the mouse, the caret, and the terminal it
// gives back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <mutex>
#include <thread>

#include "platform/cp437.h"
#include "platform/terminal/backend.h"
#include "tests/harness.h"

namespace kamix {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class PtyTerminal : public testing::Test {
protected:
    void Open(int rows = 25, int cols = 80, const char* type = "xterm-256color") {
        ASSERT_TRUE(OpenPty(rows, cols));
        platform_ = OpenTerminalDevice(FileStore(dir_.Path()), {in_, out_, type, false});
        ASSERT_TRUE(platform_);
    }

    bool OpenPty(int rows, int cols) {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return false;
        winsize ws{};
        ws.ws_row = static_cast<unsigned short>(rows);
        ws.ws_col = static_cast<unsigned short>(cols);
        if (ioctl(master_, TIOCSWINSZ, &ws) != 0) return false;
        slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
        if (slave_ < 0) return false;
        in_ = fdopen(dup(slave_), "r");
        out_ = fdopen(dup(slave_), "w");
        reader_ = std::thread([this] { Drain(); });
        return true;
    }

    // Also between two terminals of one test.
    void TearDown() override {
        platform_.reset();
        stop_ = true;
        if (reader_.joinable()) reader_.join();
        stop_ = false;
        if (in_ != nullptr) fclose(std::exchange(in_, nullptr));
        if (out_ != nullptr) fclose(std::exchange(out_, nullptr));
        if (slave_ >= 0) close(std::exchange(slave_, -1));
        if (master_ >= 0) close(std::exchange(master_, -1));
        output_.clear();
    }

    // Everything the backend sent since the last call, once it has been
    // quiet for a while.
    std::string Sent() {
        size_t seen = SIZE_MAX;
        for (int i = 0; i < 100; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            std::lock_guard lock(mutex_);
            if (output_.size() == seen) break;
            seen = output_.size();
        }
        std::lock_guard lock(mutex_);
        return std::exchange(output_, {});
    }

    void Type(std::string_view bytes) {
        ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // Waits (as the program does) until a key arrives; no key after `limit`.
    Key WaitForKey(double limit = 2.0) {
        const auto start = Clock::now();
        while (SecondsSince(start) < limit) {
            const Key key = platform_->ReadKey();
            if (!key.IsNone()) return key;
            platform_->WaitForEvent(limit);
        }
        return {};
    }

    TextScreen& Screen() { return platform_->Screen(); }

    // The terminal goes away, as when its window is closed.
    void HangUp() {
        stop_ = true;
        if (reader_.joinable()) reader_.join();
        close(std::exchange(master_, -1));
    }

    test::ScratchDir dir_;
    std::unique_ptr<Platform> platform_;
    int master_ = -1, slave_ = -1;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;

private:
    void Drain() {
        char buffer[4096];
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN)) continue;
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) continue;
            std::lock_guard lock(mutex_);
            output_.append(buffer, static_cast<size_t>(n));
        }
    }

    std::thread reader_;
    std::atomic<bool> stop_ = false;
    std::mutex mutex_;
    std::string output_;
};

// The main screen's kind of picture: a patterned page, a framed title, two
// help lines; then a menu of five lines.
void DrawPage(TextScreen& s) {
    for (int row = 1; row <= kRows; ++row) s.Write(row, 1, std::string(kCols, '\xB0'), 0x30);
    s.Write(1, 10, "\xD6" + std::string(58, '\xC4') + "\xB7", 0x2F);
    s.Write(2, 10, "\xBA" + std::string(58, ' ') + "\xBA", 0x2F);
    s.Write(2, 33, "KAMIX  CE1", 0x0F);
    s.Write(3, 10, "\xD3" + std::string(58, '\xC4') + "\xBD", 0x2F);
    s.Write(24, 5, Cp437("Choisis avec les flèches puis appuie sur Entrée.") + std::string(23, ' '),
            0x0B);
    s.Write(25, 5, Cp437("Échap pour finir.") + std::string(54, ' '), 0x0B);
}

const char* kMenu[] = {" A. Additions       ", " B. Soustractions   ", " C. Doubles         ",
                       " D. Moitiés         ", " E. Problèmes       "};

void DrawMenu(TextScreen& s, int highlighted) {
    for (int i = 0; i < 5; ++i) {
        s.Write(8 + i, 30, Cp437(kMenu[i]), i + 1 == highlighted ? 0x1F : 0x30);
    }
}

TEST_F(PtyTerminal, FrameSendsOnlyWhatChanged) {
    Open();
    DrawPage(Screen());
    platform_->Present();
    const std::string first = Sent();
    EXPECT_NE(first.find("KAMIX  CE1"), std::string::npos);
    EXPECT_NE(first.find("\xE2\x95\x93"), std::string::npos);  // ╓, through the code page

    DrawMenu(Screen(), 1);
    platform_->Present();
    const std::string menu = Sent();

    DrawMenu(Screen(), 2);  // the highlight moves one line down
    platform_->Present();
    const std::string move = Sent();
    EXPECT_LT(move.size(), 300u);
    EXPECT_NE(move.find("Soustractions"), std::string::npos);
    EXPECT_EQ(move.find("Doubles"), std::string::npos);  // an unchanged line is not sent

    platform_->Present();
    EXPECT_EQ(Sent(), "");  // nothing changed, nothing sent
    std::cout << "[ bytes    ] first frame " << first.size() << ", menu " << menu.size()
              << ", highlight move " << move.size() << "\n";
}

// Yellow on blue after grey on black, in one sequence: on 16 colours the
// bright foreground by itself, on 8 in bold, without colours bold and
// reversed.
TEST_F(PtyTerminal, ColoursOnEachDepth) {
    const struct {
        const char* type;
        const char* sequence;
    } depths[] = {
        {"xterm-256color", "\x1B[93;44mOui"},
        {"xterm", "\x1B[1;33;44mOui"},
        {"vt100", "\x1B[1;7mOui"},
    };
    for (const auto& depth : depths) {
        Open(25, 80, depth.type);
        Screen().Write(5, 5, "Oui", 0x1E);
        platform_->Present();
        EXPECT_NE(Sent().find(depth.sequence), std::string::npos) << depth.type;
        TearDown();
    }
}

TEST_F(PtyTerminal, KeysTypedIntoTheTerminal) {
    Open();
    Type("\x1B[A\xC3\xA9q\x1B[15;2~\x7F");
    EXPECT_EQ(WaitForKey(), Key::Scan(scan::kUp));
    EXPECT_EQ(platform_->ReadKey(), Key::Char('\x82'));
    EXPECT_EQ(platform_->ReadKey(), Key::Char('q'));
    EXPECT_EQ(platform_->ReadKey(), Key::Scan(88));
    EXPECT_EQ(platform_->ReadKey(), Key::Char('\b'));
    EXPECT_EQ(platform_->ReadKey(), Key{});
}

TEST_F(PtyTerminal, LoneEscapeArrivesWithinItsDelay) {
    Open();
    const auto start = Clock::now();
    Type("\x1B");
    EXPECT_EQ(WaitForKey(), Key::Char(key::kEscape));
    const double took = SecondsSince(start);
    EXPECT_GE(took, 0.045);
    EXPECT_LT(took, 0.2);
}

TEST_F(PtyTerminal, WaitSleepsEvenWithKeysWaiting) {
    Open();
    Type("ab");
    platform_->WaitForEvent(kClockTick);
    const auto start = Clock::now();
    int waits = 0;
    while (SecondsSince(start) < 0.5) {
        platform_->WaitForEvent(kClockTick);
        ++waits;
    }
    // About one wait per clock tick, however many keys are waiting.
    EXPECT_LE(waits, static_cast<int>(0.5 / kClockTick) + 2);
    EXPECT_EQ(platform_->ReadKey(), Key::Char('a'));
    EXPECT_EQ(platform_->ReadKey(), Key::Char('b'));
}

// A wait sleeps until its deadline, on a whole tick of the clock, unless
// input comes first.
TEST_F(PtyTerminal, AWaitSleepsToItsDeadlineOrUntilInput) {
    Open();
    const double before = platform_->Clock();
    auto start = Clock::now();
    platform_->WaitForEvent(0.4);
    EXPECT_GE(SecondsSince(start), 0.38);
    EXPECT_LT(SecondsSince(start), 0.6);
    EXPECT_GE(ElapsedSince(before, platform_->Clock()), 0.4 - 1e-9);

    start = Clock::now();
    std::thread typist([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Type("k");
    });
    platform_->WaitForEvent(5);
    typist.join();
    EXPECT_LT(SecondsSince(start), 1.0);
    EXPECT_EQ(platform_->ReadKey(), Key::Char('k'));
}

TEST_F(PtyTerminal, AnimationFramesComeAboutSixtyTimesASecond) {
    Open();
    const auto start = Clock::now();
    for (int i = 0; i < 30; ++i) platform_->WaitForFrame();
    const double took = SecondsSince(start);
    EXPECT_GT(took, 30 * 0.8 / 60);
    EXPECT_LT(took, 30 * 2.0 / 60);
}

TEST_F(PtyTerminal, SmallTerminalShowsTheNoticeOnly) {
    Open(20, 60);
    Screen().Write(3, 3, "MARQUE", 0x1F);
    platform_->Present();
    const std::string sent = Sent();
    EXPECT_NE(sent.find("Agrandis la fen\xC3\xAAtre"), std::string::npos);
    EXPECT_EQ(sent.find("MARQUE"), std::string::npos);
}

TEST_F(PtyTerminal, MouseReportsOnlyAfterTheReset) {
    Open();
    platform_->Present();
    EXPECT_EQ(Sent().find("\x1B[?1000h"), std::string::npos);  // not before the reset

    MouseDriver& mouse = platform_->Mouse();
    EXPECT_NE(mouse.Reset().present, 0);
    EXPECT_NE(Sent().find("\x1B[?1006h"), std::string::npos);
    Type("\x1B[<0;5;3M\x1B[<0;5;3m");
    platform_->WaitForEvent(kClockTick);
    const auto release = mouse.ReadRelease(0);
    EXPECT_EQ(release.count, 1);
    EXPECT_EQ(release.h, 4 * 8);
    EXPECT_EQ(release.v, 2 * 8);

    // The pointer is drawn in what is sent, not in the cells.
    Screen().Write(3, 5, "X", 0x1E);
    mouse.SetTextPointer(0x00FF, 0x2F00);
    mouse.Show();
    platform_->Present();
    EXPECT_NE(Sent().find("\x1B[97;42mX"), std::string::npos);  // white on green under the pointer
    EXPECT_EQ(Screen().At(3, 5), MakeCell('X', 0x1E));

    platform_.reset();
    EXPECT_NE(Sent().find("\x1B[?1000l"), std::string::npos);
}

TEST_F(PtyTerminal, NoMouseWhereTheTerminalHasNone) {
    Open(25, 80, "vt100");
    EXPECT_EQ(platform_->Mouse().Reset().present, 0);
    platform_->Present();
    EXPECT_EQ(Sent().find("\x1B[?1000h"), std::string::npos);
}

TEST_F(PtyTerminal, RefusesWhatItCannotDrive) {
    ASSERT_TRUE(OpenPty(25, 80));
    std::string problem;
    for (const char* type : {"dumb", "no-such-terminal"}) {
        EXPECT_FALSE(OpenTerminalDevice(FileStore("."), {in_, out_, type, false}, &problem));
        EXPECT_NE(problem.find("terminal est inconnu"), std::string::npos) << type;
    }
    FILE* file = fopen("/dev/null", "w");
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(OpenTerminalDevice(FileStore("."), {in_, file, "xterm", false}, &problem));
    EXPECT_NE(problem.find("dans un terminal"), std::string::npos);
    fclose(file);
}

TEST_F(PtyTerminal, CaretShowsOnlyWhenAsked) {
    Open();
    platform_->Present();
    EXPECT_EQ(Sent().find("\x1B[?25h"), std::string::npos);
    Screen().ShowCaret(5, 10);
    platform_->Present();
    const std::string shown = Sent();
    EXPECT_NE(shown.find("\x1B[?25h"), std::string::npos);
    EXPECT_NE(shown.find("\x1B[5;10H"), std::string::npos);
    Screen().HideCaret();
    platform_->Present();
    EXPECT_NE(Sent().find("\x1B[?25l"), std::string::npos);
}

TEST_F(PtyTerminal, GivesTheTerminalBackWithTheLastLines) {
    termios before{};
    Open();
    ASSERT_EQ(tcgetattr(slave_, &before), 0);
    EXPECT_FALSE(before.c_lflag & ECHO);  // raw while the program runs
    Screen().Clear(0x07);
    Screen().ConsoleWrite("Erreur  53 ", 0x07);
    Screen().ConsoleNewLine();
    Screen().ConsoleWrite(Cp437("Session avortée.") + "\x1B[2J", 0x0E);
    Screen().ConsoleNewLine();
    platform_->Present();
    Sent();
    platform_.reset();
    const std::string sent = Sent();
    const size_t back = sent.find("\x1B[?1049l");  // the main screen again
    ASSERT_NE(back, std::string::npos);
    const std::string after = sent.substr(back);
    const size_t error = after.find("\x1B[0;37;40mErreur  53 \x1B[0m");
    const size_t aborted = after.find(
        "\x1B[0;93;40mSession avort\xC3\xA9"
        "e.\xE2\x86\x90[2J");
    EXPECT_NE(error, std::string::npos);
    EXPECT_NE(aborted, std::string::npos);
    EXPECT_LT(error, aborted);
    EXPECT_EQ(after.find("\x1B[2J"), std::string::npos);  // text never acts on the terminal

    termios restored{};
    ASSERT_EQ(tcgetattr(slave_, &restored), 0);
    EXPECT_TRUE(restored.c_lflag & ECHO);
    EXPECT_TRUE(restored.c_lflag & ICANON);
}

// The terminal gone asks the program to end as its hang-up signal does; the
// wait that slept returns at once, and so does every later one.
TEST_F(PtyTerminal, ATerminalGoneAsksToEnd) {
    Open();
    EXPECT_EQ(platform_->EndRequested(), std::nullopt);
    HangUp();
    const auto start = Clock::now();
    platform_->WaitForEvent(5);
    EXPECT_EQ(platform_->EndRequested(), 128 + SIGHUP);
    platform_->WaitForEvent(5);
    EXPECT_LT(SecondsSince(start), 2.0);
}

}  // namespace
}  // namespace kamix
