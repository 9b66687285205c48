// What a terminal shows after the bytes a program wrote to it: a small model
// of an xterm-like terminal (cursor moves, erasing, SGR renditions, UTF-8
// text, the line-drawing character set), enough for the output of KAMIX1,
// dialog and whiptail. From two states of it, the floor: the fewest bytes
// any program needs to bring the terminal from one to the other, writing
// only the cells that change.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kamix::bench {

// A rendition as SGR sets it: colours 0..255 (-1 the terminal's own) and
// the modes.
struct Rendition {
    int fg = -1, bg = -1;
    bool bold = false, blink = false, reverse = false;
    bool operator==(const Rendition&) const = default;
};

struct ModelCell {
    char32_t ch = U' ';
    Rendition rendition;
    bool operator==(const ModelCell&) const = default;
};

class TerminalModel {
public:
    TerminalModel(int rows, int cols);

    void Feed(std::string_view bytes);
    const std::vector<ModelCell>& Cells() const { return cells_; }
    const ModelCell& At(int row, int col) const { return cells_[(row - 1) * cols_ + col - 1]; }
    // Row `row` (from 1) as UTF-8, without the renditions.
    std::string RowText(int row) const;
    int Rows() const { return rows_; }
    int Cols() const { return cols_; }

private:
    void Put(char32_t ch);
    void LineFeed();
    void Csi(std::string_view parameters, char final);
    void Sgr(const std::vector<int>& params);
    void Erase(int from, int to);  // cell indices, `to` excluded
    void ScrollUp(int top, int bottom);

    int rows_, cols_;
    std::vector<ModelCell> cells_;
    int row_ = 0, col_ = 0;  // 0-based
    bool wrapPending_ = false;
    Rendition rendition_;
    int savedRow_ = 0, savedCol_ = 0;
    int scrollTop_ = 0, scrollBottom_;
    bool g0Lines_ = false, g1Lines_ = false, shifted_ = false;  // line-drawing sets
    char32_t lastChar_ = U' ';                                  // what "\e[nb" repeats
    std::string pending_;  // an unfinished sequence or UTF-8 character
};

// The floor for changing `before` into `after` (cells of one model size):
// each run of changed cells of a row placed by the shortest cursor move
// ("\e[r;cH", or on the same row "\e[cG" or "\e[nC"), each change of
// rendition written as one SGR sequence of only what changes (the first in
// full: what is in force before is not known), each character in UTF-8.
size_t FloorBytes(const std::vector<ModelCell>& before, const std::vector<ModelCell>& after,
                  int cols);

// The number of cells that differ.
size_t ChangedCells(const std::vector<ModelCell>& before, const std::vector<ModelCell>& after);

}  // namespace kamix::bench
