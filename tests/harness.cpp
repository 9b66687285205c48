/*
 * Supplies what the scenarios run on: scratch folders, text and course files in the program's own
 * encoding, and ways to drive the program and look at its screen. A scenario writes its files and
 * queues its keys first; nothing is played until the program is run, and it stops when it returns
 * or when the script is used up. Checks queued in the script run in the middle of that call. Code
 * that might hang or crash can be run in a child process with a deadline instead.
 */
#include "tests/harness.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

#include "main/program.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "toolkit/idle.h"
#include "toolkit/screen.h"

namespace kamix::test {

namespace {

// The tests' own state folder: a save kept aside by a scenario goes there,
// never into the home of whoever runs the tests.
class StateHomeOfTheTests : public ::testing::Environment {
public:
    // GoogleTest calls this before the first test; the final 1 replaces a value already in the
    // environment.
    void SetUp() override { ::setenv("XDG_STATE_HOME", dir_.Path().c_str(), 1); }

private:
    ScratchDir dir_;
};

// The initializer does the registering before main runs, and GoogleTest owns the object from then
// on. The pointer itself is never read.
[[maybe_unused]] ::testing::Environment* const kStateHome =
    ::testing::AddGlobalTestEnvironment(new StateHomeOfTheTests);

}  // namespace

ScratchDir::ScratchDir() {
    std::random_device rd;
    // Two random numbers in the name keep test programs running at the same time out of each
    // other's folders.
    path_ = std::filesystem::temp_directory_path() /
            ("kamix-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not do.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void ScratchDir::Write(const std::string& name, std::string_view bytes) const {
    // Binary mode keeps the CR LF pairs and the code page 437 bytes exactly as given.
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A file that cannot be opened reads as an empty string, so use Exists to tell it from an empty
// file.
std::string ScratchDir::Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool ScratchDir::Exists(const std::string& name) const {
    return std::filesystem::exists(path_ / name);
}

std::string DatLines(std::initializer_list<std::string_view> utf8Lines) {
    std::string out;
    for (auto line : utf8Lines) {
        out += Cp437(line);
        out += "\r\n";
    }
    return out;
}

std::string TenChoices() {
    std::string file;
    for (int n = 1; n <= 10; ++n) {
        // The list holds views; the temporary "#n" string lives until the end of this statement,
        // long enough for DatLines to copy it.
        file += DatLines({"#" + std::to_string(n), "T1", "Lis bien.", "$E", "Question", "1. oui",
                          "2. non", "$L", "Tape 1 ou 2.", "$R", "0", "1"});
    }
    return file;
}

std::string TestTextFile() {
    // One entry more than there are lines, so that the index is the line number; entry 0 is never
    // written.
    std::vector<std::string> lines(121);
    for (size_t n = 1; n <= 120; ++n) lines[n] = "t" + std::to_string(n);
    const std::pair<int, const char*> wording[] = {
        {1, "#Entrée choisit"},
        {2, "#Echap quitte"},
        {4, "Retour"},
        {8, "MENU"},
        {50, "Résultats"},
        {51, "Au hasard"},
        {52, "Quitter"},
        {53, "Fini !"},
        {56, "Stop"},
        {57, "Encore"},
        {58, "Suivant"},
        {59, "Tu veux partir ?"},
        {61, "Oui"},
        {62, "Non"},
        {64, "Au revoir !"},
        {73, "Options"},
        {74, "Musique off"},
        {75, "Musique on"},
        {76, "Noir et blanc"},
        {77, "Couleurs"},
        {78, "Imprimante on"},
        {79, "Imprimante off"},
        {80, "Retour"},
        {82, "Encore"},
        {83, "Arrêt"},
        {94, "Liste"},
        {95, "Nouveau"},
        {99, "OK"},
        {104, "PRENOMS"},
        {105, "Un autre enfant"},
        {111, "KAMIX"},
    };
    for (const auto& [n, text] : wording) lines[static_cast<size_t>(n)] = Cp437(text);
    std::string file;
    for (size_t n = 1; n <= 120; ++n) file += lines[n] + "\r\n";
    return file;
}

// Reads the bank as it is at the time of the call, so the bank must be filled first, as
// UseTestTexts does.
void SetPrinterErrorWording(ProgramState& g) {
    const TextBank& tb = g.records.TextBank;
    g.ui.PrinterError = {
        {tb[TextLine::kPrinterNotReady], tb[TextLine::kWhatNow], tb[TextLine::kChooseWithArrows]},
        tb[TextLine::kPrintAgain],
        tb[TextLine::kPrintWithout]};
}

void Harness::UseTestTexts() {
    g.records.TextBank = ReadTextBank(TestTextFile());
    SetPrinterErrorWording(g);
}

void ShipCourse(const ScratchDir& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(KAMIX_DATA_DIR)) {
        if (entry.path().extension() != ".txt") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string bytes;
        for (const auto& line : SplitLines(text.str())) bytes += Cp437FromUtf8(line) + "\r\n";
        // Only the extension changes: a file x.txt is written as x.DAT.
        dir.Write(entry.path().stem().string() + ".DAT", bytes);
    }
}

// The members are built in the order of their declaration: the folder, the platform that needs its
// path, then the state that needs the platform.
Harness::Harness() : platform(dir.Path()), g(platform) {
    ApplyColourScheme(g.ui);
    IdleArmFirst(g.ui);
}

Program::Program() {
    dir.Write("TXT.DAT", TestTextFile());
    dir.Write("INI.DAT", "COULEUR\r\n240\r\n3\r\nMUSIQUE\r\nNON\r\n");
}

bool Program::Run() {
    bool ended = false;
    RunUntilScriptEnds([&] {
        RunProgram(g);
        // Reached only when RunProgram returns; the end of the script leaves by an exception and
        // skips it.
        ended = true;
    });
    return ended;
}

bool Program::Shows(const std::string& utf8) const {
    return platform.Text().find(utf8) != std::string::npos;
}

// Searches from the top and gives the first row with the highlight colours at that column, or 0
// when there is none.
int Program::Highlighted(int col) const {
    const uint8_t attr = Attribute(g.ui.ColourTable[Slot::kMenuHighlightFg],
                                   g.ui.ColourTable[Slot::kMenuHighlightBg]);
    for (int r = 1; r <= 25; ++r) {
        if (platform.Attr(r, col) == attr) return r;
    }
    return 0;
}

Program& Program::StartAs(const std::string& name) {
    platform.Press(Key::Char(key::kEnter)).Type(name).Press(Key::Char(key::kEnter));
    return *this;
}

Program& Program::Check(std::function<void()> f) {
    // The function runs later, during Run, so whatever it captures by reference must still exist
    // then.
    platform.Idle(0.2).Then(std::move(f));
    return *this;
}

std::string Harness::Cells(int row, int col, int len) const {
    std::string text;
    // Counts cells, not bytes, since a glyph may take several bytes in UTF-8, and stops at the
    // right edge.
    for (int c = col; c < col + len && c <= kCols; ++c) {
        AppendUtf8(text, Cp437Glyph(platform.Char(row, c)));
    }
    return text;
}

std::optional<int> RunInChild(const std::function<int()>& body, double seconds,
                              size_t memoryLimit) {
    const pid_t pid = fork();
    // A failed fork gives 98, which a body should therefore not return itself.
    if (pid < 0) return 98;
    if (pid == 0) {
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer reserves far more address space
        if (memoryLimit != 0) {
            const rlimit limit{memoryLimit, memoryLimit};
            setrlimit(RLIMIT_AS, &limit);
        }
#endif
        int status = 99;
        try {
            status = body();
        } catch (...) {
        }
        // Leaves without running static destructors or flushing copied buffers, so the child
        // cannot delete the parent's scratch folders. Only the low eight bits of the status reach
        // the parent.
        _exit(status);
    }
    // Sleeps until the child ends or the deadline passes.
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    pollfd p{pidfd, POLLIN, 0};
    // The descriptor becomes readable when the child ends. Rounding up keeps a tiny limit from
    // becoming no wait at all: 0.0005 s gives 1 ms.
    const bool ended = pidfd >= 0 && poll(&p, 1, static_cast<int>(std::ceil(seconds * 1000))) > 0;
    if (pidfd >= 0) close(pidfd);
    if (!ended) kill(pid, SIGKILL);
    int status = 0;
    // Also needed after the kill, or the child would remain as a zombie.
    waitpid(pid, &status, 0);
    if (!ended) return std::nullopt;
    // A child ended by signal 11 gives -11, which cannot be confused with an exit status.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

}  // namespace kamix::test
