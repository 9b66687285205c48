/*
 * Turns text-mode attributes and cells into terminal bytes, sending only what differs from what
 * the terminal already shows. A frame is compared with the last one sent, each changed run is
 * painted after a cursor move, and a rendition tracker emits the colour and mode changes between
 * cells. Painter and tracker both remember the terminal's state (cells, cursor, caret, rendition),
 * so the returned bytes must reach the terminal complete and in order. A change of size or a
 * notice makes that memory invalid, and the next frame then clears the screen and sends
 * everything.
 */
#include "platform/terminal/painter.h"

#include <algorithm>

#include "platform/cp437.h"

namespace kamix {
namespace {

// Text-mode colours 0..7 (black, blue, green, cyan, red, magenta, brown,
// grey) in the terminal's ANSI order (black, red, green, yellow, blue,
// magenta, cyan, white).
constexpr int kAnsiOfTextColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The parameters of a plain SGR sequence ("\e[1;31m" -> "1;31"; "\e[m" ->
// "0"), nothing for any other string.
std::optional<std::string> SgrParameters(std::string_view sequence) {
    if (sequence.size() < 3 || !sequence.starts_with("\x1B[") || !sequence.ends_with('m')) {
        return std::nullopt;
    }
    const std::string_view inner = sequence.substr(2, sequence.size() - 3);
    // A private marker or any other byte outside digits and semicolons disqualifies the sequence,
    // which is then sent as it stands instead of being merged.
    if (inner.find_first_not_of("0123456789;") != std::string_view::npos) return std::nullopt;
    // The explicit "0" matters because Rendition::Change joins parameters and takes an empty list
    // to mean that nothing is waiting to be sent.
    return inner.empty() ? std::string("0") : std::string(inner);
}

}  // namespace

int TerminalColour(int textColour) {
    // The low three bits are reordered and the brightness bit is kept: 9 (bright blue) gives 4 + 8
    // = 12.
    return kAnsiOfTextColour[textColour & 7] + (textColour & 8);
}

CellStyle StyleOf(uint8_t attr, ColourDepth depth) {
    // Attribute 0x1E gives foreground 14 and background 1; with 16 colours that becomes 11 on 4,
    // with 8 colours 3 on 4 in bold.
    const int fg = attr & 15, bg = (attr >> 4) & 7;
    CellStyle style;
    style.blink = (attr & 0x80) != 0;
    switch (depth) {
        case ColourDepth::k16:
            style.fg = TerminalColour(fg);
            style.bg = TerminalColour(bg);
            break;
        case ColourDepth::k8:
            style.fg = TerminalColour(fg & 7);
            style.bg = TerminalColour(bg);
            style.bold = fg >= 8;
            break;
        case ColourDepth::kNone:
            style.bold = fg >= 8;
            style.reverse = bg != 0;
            break;
    }
    return style;
}

std::string SgrOf(uint8_t attr, ColourDepth depth) {
    const int fg = attr & 15, bg = (attr >> 4) & 7;
    // The leading 0 drops whatever was in force, so the result does not depend on earlier output.
    // 0x1E becomes "0;93;44" with 16 colours and "0;1;33;44" with 8.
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
            // Indexes here count from 0 and the run from 1: changes at indexes 3 and 4 give column
            // 4, length 2. A single equal cell ends a run, and so does the end of the row.
            const int start = col;
            while (col < kCols && before[base + col] != after[base + col]) ++col;
            runs.push_back({row + 1, start + 1, col - start});
        }
    }
    return runs;
}

std::vector<std::string> WrapWords(std::string_view utf8, int width) {
    // With a width of 0 the cutting loop below would take nothing off the word and never end.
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
            // UTF-8 continuation bytes (10xxxxxx) are not counted, so the width is in characters,
            // one column each.
            if ((static_cast<uint8_t>(utf8[i]) & 0xC0) != 0x80) ++wordWidth;
            ++i;
        }
        if (wordWidth == 0) break;
        std::string_view word = utf8.substr(start, i - start);
        // The extra 1 is the joining space: at width 10, "hello" takes a word of 4 (5 + 1 + 4) but
        // not one of 5.
        if (lineWidth > 0 && lineWidth + 1 + wordWidth > width) flush();
        // Any line begun earlier has just been flushed, since such a word cannot fit behind it, so
        // the pieces stay in order. At width 4 a word of 10 gives two full lines, and the
        // remaining 2 columns start a line that later words may join.
        while (wordWidth > width) {  // a word longer than the line is cut
            size_t cut = 0;
            for (int n = 0; n < width; ++n) {
                // Takes one lead byte and then its continuation bytes, so a cut never falls inside
                // a character.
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

std::string WithoutPadding(std::string_view capability) {
    std::string out;
    for (size_t i = 0; i < capability.size(); ++i) {
        if (capability.substr(i, 2) == "$<") {
            const size_t end = capability.find('>', i);
            // A "$<" with no closing bracket, or with other characters inside, is ordinary text
            // and is kept.
            if (end != std::string_view::npos &&
                capability.substr(i + 2, end - i - 2).find_first_not_of("0123456789.*/") ==
                    std::string_view::npos) {
                // The loop's own increment then steps past the closing bracket.
                i = end;
                continue;
            }
        }
        out += capability[i];
    }
    return out;
}

// Only a reference is kept, so the strings must outlive this object.
Rendition::Rendition(const TerminalStrings& strings) : strings_(strings) {}

// The reset string of a terminal often selects the plain character set as
// well as the plain rendition ("\e(B\e[m"); the program never changes the
// character set, so inside a change only its SGR part counts.
Rendition::Piece Rendition::PieceOf(const std::string& sequence, bool isReset) const {
    if (isReset && (sequence.ends_with("\x1B[m") || sequence.ends_with("\x1B[0m"))) {
        return {"0", {}};
    }
    // The raw view points into the caller's string, so that string must outlive the piece; Change
    // passes members of strings_.
    return {SgrParameters(sequence), sequence};
}

void Rendition::Change(std::string& out, const CellStyle& style) {
    if (known_ && style == current_) return;
    // Modes and colours are switched off by the reset, which then comes first.
    const bool fromReset = !known_ || (current_.bold && !style.bold) ||
                           (current_.blink && !style.blink) ||
                           (current_.reverse && !style.reverse) ||
                           (current_.fg >= 0 && style.fg < 0) || (current_.bg >= 0 && style.bg < 0);
    // After a reset nothing of the old style survives, so every mode and colour still wanted is
    // sent again. Going from bold yellow on blue to plain yellow on blue sends the reset and both
    // colours.
    const CellStyle was = fromReset ? CellStyle{} : current_;
    // Six is the most one change can need: reset, bold, blink, reverse, foreground and background.
    Piece pieces[6];
    int count = 0;
    if (fromReset) pieces[count++] = PieceOf(strings_.reset, true);
    if (style.bold && !was.bold) pieces[count++] = PieceOf(strings_.bold, false);
    if (style.blink && !was.blink) pieces[count++] = PieceOf(strings_.blink, false);
    if (style.reverse && !was.reverse) pieces[count++] = PieceOf(strings_.reverse, false);
    if (style.fg >= 0 && style.fg != was.fg) {
        pieces[count++] = PieceOf(strings_.foreground[style.fg & 15], false);
    }
    if (style.bg >= 0 && style.bg != was.bg) {
        pieces[count++] = PieceOf(strings_.background[style.bg & 7], false);
    }
    // Consecutive plain SGR pieces go out as one sequence.
    std::string parameters;
    auto flush = [&] {
        if (parameters.empty()) return;
        out += "\x1B[";
        out += parameters;
        out += 'm';
        parameters.clear();
    };
    for (int i = 0; i < count; ++i) {
        if (pieces[i].parameters) {
            if (!parameters.empty()) parameters += ';';
            parameters += *pieces[i].parameters;
        } else {
            // The parameters gathered so far must go out before the raw string, or the pieces
            // would take effect out of order.
            flush();
            out += pieces[i].raw;
        }
    }
    flush();
    current_ = style;
    known_ = true;
}

void Rendition::Reset(std::string& out) {
    out += strings_.reset;
    current_ = {};
    known_ = true;
}

// The tracker refers to the strings_ member, not to the moved-from argument; strings_ is declared
// first and so is already built.
FramePainter::FramePainter(TerminalStrings strings, ColourDepth depth)
    : strings_(std::move(strings)), depth_(depth), rendition_(strings_) {}

// Forgetting the cursor and the caret makes the next MoveTo and SetCaret send their strings,
// whatever was sent before.
void FramePainter::Resize(int rows, int cols) {
    fullSize_ = rows == kRows && cols == kCols;
    sentValid_ = false;
    cursorRow_ = cursorCol_ = 0;
    caretShown_.reset();
}

void FramePainter::MoveTo(std::string& out, int row, int col) {
    // Real positions start at 1, so the unknown position 0 never matches and a move is sent.
    if (row == cursorRow_ && col == cursorCol_) return;
    out += strings_.moveTo(row, col);
    cursorRow_ = row;
    cursorCol_ = col;
}

void FramePainter::ClearAll(std::string& out) {
    rendition_.Reset(out);  // the cleared screen takes the terminal's own colours
    out += strings_.clear;
    // Clearing homes the cursor, so painting that starts at row 1, column 1 needs no move.
    cursorRow_ = cursorCol_ = 1;
}

void FramePainter::Paint(std::string& out, const ScreenCells& shown, const CellRun& run) {
    MoveTo(out, run.row, run.col);
    for (int i = 0; i < run.length; ++i) {
        const int col = run.col + i;
        const Cell cell = shown[(run.row - 1) * kCols + col - 1];
        const bool scrolls =
            fullSize_ && strings_.lastCellScrolls && run.row == kRows && col == kCols;
        // Without a way to switch the margins off, writing the corner cell would scroll the whole
        // screen up.
        if (scrolls && strings_.marginsOff.empty()) break;  // left unwritten
        rendition_.Change(out, StyleOf(CellAttr(cell), depth_));
        if (scrolls) out += strings_.marginsOff;
        AppendUtf8(out, Cp437Glyph(CellChar(cell)));
        if (scrolls) out += strings_.marginsOn;
    }
    // Each glyph advances the cursor one column: a run of 3 from column 5 leaves it at column 8.
    cursorCol_ = run.col + run.length;
    // After the last column the terminal's cursor waits to wrap: unknown.
    if (cursorCol_ > kCols) cursorRow_ = cursorCol_ = 0;
}

void FramePainter::SetCaret(std::string& out, bool visible) {
    // An empty caretShown_ equals neither true nor false, so the first call after a change of size
    // always sends.
    if (caretShown_ == visible) return;
    out += visible ? strings_.showCaret : strings_.hideCaret;
    caretShown_ = visible;
}

std::string FramePainter::Frame(const ScreenCells& shown, int caretRow, int caretCol) {
    std::string out;
    if (sentValid_) {
        for (const CellRun& run : ChangedRuns(sent_, shown)) Paint(out, shown, run);
    } else {
        ClearAll(out);
        for (int row = 1; row <= kRows; ++row) Paint(out, shown, {row, 1, kCols});
    }
    // From here on these cells count as being on the terminal; the next frame is compared with
    // them.
    sent_ = shown;
    sentValid_ = true;
    // The cursor is placed before the caret is shown, so a hidden caret reappears in its new
    // place.
    if (caretRow > 0) {
        MoveTo(out, caretRow, caretCol);
        SetCaret(out, true);
    } else {
        SetCaret(out, false);
    }
    return out;
}

std::string FramePainter::Notice(std::span<const std::string> lines, int rows, int cols) {
    std::string out;
    SetCaret(out, false);
    ClearAll(out);
    // Three lines on 25 rows give top 11, so the first stands on row 12. More lines than rows
    // start at the top, and the loop drops those past the bottom.
    const int top = std::max(0, (rows - static_cast<int>(lines.size())) / 2);
    for (size_t i = 0; i < lines.size() && top + static_cast<int>(i) < rows; ++i) {
        int width = 0;
        for (char c : lines[i]) width += (static_cast<uint8_t>(c) & 0xC0) != 0x80;
        // A line of 20 columns on 80 starts at column 31; one wider than the terminal starts at
        // column 1.
        MoveTo(out, top + static_cast<int>(i) + 1, std::max(0, (cols - width) / 2) + 1);
        out += lines[i];
        // Where the text left the cursor is not tracked, so the next line gets a move of its own.
        cursorRow_ = cursorCol_ = 0;
    }
    sentValid_ = false;  // the screen comes back whole
    return out;
}

// Only the rendition is reset; the caret's visibility and the screen's contents stay as they are.
std::string FramePainter::Finish() {
    std::string out;
    rendition_.Reset(out);
    return out;
}

}  // namespace kamix
