#include "platform/terminal/painter.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <algorithm>

#include "platform/cp437.h"

namespace kamix {
namespace {

constexpr std::string_view kTooSmallNotice =
    "Agrandis la fenêtre : il faut au moins 80 colonnes et 25 lignes.";

// Text-mode colours 0..7 (black, blue, green, cyan, red, magenta, brown,
// grey) in the terminal's ANSI order (black, red, green, yellow, blue,
// magenta, cyan, white).
constexpr int kAnsiOfTextColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// On 8 colours the terminal has 64 pairs, 0 included, and pair 0 is fixed
// to grey on black: that combination takes pair 0 and black on black takes
// its number 7.
int PairOf8(int fg, int bg) {
    const int n = bg * 8 + fg;
    return n == 7 ? 0 : n == 0 ? 7 : n;
}

}  // namespace

int TerminalColour(int textColour) {
    return kAnsiOfTextColour[textColour & 7] + (textColour & 8);
}

CellStyle StyleOf(uint8_t attr, ColourDepth depth) {
    const int fg = attr & 15, bg = (attr >> 4) & 7;
    CellStyle style;
    style.blink = (attr & 0x80) != 0;
    switch (depth) {
        case ColourDepth::k16:
            style.pair = 1 + bg * 16 + fg;
            break;
        case ColourDepth::k8:
            style.pair = PairOf8(fg & 7, bg);
            style.bold = fg >= 8;
            break;
        case ColourDepth::kNone:
            style.bold = fg >= 8;
            style.reverse = bg != 0;
            break;
    }
    return style;
}

std::vector<PairColours> ColourPairs(ColourDepth depth) {
    std::vector<PairColours> pairs;
    const int foregrounds = depth == ColourDepth::k16 ? 16 : depth == ColourDepth::k8 ? 8 : 0;
    for (int bg = 0; bg < 8 && foregrounds > 0; ++bg) {
        for (int fg = 0; fg < foregrounds; ++fg) {
            const int pair = StyleOf(static_cast<uint8_t>(bg << 4 | fg), depth).pair;
            if (pair != 0) pairs.push_back({pair, TerminalColour(fg), TerminalColour(bg)});
        }
    }
    return pairs;
}

std::string SgrOf(uint8_t attr, ColourDepth depth) {
    const int fg = attr & 15, bg = (attr >> 4) & 7;
    std::string sgr = "\x1B[0";
    if (depth == ColourDepth::kNone) {
        if (fg >= 8) sgr += ";1";
        if (bg != 0) sgr += ";7";
    } else {
        const int ansiFg = TerminalColour(fg & 7);
        if (fg >= 8 && depth == ColourDepth::k16) {
            sgr += ";" + std::to_string(90 + ansiFg);
        } else {
            if (fg >= 8) sgr += ";1";
            sgr += ";" + std::to_string(30 + ansiFg);
        }
        sgr += ";" + std::to_string(40 + TerminalColour(bg));
    }
    return sgr + "m";
}

std::vector<CellRun> ChangedRuns(const ScreenCells& before, const ScreenCells& after) {
    std::vector<CellRun> runs;
    for (int row = 0; row < kRows; ++row) {
        const int base = row * kCols;
        int col = 0;
        while (col < kCols) {
            if (before[base + col] == after[base + col]) {
                ++col;
                continue;
            }
            const int start = col;
            while (col < kCols && before[base + col] != after[base + col]) ++col;
            runs.push_back({row + 1, start + 1, col - start});
        }
    }
    return runs;
}

std::vector<std::string> WrapWords(std::string_view utf8, int width) {
    width = std::max(width, 1);
    std::vector<std::string> lines;
    std::string line;
    int lineWidth = 0;
    auto flush = [&] {
        if (!line.empty()) lines.push_back(line);
        line.clear();
        lineWidth = 0;
    };
    size_t i = 0;
    while (i < utf8.size()) {
        while (i < utf8.size() && utf8[i] == ' ') ++i;
        const size_t start = i;
        int wordWidth = 0;
        while (i < utf8.size() && utf8[i] != ' ') {
            if ((static_cast<uint8_t>(utf8[i]) & 0xC0) != 0x80) ++wordWidth;
            ++i;
        }
        if (wordWidth == 0) break;
        std::string_view word = utf8.substr(start, i - start);
        if (lineWidth > 0 && lineWidth + 1 + wordWidth > width) flush();
        while (wordWidth > width) {  // a word longer than the line is cut
            size_t cut = 0;
            for (int n = 0; n < width; ++n) {
                do ++cut;
                while (cut < word.size() && (static_cast<uint8_t>(word[cut]) & 0xC0) == 0x80);
            }
            lines.emplace_back(word.substr(0, cut));
            word.remove_prefix(cut);
            wordWidth -= width;
        }
        if (lineWidth > 0) {
            line += ' ';
            ++lineWidth;
        }
        line += word;
        lineWidth += wordWidth;
    }
    flush();
    return lines;
}

struct CursesScreen::Curses {
    SCREEN* screen = nullptr;
    bool open = false;
};

std::unique_ptr<CursesScreen> CursesScreen::Open(FILE* in, FILE* out, const char* termType) {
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
    raw();  // Ctrl+C, Ctrl+S, Ctrl+Z are keys, not signals or flow control
    noecho();
    nonl();
    leaveok(stdscr, TRUE);
    curs_set(0);
    s->InitColours();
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

void CursesScreen::InitColours() {
    depth_ = ColourDepth::kNone;
    if (!has_colors() || start_color() == ERR) return;
    if (COLORS >= 16 && COLOR_PAIRS > 128) {
        depth_ = ColourDepth::k16;
        // Blank cells of the terminal keep its own colours, so that it can
        // clear with one short command: every cell of ours has a pair.
        use_default_colors();
    } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
        depth_ = ColourDepth::k8;
    } else {
        return;
    }
    for (const PairColours& p : ColourPairs(depth_)) {
        init_pair(static_cast<short>(p.pair), static_cast<short>(p.fg), static_cast<short>(p.bg));
    }
}

void CursesScreen::Resize(int rows, int cols) {
    resizeterm(rows, cols);
    tooSmall_ = rows < kRows || cols < kCols;
    sentValid_ = false;
    noticeShown_ = false;
    caretRow_ = caretCol_ = -1;
    werase(stdscr);
    clearok(curscr, TRUE);  // what the terminal shows after a resize is unknown
}

void CursesScreen::ShowNotice() {
    if (noticeShown_) return;
    noticeShown_ = true;
    werase(stdscr);
    const auto lines = WrapWords(kTooSmallNotice, COLS);
    const int top = std::max(0, (LINES - static_cast<int>(lines.size())) / 2);
    for (size_t i = 0; i < lines.size() && top + static_cast<int>(i) < LINES; ++i) {
        int width = 0;
        for (char c : lines[i]) width += (static_cast<uint8_t>(c) & 0xC0) != 0x80;
        mvwaddstr(stdscr, top + static_cast<int>(i), std::max(0, (COLS - width) / 2),
                  lines[i].c_str());
    }
    curs_set(0);
    leaveok(stdscr, TRUE);
    wrefresh(stdscr);
}

void CursesScreen::Paint(const ScreenCells& shown, const CellRun& run) {
    cchar_t cells[kCols];
    for (int i = 0; i < run.length; ++i) {
        const Cell cell = shown[(run.row - 1) * kCols + run.col - 1 + i];
        const CellStyle style = StyleOf(CellAttr(cell), depth_);
        attr_t attrs = A_NORMAL;
        if (style.bold) attrs |= A_BOLD;
        if (style.blink) attrs |= A_BLINK;
        if (style.reverse) attrs |= A_REVERSE;
        const wchar_t glyph[2] = {static_cast<wchar_t>(Cp437Glyph(CellChar(cell))), 0};
        setcchar(&cells[i], glyph, attrs, static_cast<short>(style.pair), nullptr);
    }
    mvwadd_wchnstr(stdscr, run.row - 1, run.col - 1, cells, run.length);
}

void CursesScreen::Present(const ScreenCells& shown, int caretRow, int caretCol) {
    if (tooSmall_) return ShowNotice();
    bool changed = false;
    if (sentValid_) {
        for (const CellRun& run : ChangedRuns(sent_, shown)) {
            Paint(shown, run);
            changed = true;
        }
    } else {
        for (int row = 1; row <= kRows; ++row) Paint(shown, {row, 1, kCols});
        changed = true;
    }
    sent_ = shown;
    sentValid_ = true;
    const bool visible = caretRow > 0;
    if (caretRow != caretRow_ || caretCol != caretCol_) {
        if (visible != (caretRow_ > 0)) curs_set(visible ? 1 : 0);
        leaveok(stdscr, visible ? FALSE : TRUE);
        caretRow_ = caretRow;
        caretCol_ = caretCol;
        changed = true;
    }
    // The writes above moved the window's cursor; the caret goes back on top.
    if (visible) wmove(stdscr, caretRow - 1, caretCol - 1);
    if (changed) wrefresh(stdscr);
}

void CursesScreen::Close() {
    if (!curses_ || !curses_->open) return;
    curses_->open = false;
    curs_set(1);
    endwin();
}

}  // namespace kamix

#if defined(__SANITIZE_ADDRESS__)
// ncurses keeps one block of its set-up for the life of the process, with no
// call to give it back: not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:new_prescr\n"; }
#endif
