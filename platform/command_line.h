#pragma once
// The command line every program of the suite shares. `--help` and `--version` are answered
// before anything touches the terminal (so they work in a pipe, over SSH without a tty, in a
// package's test); an option the program does not know is a usage error (one line on stderr,
// status 2), so a typo never starts a full-screen program. A program may declare options of
// its own beside the two common ones, or subcommands, each with its own arguments, options
// and --help.

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvex {

// The environment settings a program reads at start-up; --help describes each that it names.
enum class Setting { Drives, Printer, Paper, Labels, EscDelay };

// What each full-screen program reads: the drives, the printer, the paper and the Esc delay.
inline constexpr Setting full_screen_settings[] = {
    Setting::Drives, Setting::Printer, Setting::Paper, Setting::EscDelay};
// The printing paragraph of a program that prints nothing but still checks the printer settings.
inline constexpr std::string_view prints_nothing =
    "It prints nothing; ORVEX_PRINTER and ORVEX_PAPER are only checked (one that\n"
    "cannot be used ends it with status 2).";

struct ProgramOption {
    std::string_view name;             // "--print-last"
    std::string_view argument;         // empty: a flag; otherwise the value's name in the help ("NAME")
    std::string_view help;             // one line
    std::string_view short_name = {};  // "-o", for an option typed often; CommandLine gives `name`
};

// A word of a subcommand that is not an option (its folder, its file), in the order typed.
struct ProgramArgument {
    enum class Count { One, Optional, AnyNumber, OneOrMore };
    std::string_view name;  // "NAME", "FIELD=VALUE": the help's name, and what CommandLine finds it by
    std::string_view help;  // one line
    Count count = Count::One;
};

// A subcommand's arguments are filled in order: those it needs first, then an optional one, or
// one that takes every word left (only the last may).
struct ProgramSubcommand {
    std::string_view name;     // "import"
    std::string_view summary;  // one line, in the program's --help
    std::span<const ProgramArgument> arguments = {};
    std::span<const ProgramOption> options = {};
    std::string_view notes = {};  // the paragraphs that end its --help
};

// What --help tells about a program.
struct ProgramText {
    std::string_view name = {};     // "reportgen"
    std::string_view purpose = {};  // what it does, a line or two
    std::string_view start = {};    // where it must be started and what it needs there
    std::span<const Setting> settings = {};
    std::string_view printing = {};                       // where printed reports go (or that it prints nothing)
    std::span<const ProgramOption> options = {};          // a program of subcommands: those before the subcommand
    std::span<const ProgramSubcommand> subcommands = {};  // none: the program takes no arguments
};

// The options given, in order, and whether the program must end at once.
struct CommandLine {
    std::vector<std::pair<std::string, std::string>> given;      // name, value ("" for a flag)
    std::optional<int> exit_status;                              // 0 after --help or --version, 2 after a usage error
    std::string subcommand;                                      // the one named, "" in a program without them
    std::vector<std::pair<std::string, std::string>> arguments;  // the argument's name, the word

    bool has(std::string_view name) const;
    std::optional<std::string> value(std::string_view name) const;        // the last one given
    std::string argument(std::string_view name) const;                    // "" when not given
    std::vector<std::string> all_arguments(std::string_view name) const;  // of a repeated one, in order
};

// Reads argv[1..]. --help and --version print to `out`; a usage error (an unknown option, a
// missing or unwanted value, an argument where the program takes none, a subcommand not named
// or not known, an argument missing) prints one line to `err`. --help after a subcommand tells
// that subcommand; a program of subcommands also answers --help-all.
CommandLine read_command_line(const ProgramText& program, int argc, const char* const* argv, std::ostream& out,
                              std::ostream& err);

// The version of the suite, fixed by the build.
std::string_view suite_version();
std::string version_line(std::string_view program);  // "reportgen (orvex-tools) 1.0.0"
std::string usage_line(const ProgramText& program);  // "usage: reportgen [--help] [--version]"
std::string usage_line(const ProgramText& program, const ProgramSubcommand& subcommand);
std::string help_text(const ProgramText& program);
std::string help_text(const ProgramText& program, const ProgramSubcommand& subcommand);
std::string help_all_text(const ProgramText& program);  // the program's help and every subcommand's

// The one-line answer to a bad command line: "NAME: PROBLEM; usage: ...".
std::string usage_error(std::string_view program, std::string_view problem, std::string_view usage);

// One line per setting, as --help and the tools' own help show it.
std::string setting_lines(std::span<const Setting> settings);

}  // namespace orvex
