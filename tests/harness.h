// A program on the headless backend: a scratch directory for its files, the
// platform with its script, and the program's state (UI state, records,
// navigation) with the colour scheme in force.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "main/program_state.h"
#include "platform/headless/headless.h"
#include "tests/key_print.h"

namespace kamix::test {

// A fresh directory under the system's temporary folder, removed at the end.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    // Writes a file of bytes (code page 437, as shipped).
    void Write(const std::string& name, std::string_view bytes) const;
    std::string Read(const std::string& name) const;
    bool Exists(const std::string& name) const;

private:
    std::filesystem::path path_;
};

// Lines joined with CR LF, each ended by one, from UTF-8 text.
std::string DatLines(std::initializer_list<std::string_view> utf8Lines);

// A chapter of ten numbered choices whose answer is always 1 ("1. oui").
std::string TenChoices();

// A text file of 120 short lines for scenarios: line n is "t<n>" except the
// lines whose wording a scenario relies on (menu lines with their hot keys,
// buttons, the farewell). Code page 437, CR LF.
std::string TestTextFile();

// The shipped data (data/*.txt) in the form they ship in, code page 437 with
// CR LF, as tools/datconv makes them, written into a directory.
void ShipCourse(const ScratchDir& dir);

// The start-up's wording of the printer-error dialog, from the text bank.
void SetPrinterErrorWording(ProgramState& g);

struct Harness {
    Harness();
    // Fills TextBank from TestTextFile(), and the printer-error dialog's
    // wording from it, as the start-up does.
    void UseTestTexts();
    ScratchDir dir;
    HeadlessPlatform platform;
    ProgramState g;
    // Row text as UTF-8, and a cell's attribute.
    std::string Row(int row) const { return platform.Row(row); }
    // The text of columns col..col+len-1 of a row, as UTF-8.
    std::string Cells(int row, int col, int len) const;
};

// The whole program on the headless backend, in a scratch directory with the
// scenarios' text file and settings (colour, music, no mouse).
struct Program {
    Program();
    ScratchDir dir;
    HeadlessPlatform platform{dir.Path()};
    ProgramState g{platform};

    // Runs the program until it ends or the script does; true when it ended.
    bool Run();
    bool Shows(const std::string& utf8) const;
    // The row of the highlighted line of the menu drawn last, at a column.
    int Highlighted(int col) const;
    // The chooser's first question takes a new name by default: the name.
    Program& StartAs(const std::string& name);
    // Looks at the screen once the program has drawn what the keys before led to.
    Program& Check(std::function<void()> f);
};

// Runs `body` in a child process and waits for it at most `seconds`: its
// exit status (an exception counts as 99), minus the signal that ended it,
// or nothing when it was still running then (it is killed). `memoryLimit`
// (bytes, 0 none) bounds its address space, so that a fault that floods
// memory fails the test instead of the machine.
std::optional<int> RunInChild(const std::function<int()>& body, double seconds,
                              size_t memoryLimit = 0);

// Runs a step of the program until the script has been used up; returns
// true when it stopped for that reason (the usual end of a scenario).
template <typename F>
bool RunUntilScriptEnds(F&& step) {
    try {
        step();
    } catch (const HeadlessPlatform::ScriptEnd&) {
        return true;
    }
    return false;
}

}  // namespace kamix::test
