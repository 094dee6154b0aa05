#include "platform/command_line.h"

#include <algorithm>
#include <ostream>

#ifndef ORVEX_VERSION
#error "the build sets ORVEX_VERSION from the project's version"
#endif

namespace orvex {

namespace {

constexpr std::string_view package_name = "orvex-tools";

constexpr ProgramOption help_option{"--help", "", "show this help and end (also -h)"};
constexpr ProgramOption version_option{"--version", "", "show the version and end"};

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
    return {};
}

std::string option_column(const ProgramOption& option) {
    std::string text(option.name);
    if (!option.argument.empty()) text += " " + std::string(option.argument);
    return text;
}

const ProgramOption* find_option(const ProgramText& program, std::string_view name) {
    if (name == help_option.name) return &help_option;
    if (name == version_option.name) return &version_option;
    auto it = std::ranges::find(program.options, name, &ProgramOption::name);
    return it == program.options.end() ? nullptr : &*it;
}

}  // namespace

bool CommandLine::has(std::string_view name) const {
    return std::ranges::any_of(given, [&](const auto& g) { return g.first == name; });
}

std::optional<std::string> CommandLine::value(std::string_view name) const {
    for (auto it = given.rbegin(); it != given.rend(); ++it)
        if (it->first == name) return it->second;
    return std::nullopt;
}

std::string_view suite_version() { return ORVEX_VERSION; }

std::string version_line(std::string_view program) {
    return std::string(program) + " (" + std::string(package_name) + ") " + std::string(suite_version());
}

std::string usage_line(const ProgramText& program) {
    std::string line = "usage: " + std::string(program.name) + " [--help] [--version]";
    for (const ProgramOption& option : program.options) line += " [" + option_column(option) + "]";
    return line;
}

std::string usage_error(std::string_view program, std::string_view problem, std::string_view usage) {
    return std::string(program) + ": " + std::string(problem) + "; " + std::string(usage);
}

std::string setting_lines(std::span<const Setting> settings) {
    std::string text;
    for (Setting s : settings) text += setting_line(s);
    return text;
}

std::string help_text(const ProgramText& program) {
    std::string text = usage_line(program) + "\n" + std::string(program.purpose) + "\n";
    if (!program.start.empty()) text += "\n" + std::string(program.start) + "\n";
    if (!program.settings.empty())
        text += "\nSettings (environment variables, read once at start-up):\n" + setting_lines(program.settings);
    if (!program.printing.empty()) text += "\n" + std::string(program.printing) + "\n";

    text += "\nOptions:\n";
    std::vector<ProgramOption> all{help_option, version_option};
    all.insert(all.end(), program.options.begin(), program.options.end());
    size_t width = 0;
    for (const auto& o : all) width = std::max(width, option_column(o).size());
    for (const auto& o : all) {
        std::string column = option_column(o);
        column.resize(width + 2, ' ');
        text += "  " + column + std::string(o.help) + "\n";
    }
    text += "\nSee " + std::string(program.name) + "(1) and orvex-files(5).\n";
    return text;
}

CommandLine read_command_line(const ProgramText& program, int argc, const char* const* argv, std::ostream& out,
                              std::ostream& err) {
    CommandLine line;
    auto refuse = [&](const std::string& problem) {
        err << usage_error(program.name, problem, usage_line(program)) << "\n";
        err.flush();
        line.exit_status = 2;
        return line;
    };

    for (int i = 1; i < argc; ++i) {
        std::string_view word = argv[i] ? argv[i] : "";
        if (word == "-h") word = help_option.name;
        if (word == "--") {
            if (i + 1 < argc) return refuse("unexpected argument '" + std::string(argv[i + 1]) + "'");
            break;
        }
        if (!word.starts_with("--")) {
            if (word.starts_with("-") && word.size() > 1) return refuse("unknown option '" + std::string(word) + "'");
            return refuse("unexpected argument '" + std::string(word) + "'");
        }
        const size_t equals = word.find('=');
        const std::string_view name = word.substr(0, equals);
        const ProgramOption* option = find_option(program, name);
        if (!option) return refuse("unknown option '" + std::string(name) + "'");

        std::string value;
        if (option->argument.empty()) {
            if (equals != std::string_view::npos) return refuse("option '" + std::string(name) + "' takes no value");
        } else if (equals != std::string_view::npos) {
            value = std::string(word.substr(equals + 1));
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            return refuse("option '" + std::string(name) + "' needs " + std::string(option->argument));
        }
        line.given.emplace_back(std::string(name), std::move(value));
    }

    // Asked for help or the version, a program answers that alone, whatever else was given.
    // An answer that could not be written (a full disk, a closed pipe) is no success.
    auto answer = [&](const std::string& text) {
        out << text;
        out.flush();
        line.exit_status = out ? 0 : 1;
        if (!out) err << program.name << ": standard output cannot be written\n";
    };
    if (line.has(help_option.name))
        answer(help_text(program));
    else if (line.has(version_option.name))
        answer(version_line(program.name) + "\n");
    return line;
}

}  // namespace orvex
