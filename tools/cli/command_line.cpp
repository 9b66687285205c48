/*
 * Reads a tool's command line against its table of options, and prints the French help and errors
 * from the same table. Start drives the rest: Parse walks the arguments and hands each value to
 * its option's callback, then the tool's own check judges the operands. Parse prints nothing; it
 * leaves a mistake as text in the parsed line, and the first one ends the walk. Start sends help
 * to the standard output and errors to the standard error.
 */
#include "tools/cli/command_line.h"

#include <algorithm>
#include <iostream>

#include "platform/terminal/painter.h"

namespace kamix::cli {
namespace {

constexpr size_t kHelpWidth = 80;

const Option* Find(const Tool& tool, std::string_view name) {
    for (const Option& o : tool.options) {
        if (o.name == name) return &o;
    }
    return nullptr;
}

// The width of a UTF-8 text in characters: every byte but the continuation
// bytes starts one.
size_t Width(std::string_view utf8) {
    // The help's columns are padded by this count, since a byte count would push accented text out
    // of line: "é" is two bytes but one column.
    return static_cast<size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string OptionHead(const Option& o) {
    std::string head(o.name);
    if (!o.valueName.empty()) head += " " + std::string(o.valueName);
    return head;
}

}  // namespace

std::string Quoted(std::string_view text) {
    return "« " + std::string(text) + " »";
}

ParsedLine Parse(const Tool& tool, int argc, const char* const* argv) {
    ParsedLine line;
    bool optionsEnded = false;
    for (int i = 1; i < argc && line.error.empty(); ++i) {
        const std::string arg = argv[i];
        // A lone "-" is an operand, and after "--" so is everything else, even a name that begins
        // with a dash.
        if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
            line.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            line.help = true;
            return line;
        }
        // Without "=" the find gives npos and substr keeps the whole argument; "--texte=a=b"
        // splits at the first "=" into "--texte" and "a=b".
        const size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const Option* option = Find(tool, name);
        if (option == nullptr) {
            line.error = "option inconnue : " + Quoted(arg) + ".";
            break;
        }
        std::string value;
        if (option->valueName.empty()) {
            if (equals != std::string::npos) {
                line.error = "l'option " + name + " ne prend pas de valeur.";
                break;
            }
        } else if (equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < argc) {
            // The next argument is taken whatever it looks like, so "--texte --help" makes
            // "--help" the value.
            value = argv[++i];
        } else {
            line.error = "l'option " + name + " attend " + std::string(option->valueName) + ".";
            break;
        }
        // Catches both forms, "--csv=" and an empty next argument, before the callback sees them.
        if (!option->valueName.empty() && value.empty()) {
            line.error = "l'option " + name + " attend " + std::string(option->valueName) +
                         ", pas une valeur vide.";
            break;
        }
        line.error = option->take(value);
    }
    return line;
}

void PrintHelp(const Tool& tool, std::ostream& out) {
    out << "Usage : " << tool.name << " [OPTION...] " << tool.operands << "\n\n"
        << tool.summary << "\n";
    if (!tool.options.empty()) out << "\nOptions :\n";
    size_t width = Width("--help, -h");
    for (const Option& o : tool.options) width = std::max(width, Width(OptionHead(o)));
    // Each option's help beside it, its words broken into lines of 80 columns.
    const size_t indent = 2 + width + 2;
    auto row = [&](const std::string& head, std::string_view help) {
        // Only the first line of a help text carries the head; lead then turns to blanks. If
        // "--help, -h" is the widest head, width is 10, indent 14, and 66 columns remain for the
        // words.
        std::string lead = "  " + head + std::string(width - Width(head) + 2, ' ');
        for (const std::string& line : WrapWords(help, static_cast<int>(kHelpWidth - indent))) {
            out << lead << line << "\n";
            lead = std::string(indent, ' ');
        }
    };
    for (const Option& o : tool.options) row(OptionHead(o), o.help);
    row("--help, -h", "affiche cette aide");
    if (!tool.epilogue.empty()) out << "\n" << tool.epilogue << "\n";
}

void PrintError(const Tool& tool, std::string_view message, std::ostream& out) {
    out << tool.name << " : " << message << "\n"
        << "« " << tool.name << " --help » donne l'aide.\n";
}

void Complain(const Tool& tool, std::string_view message) {
    std::cerr << tool.name << " : " << message << "\n";
}

std::optional<int> Start(const Tool& tool, int argc, const char* const* argv, ParsedLine& line,
                         const std::function<std::string(const ParsedLine&)>& check) {
    line = Parse(tool, argc, argv);
    if (line.help) {
        PrintHelp(tool, std::cout);
        return kExitDone;
    }
    // The check runs only on a line that parsed, so by then every option given has had its
    // callback run.
    if (line.error.empty()) line.error = check(line);
    if (line.error.empty()) return std::nullopt;
    PrintError(tool, line.error, std::cerr);
    return kExitUsage;
}

}  // namespace kamix::cli
