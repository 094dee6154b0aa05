// What --help, --help-all and a usage error tell about a program and its subcommands.

#include <algorithm>
#include <vector>

#include "platform/command_line.h"
#include "platform/command_line_builtins.h"

namespace orvex {

namespace {

namespace builtin = command_line_builtins;

// Each text is a whole block ending in its own line end, so setting_lines can join blocks with
// nothing between them. Continuation lines are indented 18 columns, which puts them under the
// description on the first line; a new entry has to keep to that column.
std::string setting_line(Setting setting) {
    switch (setting) {
    case Setting::Drives:
        return "  ORVEX_DRIVES    drive mounts, C=/path;D=/other/path (default: C is the parent\n"
               "                  of the current directory, which is then C:\\ORVEX)\n";
    case Setting::Printer:
        return "  ORVEX_PRINTER   where printer output goes: dir:PATH (default dir:PRINTER),\n"
               "                  pdf:PATH, file:PATH, dev:PATH, lp[:QUEUE] or lp-raw[:QUEUE]\n";
    case Setting::Paper:
        return "  ORVEX_PAPER     the sheet the PDF pages are drawn on and the spooler is asked\n"
               "                  for: letter or a4 (default: the system's paper from\n"
               "                  PAPERSIZE, PAPERCONF or /etc/papersize, else letter)\n";
    case Setting::Labels:
        return "  ORVEX_LABELS    Mail Format labels in the PDF onto sheets of labels NAME, as\n"
               "                  orvexdb labels lists them (Avery 5160); ORVEX_LABELS_START=N\n"
               "                  begins on cell N, ORVEX_LABELS_OUTLINE=1 draws the cells\n";
    case Setting::EscDelay:
        return "  ORVEX_ESCDELAY  milliseconds after a lone Esc byte before it counts as the\n"
               "                  Esc key (default 25)\n";
    }
    // Reached only by a value that none of the cases names; the empty text then adds nothing to
    // the list.
    return {};
}

// As the usage line shows an option: its long name and its value.
std::string usage_column(const ProgramOption& option) {
    std::string text(option.name);
    // An option without a value gets no trailing space, which would otherwise show inside the
    // brackets of the usage line: "--out" with the argument "FILE" gives "--out FILE", "--help"
    // stays as it is.
    if (!option.argument.empty()) text += " " + std::string(option.argument);
    return text;
}

// As the list of options shows it: with its short name, if it has one.
std::string option_column(const ProgramOption& option) {
    if (option.short_name.empty()) return usage_column(option);
    return std::string(option.short_name) + ", " + usage_column(option);
}

// Square brackets mark what may be left out and dots what may be repeated: FILE, [FILE], [FILE...]
// or FILE... for the four counts. The usage line and the Arguments table both take their text from
// here, so they can't disagree.
std::string argument_column(const ProgramArgument& argument) {
    const std::string name(argument.name);
    switch (argument.count) {
    case ProgramArgument::Count::One: return name;
    case ProgramArgument::Count::Optional: return "[" + name + "]";
    case ProgramArgument::Count::AnyNumber: return "[" + name + "...]";
    case ProgramArgument::Count::OneOrMore: return name + "...";
    }
    return name;
}

// Two columns: the names, as wide as the widest, then what each is.
std::string table(const std::vector<std::pair<std::string, std::string_view>>& rows) {
    // Measured over all rows before any is written, because the first row already needs the final
    // width. It counts bytes, so the help column lines up for names of single-byte characters.
    size_t width = 0;
    for (const auto& row : rows) width = std::max(width, row.first.size());
    std::string text;
    for (const auto& [column, help] : rows) {
        std::string padded = column;
        // Never cuts a name, since width is at least its length. With "--help" and "--version" the
        // width is 9, both names are padded to 11, and after the two leading blanks the help
        // starts in column 14.
        padded.resize(width + 2, ' ');
        text += "  " + padded + std::string(help) + "\n";
    }
    return text;
}

// The first list is taken by value so that the declared options can be appended to it: built-in
// options come first, and both kinds share one table and so one column width.
std::string options_table(std::vector<ProgramOption> all, std::span<const ProgramOption> declared) {
    all.insert(all.end(), declared.begin(), declared.end());
    // The composed names are owned by the rows, while the help texts are only viewed; what they
    // view must last until table returns.
    std::vector<std::pair<std::string, std::string_view>> rows;
    for (const ProgramOption& o : all) rows.emplace_back(option_column(o), o.help);
    return "\nOptions:\n" + table(rows);
}

// Kept apart from the sections so that help_all_text, which joins many of them, ends with these
// pointers just once.
std::string see_also(const ProgramText& program) {
    return "\nSee " + std::string(program.name) + "(1) and orvex-files(5).\n";
}

// Everything the program's --help tells but the pointers at its end.
std::string program_section(const ProgramText& program) {
    // Every optional part below brings its own leading line end, so a part that is left out leaves
    // no double gap.
    std::string text = usage_line(program) + "\n" + std::string(program.purpose) + "\n";
    if (!program.start.empty()) text += "\n" + std::string(program.start) + "\n";
    if (!program.subcommands.empty()) {
        std::vector<std::pair<std::string, std::string_view>> rows;
        for (const ProgramSubcommand& s : program.subcommands) rows.emplace_back(std::string(s.name), s.summary);
        text += "\nSubcommands:\n" + table(rows);
    }
    if (!program.settings.empty())
        text += "\nSettings (environment variables, read once at start-up):\n" + setting_lines(program.settings);
    if (!program.printing.empty()) text += "\n" + std::string(program.printing) + "\n";

    // These two are present for every program, so the options table is never empty.
    std::vector<ProgramOption> builtins{builtin::help, builtin::version};
    if (!program.subcommands.empty()) builtins.push_back(builtin::help_all);
    return text + options_table(builtins, program.options);
}

// Starts with the usage line and carries no pointers at its end, so it serves both as the body of
// one subcommand's help and as one piece of the --help-all text.
std::string subcommand_section(const ProgramText& program, const ProgramSubcommand& subcommand) {
    std::string text = usage_line(program, subcommand) + "\n" + std::string(subcommand.summary) + "\n";
    if (!subcommand.arguments.empty()) {
        std::vector<std::pair<std::string, std::string_view>> rows;
        for (const ProgramArgument& a : subcommand.arguments) rows.emplace_back(argument_column(a), a.help);
        text += "\nArguments:\n" + table(rows);
    }
    // Only --help is listed as built in here; --version and --help-all appear in the program's own
    // section.
    text += options_table({builtin::help}, subcommand.options);
    if (!subcommand.notes.empty()) text += "\n" + std::string(subcommand.notes) + "\n";
    return text;
}

}  // namespace

// Returned without a line end, which the section functions add. A program without subcommands that
// declares "--out FILE" gives "usage: PROG [--help] [--version] [--out FILE]".
std::string usage_line(const ProgramText& program) {
    std::string line = "usage: " + std::string(program.name);
    // A program of subcommands leaves --help and --version out: its line is long enough, and
    // a usage error says where the subcommands are listed.
    if (program.subcommands.empty()) line += " [--help] [--version]";
    for (const ProgramOption& option : program.options) line += " [" + usage_column(option) + "]";
    if (!program.subcommands.empty()) line += " SUBCOMMAND [ARGS]";
    return line;
}

// Options come before arguments. Options are bracketed here, but arguments aren't, because
// argument_column has already added brackets where they belong: "usage: PROG SUB [--out FILE]
// INPUT...".
std::string usage_line(const ProgramText& program, const ProgramSubcommand& subcommand) {
    std::string line = "usage: " + std::string(program.name) + " " + std::string(subcommand.name);
    for (const ProgramOption& option : subcommand.options) line += " [" + usage_column(option) + "]";
    for (const ProgramArgument& argument : subcommand.arguments) line += " " + argument_column(argument);
    return line;
}

// Gives one line, "PROG: problem; usage", with no line end of its own.
std::string usage_error(std::string_view program, std::string_view problem, std::string_view usage) {
    return std::string(program) + ": " + std::string(problem) + "; " + std::string(usage);
}

// Keeps the order in which the program lists its settings and adds no heading; an empty list gives
// an empty text.
std::string setting_lines(std::span<const Setting> settings) {
    std::string text;
    for (Setting s : settings) text += setting_line(s);
    return text;
}

std::string help_text(const ProgramText& program) {
    std::string text = program_section(program);
    // The hint goes between the options table and the closing pointers, and only where there are
    // subcommands to ask about.
    if (!program.subcommands.empty())
        text += "\nRun " + std::string(program.name) + " SUBCOMMAND --help for the details of one subcommand.\n";
    return text + see_also(program);
}

std::string help_text(const ProgramText& program, const ProgramSubcommand& subcommand) {
    return subcommand_section(program, subcommand) + see_also(program);
}

// The program's section comes first, then each subcommand's in declared order, with a blank line
// before each. Without subcommands the result equals help_text(program).
std::string help_all_text(const ProgramText& program) {
    std::string text = program_section(program);
    for (const ProgramSubcommand& s : program.subcommands) text += "\n" + subcommand_section(program, s);
    return text + see_also(program);
}

}  // namespace orvex
