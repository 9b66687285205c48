#include "platform/terminal/curses_screen.h"

#include <curses.h>

namespace kamix {
namespace {

constexpr std::string_view kTooSmallNotice =
    "Agrandis la fenêtre : il faut au moins 80 colonnes et 25 lignes.";

std::string Parameterised(const std::string& capability, int p1, int p2 = 0) {
    if (capability.empty()) return "";
    const char* value = tiparm(capability.c_str(), p1, p2);
    return value != nullptr ? WithoutPadding(value) : "";
}

// The depth the terminal's entry offers: colours set by number (setaf and
// setab, in ANSI order), 16 of them or 8.
ColourDepth DepthOfTerminal() {
    const int colours = tigetnum("colors");
    if (CursesScreen::Capability("setaf").empty() || CursesScreen::Capability("setab").empty()) {
        return ColourDepth::kNone;
    }
    return colours >= 16 ? ColourDepth::k16 : colours >= 8 ? ColourDepth::k8 : ColourDepth::kNone;
}

TerminalStrings StringsOfTerminal(ColourDepth depth) {
    auto cap = [](const char* name) { return WithoutPadding(CursesScreen::Capability(name)); };
    TerminalStrings s;
    s.moveTo = [cup = CursesScreen::Capability("cup")](int row, int col) {
        return Parameterised(cup, row - 1, col - 1);
    };
    s.clear = cap("clear");
    s.hideCaret = cap("civis");
    s.showCaret = cap("cnorm");
    s.reset = cap("sgr0");
    s.bold = cap("bold");
    s.blink = cap("blink");
    s.reverse = cap("rev");
    if (depth != ColourDepth::kNone) {
        const std::string setaf = CursesScreen::Capability("setaf");
        const std::string setab = CursesScreen::Capability("setab");
        const int foregrounds = depth == ColourDepth::k16 ? 16 : 8;
        for (int c = 0; c < foregrounds; ++c) s.foreground[c] = Parameterised(setaf, c);
        for (int c = 0; c < 8; ++c) s.background[c] = Parameterised(setab, c);
    }
    s.lastCellScrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
    s.marginsOff = cap("rmam");
    s.marginsOn = cap("smam");
    return s;
}

}  // namespace

struct CursesScreen::Curses {
    SCREEN* screen = nullptr;
    bool open = false;
};

std::unique_ptr<CursesScreen> CursesScreen::Open(FILE* in, FILE* out, const char* termType,
                                                 Writer write) {
    SCREEN* screen = newterm(termType, out, in);
    if (screen == nullptr) return nullptr;
    if (Capability("cup").empty()) {  // a terminal that cannot place the cursor
        endwin();
        delscreen(screen);
        return nullptr;
    }
    std::unique_ptr<CursesScreen> s(new CursesScreen);
    s->curses_ = std::make_unique<Curses>();
    s->curses_->screen = screen;
    s->curses_->open = true;
    s->write_ = std::move(write);
    raw();  // Ctrl+C, Ctrl+S, Ctrl+Z are keys, not signals or flow control
    noecho();
    nonl();
    // Hiding the caret also sends what ncurses has set up so far (the
    // alternate screen), so that our frames come after it; a terminal that
    // cannot hide its caret gets that with a first, empty refresh instead.
    if (curs_set(0) == ERR) refresh();
    s->depth_ = DepthOfTerminal();
    s->painter_ = std::make_unique<FramePainter>(StringsOfTerminal(s->depth_), s->depth_);
    s->Resize(LINES, COLS);
    return s;
}

CursesScreen::~CursesScreen() {
    Close();
    if (curses_ && curses_->screen != nullptr) delscreen(curses_->screen);
}

std::string CursesScreen::Capability(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return "";
    return value;
}

void CursesScreen::Resize(int rows, int cols) {
    resizeterm(rows, cols);
    rows_ = rows;
    cols_ = cols;
    tooSmall_ = rows < kRows || cols < kCols;
    noticeShown_ = false;
    painter_->Resize(rows, cols);
}

void CursesScreen::Present(const ScreenCells& shown, int caretRow, int caretCol) {
    if (tooSmall_) {
        if (noticeShown_) return;
        noticeShown_ = true;
        const auto lines = WrapWords(kTooSmallNotice, cols_);
        write_(painter_->Notice(lines, rows_, cols_));
        return;
    }
    const std::string bytes = painter_->Frame(shown, caretRow, caretCol);
    if (!bytes.empty()) write_(bytes);
}

void CursesScreen::Close() {
    if (!curses_ || !curses_->open) return;
    curses_->open = false;
    write_(painter_->Finish());
    curs_set(1);
    endwin();
}

}  // namespace kamix

// GCC says AddressSanitizer with __SANITIZE_ADDRESS__, clang only through
// __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define KAMIX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KAMIX_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(KAMIX_ADDRESS_SANITIZER)
// ncurses keeps one block of its set-up for the life of the process, with no
// call to give it back: not a leak of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:new_prescr\n";
}
#endif
