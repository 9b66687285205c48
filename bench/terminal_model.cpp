/*
 * Replays a program's terminal output on a grid of cells and estimates the fewest bytes that turn
 * one grid into another. Feed splits the bytes into printable characters, control characters and
 * escape sequences; Put, LineFeed and Csi then change the grid, the cursor and the rendition in
 * force. Cells lie row after row, so a position is row * cols_ + col, both counted from 0 here. A
 * sequence cut off at the end of one Feed waits in pending_ for the next, so output must be fed in
 * order and without gaps. FloorBytes and ChangedCells need only two snapshots of the cells.
 */
#include "bench/terminal_model.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"

namespace kamix::bench {
namespace {

// The DEC line-drawing set over 0x5F..0x7E, as xterm shows it.
constexpr std::array<char32_t, 32> kLineDrawing = {
    U' ', U'◆', U'▒', U'␉', U'␌', U'␍', U'␊', U'°', U'±', U'␤', U'␋', U'┘', U'┐', U'┌', U'└', U'┼',
    U'⎺', U'⎻', U'─', U'⎼', U'⎽', U'├', U'┤', U'┴', U'┬', U'│', U'≤', U'≥', U'π', U'≠', U'£', U'·'};

size_t Utf8Length(char32_t ch) {
    return ch < 0x80 ? 1 : ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4;
}

// Right for 0 to 9999, which covers screen positions and colour numbers.
size_t Digits(int n) {
    return n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : 4;
}

// An empty parameter is kept as -1, so that Param can tell it from a written 0: ";5" gives {-1, 5}
// and an empty text gives {-1}. The result therefore has at least one element.
std::vector<int> Parameters(std::string_view text) {
    std::vector<int> params;
    int value = -1;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            value = (value < 0 ? 0 : value) * 10 + (c - '0');
        } else if (c == ';' || c == ':') {
            params.push_back(value);
            value = -1;
        }
    }
    params.push_back(value);
    return params;
}

int Param(const std::vector<int>& params, size_t i, int otherwise) {
    return i < params.size() && params[i] >= 0 ? params[i] : otherwise;
}

// The length of an SGR colour parameter: "31", "91", "101", "38;5;200".
size_t ColourLength(int colour, bool background) {
    if (colour < 8) return 2;
    if (colour < 16) return background ? 3 : 2;
    return 5 + Digits(colour);
}

// The bytes of one SGR sequence that leads from one rendition to another. When the state is known,
// only the differences count: switching a mode on takes one digit, switching it off two ("1"
// against "22"), and a default colour two ("39" or "49"). When it is unknown, every attribute of
// the target that is not the default is counted.
size_t SgrBytes(bool known, const Rendition& from, const Rendition& to) {
    if (known && from == to) return 0;
    std::vector<size_t> lengths;
    if (!known) {
        if (to.fg >= 0) lengths.push_back(ColourLength(to.fg, false));
        if (to.bg >= 0) lengths.push_back(ColourLength(to.bg, true));
        for (bool on : {to.bold, to.blink, to.reverse}) {
            if (on) lengths.push_back(1);
        }
        if (lengths.empty()) lengths.push_back(0);  // "\e[m"
    } else {
        if (from.fg != to.fg) lengths.push_back(to.fg < 0 ? 2 : ColourLength(to.fg, false));
        if (from.bg != to.bg) lengths.push_back(to.bg < 0 ? 2 : ColourLength(to.bg, true));
        const bool modes[3][2] = {
            {from.bold, to.bold}, {from.blink, to.blink}, {from.reverse, to.reverse}};
        for (const auto& m : modes) {
            if (m[0] != m[1]) lengths.push_back(m[1] ? 1 : 2);
        }
    }
    // From the default to bold red the lengths are 2 and 1, so 3 + 2 - 1 + 3 = 7 bytes, as in
    // "\e[31;1m".
    size_t bytes = 3 + lengths.size() - 1;  // "\e[", "m" and the separators
    for (size_t n : lengths) bytes += n;
    return bytes;
}

// The shortest move of the cursor from (fromRow, fromCol) (-1: unknown) to
// (row, col), all 0-based.
size_t MoveBytes(int fromRow, int fromCol, int row, int col) {
    if (row == fromRow && col == fromCol) return 0;
    // The absolute address works from anywhere, even an unknown position, so it is the starting
    // value that the shorter forms must beat. Column 0 needs no second parameter.
    size_t best = 3 + Digits(row + 1) + (col == 0 ? 0 : 1 + Digits(col + 1));  // "\e[r;cH"
    if (row == fromRow) {
        best = std::min(best, 3 + Digits(col + 1));  // "\e[cG"
        // A step of one column needs no number ("\e[C"). From column 10 to 13 in row 5 the
        // absolute address takes 7 bytes, the column address 5 and the step "\e[3C" 4, so 4 is
        // returned.
        if (col > fromCol)
            best = std::min(best, col - fromCol == 1 ? 3 : 3 + Digits(col - fromCol));
    }
    return best;
}

}  // namespace

// The scrolling region ends at the last row until CSI r sets another.
TerminalModel::TerminalModel(int rows, int cols)
    : rows_(rows), cols_(cols), cells_(static_cast<size_t>(rows * cols)), scrollBottom_(rows - 1) {}

std::string TerminalModel::RowText(int row) const {
    std::string text;
    for (int col = 1; col <= cols_; ++col) AppendUtf8(text, At(row, col).ch);
    return text;
}

void TerminalModel::Feed(std::string_view bytes) {
    pending_.append(bytes);
    // A view into pending_, so pending_ must not change before the loop is over; the bytes used up
    // are erased only after it.
    const std::string_view in = pending_;
    size_t i = 0;
    while (i < in.size()) {
        const auto c = static_cast<unsigned char>(in[i]);
        if (c == 0x1B) {
            // Each break in this loop leaves i at the start of the unfinished sequence, so the
            // next Feed reads it again from its first byte.
            if (i + 1 >= in.size()) break;
            const char kind = in[i + 1];
            if (kind == '[') {
                // Parameter bytes lie below 0x40; the first byte from 0x40 to 0x7E is the final
                // one, which names the command.
                size_t end = i + 2;
                while (end < in.size() && (in[end] < 0x40 || in[end] > 0x7E)) ++end;
                if (end >= in.size()) break;
                Csi(in.substr(i + 2, end - i - 2), in[end]);
                i = end + 1;
            } else if (kind == ']' || kind == 'P' || kind == '_' || kind == '^') {
                // A string: to BEL or ST; nothing of it shows.
                size_t end = i + 2;
                while (end < in.size() && in[end] != '\a' &&
                       !(in[end] == 0x1B && end + 1 < in.size() && in[end + 1] == '\\')) {
                    ++end;
                }
                // An ESC as the last byte may be the first half of ST, so the string waits for
                // more.
                if (end >= in.size() || (in[end] == 0x1B && end + 1 >= in.size())) break;
                i = end + (in[end] == '\a' ? 1 : 2);
            } else if (kind == '(' || kind == ')' || kind == '*' || kind == '+') {
                if (i + 2 >= in.size()) break;
                // '0' picks the line-drawing set and any other letter, as in "\e(B", switches it
                // off. G2 and G3 ('*' and '+') are only skipped, three bytes like the others.
                if (kind == '(') g0Lines_ = in[i + 2] == '0';
                if (kind == ')') g1Lines_ = in[i + 2] == '0';
                i += 3;
            } else {
                switch (kind) {
                    case '7':
                        savedRow_ = row_;
                        savedCol_ = col_;
                        break;
                    case '8':
                        row_ = savedRow_;
                        col_ = savedCol_;
                        wrapPending_ = false;
                        break;
                    case 'D':
                        LineFeed();
                        break;
                    case 'E':
                        col_ = 0;
                        LineFeed();
                        break;
                    case 'M':
                        if (row_ > 0) --row_;
                        break;
                    default:
                        break;
                }
                i += 2;
            }
            continue;
        }
        if (c < 0x20 || c == 0x7F) {
            switch (c) {
                case '\r':
                    col_ = 0;
                    wrapPending_ = false;
                    break;
                case '\n':
                case '\v':
                case '\f':
                    LineFeed();
                    break;
                case '\b':
                    if (col_ > 0) --col_;
                    wrapPending_ = false;
                    break;
                case '\t':
                    // To the next multiple of 8, but never past the edge: from column 3 to 8, and
                    // on 80 columns from 77 to 79 instead of 80.
                    col_ = std::min(cols_ - 1, (col_ / 8 + 1) * 8);
                    break;
                // Shift Out and Shift In choose whether Put looks at g1Lines_ or g0Lines_.
                case 0x0E:
                    shifted_ = true;
                    break;
                case 0x0F:
                    shifted_ = false;
                    break;
                default:
                    break;
            }
            ++i;
            continue;
        }
        // UTF-8
        const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (i + length > in.size()) break;
        // The lead byte gives its low bits and each later byte six more: E2 94 80 goes from 0x2
        // through 0x94 to 0x2500, the horizontal line.
        char32_t cp = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
        for (size_t k = 1; k < length; ++k)
            cp = cp << 6 | (static_cast<unsigned char>(in[i + k]) & 0x3F);
        Put(cp);
        i += length;
    }
    pending_.erase(0, i);
}

void TerminalModel::Put(char32_t ch) {
    // With line drawing on, 'q' (0x71) is entry 0x71 - 0x5F = 18, the horizontal line.
    if ((shifted_ ? g1Lines_ : g0Lines_) && ch >= 0x5F && ch <= 0x7E) ch = kLineDrawing[ch - 0x5F];
    // The wrap put off by a character in the last column happens now, before the next one is
    // stored. A row filled exactly to its end thus does not scroll the screen until more text
    // comes.
    if (wrapPending_) {
        col_ = 0;
        LineFeed();
        wrapPending_ = false;
    }
    cells_[row_ * cols_ + col_] = {ch, rendition_};
    // Kept after the translation, for CSI b. The drawn characters all lie outside 0x5F..0x7E, so a
    // repeat through Put is not translated a second time.
    lastChar_ = ch;
    if (col_ == cols_ - 1) {
        wrapPending_ = true;
    } else {
        ++col_;
    }
}

// Only the bottom row of the scrolling region scrolls. A cursor below the region moves down and
// stops at the last row of the screen; the column stays as it is.
void TerminalModel::LineFeed() {
    if (row_ == scrollBottom_) {
        ScrollUp(scrollTop_, scrollBottom_);
    } else if (row_ < rows_ - 1) {
        ++row_;
    }
}

void TerminalModel::ScrollUp(int top, int bottom) {
    // The target starts before the source, so a forward copy is right although the two overlap.
    // With top equal to bottom nothing is copied and the one row is just cleared.
    std::copy(cells_.begin() + (top + 1) * cols_, cells_.begin() + (bottom + 1) * cols_,
              cells_.begin() + top * cols_);
    Erase(bottom * cols_, (bottom + 1) * cols_);
}

// Clears the half-open range of cell indexes [from, to), cut to the grid, and leaves the cursor
// alone.
void TerminalModel::Erase(int from, int to) {
    ModelCell blank;
    blank.rendition.bg = rendition_.bg;  // as a terminal that erases in the current colour
    std::fill(cells_.begin() + std::max(0, from), cells_.begin() + std::min(to, rows_ * cols_),
              blank);
}

void TerminalModel::Csi(std::string_view parameters, char final) {
    const bool isPrivate = !parameters.empty() && (parameters[0] == '?' || parameters[0] == '>' ||
                                                   parameters[0] == '=' || parameters[0] == '<');
    if (isPrivate) return;  // modes: nothing that shows
    const std::vector<int> p = Parameters(parameters);
    // For moves and counts, a missing parameter and 0 both mean 1. J and K read theirs again with
    // 0 as the default, because there 0 is a mode of its own.
    const int n = std::max(1, Param(p, 0, 1));
    const int here = row_ * cols_ + col_;
    // The moves below add and subtract without looking at the edges, so each must end here, or Put
    // would index outside cells_. An explicit move also cancels a wrap still waiting.
    auto clampCursor = [&] {
        row_ = std::clamp(row_, 0, rows_ - 1);
        col_ = std::clamp(col_, 0, cols_ - 1);
        wrapPending_ = false;
    };
    switch (final) {
        case 'H':
        case 'f':
            row_ = Param(p, 0, 1) - 1;
            col_ = Param(p, 1, 1) - 1;
            clampCursor();
            break;
        case 'A':
            row_ -= n;
            clampCursor();
            break;
        case 'B':
            row_ += n;
            clampCursor();
            break;
        case 'C':
            col_ += n;
            clampCursor();
            break;
        case 'D':
            col_ -= n;
            clampCursor();
            break;
        case 'E':
            row_ += n;
            col_ = 0;
            clampCursor();
            break;
        case 'F':
            row_ -= n;
            col_ = 0;
            clampCursor();
            break;
        case 'G':
        case '`':
            col_ = n - 1;
            clampCursor();
            break;
        case 'd':
            row_ = n - 1;
            clampCursor();
            break;
        case 'J': {
            const int mode = Param(p, 0, 0);
            if (mode == 0) Erase(here, rows_ * cols_);
            if (mode == 1) Erase(0, here + 1);
            if (mode >= 2) Erase(0, rows_ * cols_);
            break;
        }
        case 'K': {
            const int mode = Param(p, 0, 0);
            const int lineStart = row_ * cols_;
            if (mode == 0) Erase(here, lineStart + cols_);
            if (mode == 1) Erase(lineStart, here + 1);
            if (mode == 2) Erase(lineStart, lineStart + cols_);
            break;
        }
        case 'X':
            Erase(here, here + std::min(n, cols_ - col_));
            break;
        case '@': {
            auto line = cells_.begin() + row_ * cols_;
            const int count = std::min(n, cols_ - col_);
            // Opens a gap by shifting to the right, hence the backward copy over overlapping
            // cells. On 80 columns, 3 at column 70 move 70..76 to 73..79 and clear 70..72; what
            // was in 77..79 is lost.
            std::copy_backward(line + col_, line + cols_ - count, line + cols_);
            Erase(here, here + count);
            break;
        }
        case 'P': {
            auto line = cells_.begin() + row_ * cols_;
            const int count = std::min(n, cols_ - col_);
            // The reverse, closing a gap to the left: 3 at column 70 move 73..79 to 70..76 and
            // clear 77..79.
            std::copy(line + col_ + count, line + cols_, line + col_);
            Erase(row_ * cols_ + cols_ - count, row_ * cols_ + cols_);
            break;
        }
        case 'S':
            for (int k = 0; k < n; ++k) ScrollUp(scrollTop_, scrollBottom_);
            break;
        case 'b':
            // Goes through Put, so repeated characters wrap and scroll like typed ones.
            for (int k = 0; k < n; ++k) Put(lastChar_);
            break;
        case 'm':
            Sgr(p);
            break;
        case 'r':
            scrollTop_ = std::clamp(Param(p, 0, 1) - 1, 0, rows_ - 1);
            // Held at or below the top row, so that ScrollUp never gets a region upside down.
            // Without parameters the region is the whole screen again.
            scrollBottom_ = std::clamp(Param(p, 1, rows_) - 1, scrollTop_, rows_ - 1);
            row_ = col_ = 0;
            wrapPending_ = false;
            break;
        case 's':
            savedRow_ = row_;
            savedCol_ = col_;
            break;
        case 'u':
            row_ = savedRow_;
            col_ = savedCol_;
            wrapPending_ = false;
            break;
        default:
            break;
    }
}

// Applies the parameters from left to right to the rendition that later characters take; cells
// already written keep theirs.
void TerminalModel::Sgr(const std::vector<int>& p) {
    struct Mode {
        int on, off;
        bool Rendition::*flag;
    };
    static constexpr Mode kModes[] = {
        {1, 22, &Rendition::bold}, {5, 25, &Rendition::blink}, {7, 27, &Rendition::reverse}};
    struct Colours {
        int first, last, offset;
        int Rendition::*colour;
    };
    // Each range maps to colour numbers 0 to 15: 94 becomes 94 - 90 + 8 = 12, a bright foreground,
    // and 41 becomes 1, a background.
    static constexpr Colours kColours[] = {{30, 37, 0, &Rendition::fg},
                                           {90, 97, 8, &Rendition::fg},
                                           {40, 47, 0, &Rendition::bg},
                                           {100, 107, 8, &Rendition::bg}};
    for (size_t i = 0; i < p.size(); ++i) {
        // An empty parameter counts as 0, so a bare "\e[m" resets everything.
        const int v = p[i] < 0 ? 0 : p[i];
        if (v == 0) rendition_ = {};
        for (const Mode& m : kModes) {
            if (v == m.on || v == m.off) rendition_.*m.flag = v == m.on;
        }
        for (const Colours& c : kColours) {
            if (v >= c.first && v <= c.last) rendition_.*c.colour = v - c.first + c.offset;
        }
        if (v == 39) rendition_.fg = -1;
        if (v == 49) rendition_.bg = -1;
        if (v == 38 || v == 48) {
            int colour = -1;
            if (Param(p, i + 1, 0) == 5) {
                colour = Param(p, i + 2, 0);
                // Steps over the parameters that belong to the colour; otherwise the 5 in
                // "38;5;200" would be taken for blink.
                i += 2;
            } else if (Param(p, i + 1, 0) == 2) {
                colour = 256;  // a direct colour: only "not one of the 256"
                i += 4;
            }
            (v == 38 ? rendition_.fg : rendition_.bg) = colour;
        }
    }
}

size_t ChangedCells(const std::vector<ModelCell>& before, const std::vector<ModelCell>& after) {
    size_t changed = 0;
    for (size_t i = 0; i < before.size() && i < after.size(); ++i) changed += before[i] != after[i];
    return changed;
}

// Walks the grid in reading order and adds up, for each run of changed cells, one cursor move, the
// SGR changes and the characters. Both snapshots must have the same size and rows of cols cells.
// Two neighbouring ASCII cells turned to reverse in row 4 from column 9, as the only change, cost
// 7 for "\e[5;10H", 4 for "\e[7m" and 2 for the letters: 13 bytes.
size_t FloorBytes(const std::vector<ModelCell>& before, const std::vector<ModelCell>& after,
                  int cols) {
    size_t total = 0;
    // The rendition at the start is not assumed, so the first changed cell pays for its attributes
    // in full.
    bool known = false;
    Rendition inForce;
    int cursorRow = -1, cursorCol = -1;
    const int rows = static_cast<int>(after.size()) / cols;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols;) {
            const size_t base = static_cast<size_t>(row * cols);
            if (before[base + col] == after[base + col]) {
                ++col;
                continue;
            }
            total += MoveBytes(cursorRow, cursorCol, row, col);
            for (; col < cols && before[base + col] != after[base + col]; ++col) {
                const ModelCell& cell = after[base + col];
                total += SgrBytes(known, inForce, cell.rendition);
                inForce = cell.rendition;
                known = true;
                total += Utf8Length(cell.ch);
            }
            // After a run that reaches the last column the cursor is waiting to wrap, so its place
            // counts as unknown and the next move uses the absolute address.
            cursorRow = col < cols ? row : -1;
            cursorCol = col < cols ? col : -1;
        }
    }
    return total;
}

}  // namespace kamix::bench
