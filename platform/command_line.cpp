/*
 * Turns argv into options, a subcommand and argument words, or into an exit status with the answer
 * already printed. read_command_line makes one pass from left to right, in which the subcommand,
 * once read, changes which options are known and where plain words go. Help and version requests
 * are recorded like other options and answered after that pass. A caller must look at exit_status
 * first: when it is set the program has to end, and the other members may be only partly filled.
 */
#include "platform/command_line.h"

#include <algorithm>
#include <ostream>

#include "platform/command_line_builtins.h"
#include "platform/text/terminal_text.h"

#ifndef ORVEX_VERSION
#error "the build sets ORVEX_VERSION from the project's version"
#endif

namespace orvex {

namespace {

namespace builtin = command_line_builtins;

constexpr std::string_view package_name = "orvex-tools";

using Count = ProgramArgument::Count;

// The options a word may name where it stands: before a subcommand (or in a program without
// them) the program's own, after it the subcommand's.
const ProgramOption* find_option(const ProgramText& program, const ProgramSubcommand* subcommand,
                                 std::string_view name) {
    // Looked up ahead of the declared tables, so a program or subcommand cannot give these two
    // names another meaning.
    if (name == "-h" || name == builtin::help.name) return &builtin::help;
    std::span<const ProgramOption> declared = subcommand ? subcommand->options : program.options;
    // After a subcommand, the version and help-all names are known only if that subcommand
    // declares them itself.
    if (!subcommand) {
        if (name == builtin::version.name) return &builtin::version;
        if (name == builtin::help_all.name && !program.subcommands.empty()) return &builtin::help_all;
    }
    auto it = std::ranges::find_if(declared, [&](const ProgramOption& o) {
        return o.name == name || (!o.short_name.empty() && o.short_name == name);
    });
    // The pointer leads into the caller's own option table, or to a builtin, so nothing here owns
    // it.
    return it == declared.end() ? nullptr : &*it;
}

const ProgramSubcommand* find_subcommand(const ProgramText& program, std::string_view name) {
    auto it = std::ranges::find(program.subcommands, name, &ProgramSubcommand::name);
    return it == program.subcommands.end() ? nullptr : &*it;
}

// "-3" is a record number or a value, never an option: no option is named by digits.
bool looks_negative(std::string_view word) {
    // "-3" and "-12" match; "-", "-3a" and "-1.5" do not and are left to the other rules.
    return word.size() > 1 && word[0] == '-' &&
           std::ranges::all_of(word.substr(1), [](char c) { return c >= '0' && c <= '9'; });
}

std::string subcommand_names(const ProgramText& program) {
    std::string names;
    for (const ProgramSubcommand& s : program.subcommands) names += (names.empty() ? "" : ", ") + std::string(s.name);
    return names;
}

}  // namespace

// Options are recorded under their full name even when typed short, so ask for the long form here
// and in value().
bool CommandLine::has(std::string_view name) const {
    return std::ranges::any_of(given, [&](const auto& g) { return g.first == name; });
}

std::optional<std::string> CommandLine::value(std::string_view name) const {
    // Searched from the back so that a repeated option's last value wins. A flag that was given
    // yields an empty string, which differs from the nullopt of an absent one.
    for (auto it = given.rbegin(); it != given.rend(); ++it)
        if (it->first == name) return it->second;
    return std::nullopt;
}

// Gives the first word recorded under the name; an argument typed as an empty word looks the same
// as one not given.
std::string CommandLine::argument(std::string_view name) const {
    auto it = std::ranges::find(arguments, name, &std::pair<std::string, std::string>::first);
    return it == arguments.end() ? std::string() : it->second;
}

std::vector<std::string> CommandLine::all_arguments(std::string_view name) const {
    std::vector<std::string> words;
    for (const auto& [argument, word] : arguments)
        if (argument == name) words.push_back(word);
    return words;
}

std::string_view suite_version() { return ORVEX_VERSION; }

std::string version_line(std::string_view program) {
    return std::string(program) + " (" + std::string(package_name) + ") " + std::string(suite_version());
}

CommandLine read_command_line(const ProgramText& program, int argc, const char* const* argv, std::ostream& out,
                              std::ostream& err) {
    CommandLine line;
    const ProgramSubcommand* subcommand = nullptr;
    const bool has_subcommands = !program.subcommands.empty();
    // The one line may quote an argument: its control characters go out escaped.
    auto refuse_with = [&](const std::string& message) {
        err << terminal_text(message) << "\n";
        err.flush();
        line.exit_status = 2;
        return line;
    };
    // The usage shown depends on how far the reading got: the subcommand's own once it is known,
    // otherwise the program's.
    auto refuse = [&](const std::string& problem) {
        std::string usage = subcommand ? usage_line(program, *subcommand) : usage_line(program);
        if (!subcommand && has_subcommands) usage += "; " + std::string(program.name) + " --help lists the subcommands";
        return refuse_with(usage_error(program.name, problem, usage));
    };

    size_t next_argument = 0;  // of the subcommand's, the one the next word fills
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i] ? argv[i] : "";
        // Only the first "--" is swallowed; a second one is an ordinary word. The subcommand may
        // still come after it.
        if (!options_ended && word == "--") {
            options_ended = true;
            continue;
        }
        // A lone "-" is an ordinary word. A negative number is one only after a subcommand; before
        // it, "-3" is looked up as an option and refused if unknown.
        const bool is_option = !options_ended && word.size() > 1 && word.starts_with('-') &&
                               !(subcommand && looks_negative(word));
        if (is_option) {
            const bool is_long = word.starts_with("--");
            // Cut at the first equals sign, so "--out=a=b" has the value "a=b". Short options are
            // not cut there: "-o=x" has the value "=x".
            const size_t equals = is_long ? word.find('=') : std::string_view::npos;
            // A short option may have its value joined to it: -oFILE.
            const std::string_view name = is_long ? word.substr(0, equals) : word.substr(0, 2);
            const ProgramOption* option = find_option(program, subcommand, name);
            // Short flags cannot be bundled: if -a is a flag, "-ab" is refused as a whole rather
            // than read as -a and -b.
            if (!option || (!is_long && option->argument.empty() && word.size() > 2)) {
                const std::string unknown(is_long ? name : word);
                if (!subcommand && has_subcommands) return refuse("\"" + unknown + "\" is not an option");
                return refuse("unknown option '" + unknown + "'");
            }

            std::string value;
            if (option->argument.empty()) {
                if (equals != std::string_view::npos)
                    return refuse("option '" + std::string(option->name) + "' takes no value");
            } else if (equals != std::string_view::npos) {
                value = std::string(word.substr(equals + 1));
            } else if (!is_long && word.size() > 2) {
                value = std::string(word.substr(2));
            } else if (i + 1 < argc) {
                // The next word is taken whatever it looks like, even "--help", and the step of i
                // keeps it from being read again as an option.
                value = argv[++i];
            } else {
                return refuse("option '" + std::string(option->name) + "' needs " + std::string(option->argument));
            }
            line.given.emplace_back(std::string(option->name), std::move(value));
            continue;
        }

        if (!subcommand && has_subcommands) {
            subcommand = find_subcommand(program, word);
            // In the place of a subcommand, the answer names them all rather than the usage.
            if (!subcommand)
                return refuse_with(std::string(program.name) + ": \"" + std::string(word) +
                                   "\" is not a subcommand; the subcommands are " + subcommand_names(program) + " (" +
                                   std::string(program.name) + " --help tells more)");
            line.subcommand = std::string(word);
            continue;
        }
        // A program without subcommands ends here at its first plain word, since it has no
        // arguments to fill.
        if (!subcommand || next_argument >= subcommand->arguments.size())
            return refuse("unexpected argument '" + std::string(word) + "'");
        const ProgramArgument& argument = subcommand->arguments[next_argument];
        line.arguments.emplace_back(std::string(argument.name), std::string(word));
        // A repeating argument is not stepped past, so it takes the words that follow. With one
        // NAME and then any number of FIELD=VALUE, the words "a b c" give NAME a, and FIELD=VALUE
        // b and c.
        if (argument.count == Count::One || argument.count == Count::Optional) ++next_argument;
    }

    // Asked for help or the version, a program answers that alone, whatever else was given.
    // An answer that could not be written (a full disk, a closed pipe) is no success.
    auto answer = [&](const std::string& text) {
        out << text;
        // Output may sit in a buffer, so a failed write can show only at the flush; testing the
        // stream before it could report success wrongly.
        out.flush();
        line.exit_status = out ? 0 : 1;
        if (!out) err << program.name << ": standard output cannot be written\n";
        return line;
    };
    // Answered before the checks below, so help for a subcommand works without its required
    // arguments. When several are given, help wins over help-all, and that over the version.
    if (line.has(builtin::help.name)) return answer(subcommand ? help_text(program, *subcommand) : help_text(program));
    if (line.has(builtin::help_all.name)) return answer(help_all_text(program));
    if (line.has(builtin::version.name)) return answer(version_line(program.name) + "\n");

    if (has_subcommands && !subcommand) return refuse("A subcommand is required");
    // Checked in declared order, so the message names the first argument missing. Optional and
    // AnyNumber arguments may stay empty.
    if (subcommand)
        for (const ProgramArgument& argument : subcommand->arguments) {
            const bool needed = argument.count == Count::One || argument.count == Count::OneOrMore;
            const bool given = std::ranges::any_of(line.arguments,
                                                   [&](const auto& a) { return a.first == argument.name; });
            if (needed && !given) return refuse(std::string(argument.name) + " is missing");
        }
    // exit_status is still unset here, which tells the caller to go on and run.
    return line;
}

}  // namespace orvex
