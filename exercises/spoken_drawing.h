// The drawings of a statement as the read-aloud key reads them: a teacher
// does not read a drawing out as the labels it is made of. The question of
// a blank inside a drawing is the calculation the drawing shows (an
// addition tree's addition, a column sum, a step of a chain of arrows, one
// of several calculations on a line); a drawing that asks nothing itself (a
// grid, a table, a tree or a figure to look at) is said as one sentence,
// "Regarde la grille.". Lines are code page 437; columns are bytes.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/exercise_file.h"

namespace kamix {

struct StatementBlank {
    int line = 0;  // from 1
    size_t at = 0, length = 0;
};

// The statement while blank `answers.size()` waits: its lines, its blanks
// as the fill-in activity asks them (the runs of ░ in reading order, as many
// as there are expected texts, at most ten), and the answers given so far.
class BlankStatement {
public:
    BlankStatement(const ExerciseRecord& record, std::span<const std::string> answers);

    const std::vector<StatementBlank>& Blanks() const { return blanks_; }
    int LineCount() const { return static_cast<int>(lines_.size()) - 1; }
    const std::string& Written(int line) const { return lines_[static_cast<size_t>(line)]; }
    // Columns [from, to) of `line` with the answers given in their blanks.
    std::string Filled(int line, size_t from = 0, size_t to = std::string::npos) const;
    // The word, number or blank that covers `column` of `line` (or starts
    // within two columns of it), with its answer when given; "" for none.
    std::string ValueAt(int line, size_t column) const;

private:
    std::vector<std::string> lines_;  // from 1
    std::vector<StatementBlank> blanks_;
    std::span<const std::string> answers_;
};

// What blank `k` asks, said as one line of the course (code page 437, the
// blank as ░), and the statement lines its drawing covers, which are not
// read again around it. `first` is 0 when the blank's own line says it.
struct BlankQuestion {
    std::string line;
    int first = 0, last = 0;
};
BlankQuestion QuestionOfBlank(const BlankStatement& statement, size_t k);

// The drawings among statement lines 1..count that hold no blank, each as
// the lines it covers and the sentence that says it.
struct Drawing {
    int first = 0, last = 0;
    std::string_view said;  // UTF-8
};
std::vector<Drawing> DrawingsOf(std::span<const std::string> lines, int count);

}  // namespace kamix
