// The shared command line: what each form of argv answers, with a program that declares
// options of its own beside --help and --version.

#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orvex {
namespace {

constexpr ProgramOption extra_options[] = {
    {"--print-last", "", "print the last report design again"},
    {"--design", "NAME", "use the report design NAME"},
};
constexpr Setting some_settings[] = {Setting::Drives, Setting::Printer, Setting::Paper};
constexpr ProgramText sample{
    .name = "sample",
    .purpose = "Does what a sample does.",
    .start = "Start it anywhere.",
    .settings = some_settings,
    .printing = "It prints nothing.",
    .options = extra_options,
};
constexpr ProgramText bare{.name = "bare", .purpose = "Takes nothing."};

struct Parsed {
    CommandLine line;
    std::string out, err;
};

Parsed parse(const ProgramText& program, std::vector<const char*> args) {
    args.insert(args.begin(), program.name.data());
    std::ostringstream out, err;
    Parsed p{read_command_line(program, static_cast<int>(args.size()), args.data(), out, err), {}, {}};
    p.out = out.str();
    p.err = err.str();
    return p;
}

struct Case {
    const char* what;
    std::vector<const char*> args;
    std::optional<int> status;  // nullopt: the program runs
    const char* err;            // the one line on stderr, "" for none
};

TEST(CommandLine, AnswersEachFormOfArguments) {
    const std::string usage = "usage: sample [--help] [--version] [--print-last] [--design NAME]";
    const Case cases[] = {
        {"nothing given: the program runs", {}, std::nullopt, ""},
        {"a declared flag", {"--print-last"}, std::nullopt, ""},
        {"a declared value, separate", {"--design", "ANNUAL"}, std::nullopt, ""},
        {"a declared value, joined", {"--design=ANNUAL"}, std::nullopt, ""},
        {"help", {"--help"}, 0, ""},
        {"help by its short name", {"-h"}, 0, ""},
        {"version", {"--version"}, 0, ""},
        {"help wins over what else is valid", {"--print-last", "--help"}, 0, ""},
        {"an unknown option", {"--bogus"}, 2, "sample: unknown option '--bogus'; "},
        {"an unknown short option", {"-x"}, 2, "sample: unknown option '-x'; "},
        {"an unknown option beside help", {"--help", "--bogus"}, 2, "sample: unknown option '--bogus'; "},
        {"an argument", {"FILE"}, 2, "sample: unexpected argument 'FILE'; "},
        {"a lone dash is an argument", {"-"}, 2, "sample: unexpected argument '-'; "},
        {"an argument after --", {"--", "--help"}, 2, "sample: unexpected argument '--help'; "},
        {"a flag given a value", {"--version=2"}, 2, "sample: option '--version' takes no value; "},
        {"a value missing at the end", {"--design"}, 2, "sample: option '--design' needs NAME; "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = parse(sample, c.args);
        EXPECT_EQ(p.line.exit_status, c.status);
        if (*c.err) {
            EXPECT_EQ(p.err, std::string(c.err) + usage + "\n") << "one line of usage on stderr";
            EXPECT_EQ(p.out, "");
        } else {
            EXPECT_EQ(p.err, "");
        }
        if (!c.status) { EXPECT_EQ(p.out, "") << "a program that runs has printed nothing"; }
    }
}

TEST(CommandLine, GivesTheDeclaredOptionsToTheProgram) {
    auto p = parse(sample, {"--design", "ANNUAL", "--print-last", "--design=LABELS"});
    EXPECT_FALSE(p.line.exit_status);
    EXPECT_TRUE(p.line.has("--print-last"));
    EXPECT_EQ(p.line.value("--design"), "LABELS") << "the last one given counts";
    EXPECT_FALSE(p.line.has("--help"));
    EXPECT_EQ(p.line.value("--print-last"), "");
    EXPECT_EQ(parse(sample, {}).line.value("--design"), std::nullopt);
}

TEST(CommandLine, HelpTellsPurposeStartSettingsPrintingAndOptions) {
    auto p = parse(sample, {"--help"});
    EXPECT_EQ(p.out,
              "usage: sample [--help] [--version] [--print-last] [--design NAME]\n"
              "Does what a sample does.\n"
              "\n"
              "Start it anywhere.\n"
              "\n"
              "Settings (environment variables, read once at start-up):\n"
              "  ORVEX_DRIVES    drive mounts, C=/path;D=/other/path (default: C is the parent\n"
              "                  of the current directory, which is then C:\\ORVEX)\n"
              "  ORVEX_PRINTER   where printer output goes: dir:PATH (default dir:PRINTER),\n"
              "                  pdf:PATH, file:PATH, dev:PATH, lp[:QUEUE] or lp-raw[:QUEUE]\n"
              "  ORVEX_PAPER     the sheet the PDF pages are drawn on and the spooler is asked\n"
              "                  for: letter or a4 (default: the system's paper from\n"
              "                  PAPERSIZE, PAPERCONF or /etc/papersize, else letter)\n"
              "\n"
              "It prints nothing.\n"
              "\n"
              "Options:\n"
              "  --help         show this help and end (also -h)\n"
              "  --version      show the version and end\n"
              "  --print-last   print the last report design again\n"
              "  --design NAME  use the report design NAME\n"
              "\n"
              "See sample(1) and orvex-files(5).\n");
}

TEST(CommandLine, AProgramWithNothingToDeclare) {
    EXPECT_EQ(parse(bare, {"--help"}).out,
              "usage: bare [--help] [--version]\n"
              "Takes nothing.\n"
              "\n"
              "Options:\n"
              "  --help     show this help and end (also -h)\n"
              "  --version  show the version and end\n"
              "\n"
              "See bare(1) and orvex-files(5).\n");
    EXPECT_EQ(parse(bare, {"--version"}).out, "bare (orvex-tools) " + std::string(suite_version()) + "\n");
    EXPECT_FALSE(suite_version().empty());
}

TEST(CommandLine, AnAnswerThatCannotBeWrittenIsNoSuccess) {
    std::ostringstream out, err;
    out.setstate(std::ios::badbit);  // as a full disk or a closed pipe leaves it
    const char* argv[] = {"bare", "--version"};
    EXPECT_EQ(read_command_line(bare, 2, argv, out, err).exit_status, 1);
    EXPECT_EQ(err.str(), "bare: standard output cannot be written\n");
}

}  // namespace
}  // namespace orvex
