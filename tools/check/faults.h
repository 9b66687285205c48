// The checker's findings: each names the file, the exercise (0 for a file
// as a whole or for TXT.DAT) or the text line, and says what is wrong in
// words a teacher editing the files can act on.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kamix::check {

struct Fault {
    std::string file;
    std::string where;  // "exercise 3", "line 52", or empty
    std::string reason;
};

class Faults {
public:
    void Add(std::string file, std::string where, std::string reason) {
        list_.push_back({std::move(file), std::move(where), std::move(reason)});
    }
    bool empty() const { return list_.empty(); }
    size_t size() const { return list_.size(); }
    const std::vector<Fault>& list() const { return list_; }

    void Print(std::ostream& out) const {
        for (const auto& f : list_) {
            out << f.file;
            if (!f.where.empty()) out << ", " << f.where;
            out << ": " << f.reason << "\n";
        }
    }

private:
    std::vector<Fault> list_;
};

}  // namespace kamix::check
