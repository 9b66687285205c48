// The command line of a teacher's tool: its options as one table, a French
// --help made from it, and a French message for every mistake. A new option
// is one more row of the table.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kamix::cli {

struct Option {
    std::string_view name;       // "--csv"
    std::string_view valueName;  // "FICHIER" for an option that takes a value; "" for a switch
    std::string_view help;       // French, UTF-8
    // Takes the value ("" for a switch); returns a French message when the
    // value cannot be used, "" otherwise.
    std::function<std::string(const std::string& value)> take;
};

struct Tool {
    std::string_view name;      // "kamix-classe"
    std::string_view operands;  // "DOSSIER"
    std::string_view summary;   // what the tool does, French, one paragraph
    std::vector<Option> options;
    std::string_view epilogue;  // the exit status and the like, French
};

struct ParsedLine {
    std::vector<std::string> operands;
    bool help = false;  // --help or -h: nothing else counts
    std::string error;  // French, without the tool's name; "" when the line is good
};

// Options may come anywhere, as "--name VALUE" or "--name=VALUE"; "--" ends
// them. The options' `take` run in the order given.
ParsedLine Parse(const Tool& tool, int argc, const char* const* argv);

// The --help text: usage, summary, the options, the epilogue.
void PrintHelp(const Tool& tool, std::ostream& out);

// "kamix-classe : MESSAGE" on `out`, then where the help is.
void PrintError(const Tool& tool, std::string_view message, std::ostream& out);

// "kamix-classe : MESSAGE" on the standard error.
void Complain(const Tool& tool, std::string_view message);

// The start of a tool's main(): parses the command line into `line` and has
// `check` judge its operands (a French message, or "" when they will do).
// Returns the exit status when the tool is done already: the help printed,
// or a bad command line said with where the help is.
std::optional<int> Start(const Tool& tool, int argc, const char* const* argv, ParsedLine& line,
                         const std::function<std::string(const ParsedLine&)>& check);

// « text »: how the tools quote a name in their messages.
std::string Quoted(std::string_view text);

// Exit statuses shared by the tools.
constexpr int kExitDone = 0;
constexpr int kExitWithFaults = 1;  // done, but something was left aside (said on stderr)
constexpr int kExitUsage = 2;       // a bad command line or an unusable input: nothing done

}  // namespace kamix::cli
