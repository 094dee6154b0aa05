// The shared command line: what each form of argv answers, with a program that declares
// options of its own beside --help and --version, and with one of subcommands.

#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orvex {
namespace {

// Drives read_command_line with three made-up programs: one with options of its own, one with
// nothing declared and one with subcommands. The declarations are constant tables, and the usage
// lines, help and error texts expected below are built from them, so a change to a table must be
// carried into those strings. Most tests go through parse(), which adds the program's name,
// captures both streams and returns them with the parsed line. An exit status of nullopt means the
// program should go on, 0 that the request was answered, 2 that the arguments were wrong.
constexpr ProgramOption extra_options[] = {
    {"--print-last", "", "print the last report design again"},
    {"--design", "NAME", "use the report design NAME"},
};
// Help describes the settings listed here and no others, in this order.
constexpr Setting some_settings[] = {Setting::Drives, Setting::Printer, Setting::Paper};
constexpr ProgramText sample{
    .name = "sample",
    .purpose = "Does what a sample does.",
    .start = "Start it anywhere.",
    .settings = some_settings,
    .printing = "It prints nothing.",
    .options = extra_options,
};
// Leaves out settings, printing and options, so its help shows which sections vanish when they
// have nothing to tell.
constexpr ProgramText bare{.name = "bare", .purpose = "Takes nothing."};

// Keeps the parsed line together with what was written while reading it, so one call can be
// checked from all sides.
struct Parsed {
    CommandLine line;
    std::string out, err;
};

// The arguments are taken by value, so adding the name in front leaves the caller's table alone.
// The vector has no null pointer after its last entry, unlike the argv of main, so the count is
// the only bound.
Parsed parse(const ProgramText& program, std::vector<const char*> args) {
    // data() is handed on as a C string, which holds because the names here are literals and end
    // in a null character.
    args.insert(args.begin(), program.name.data());
    std::ostringstream out, err;
    Parsed p{read_command_line(program, static_cast<int>(args.size()), args.data(), out, err), {}, {}};
    // The texts are copied only after read_command_line has returned, since that call is what
    // fills the streams.
    p.out = out.str();
    p.err = err.str();
    return p;
}

// Here err is only the part before the usage line; the test adds the usage itself, as it is the
// same for every error of this program.
struct Case {
    const char* what;
    std::vector<const char*> args;
    std::optional<int> status;  // nullopt: the program runs
    const char* err;            // the one line on stderr, "" for none
};

TEST(CommandLine, AnswersEachFormOfArguments) {
    // The two built-in options come first, then the declared ones in table order, each value shown
    // by its placeholder.
    const std::string usage = "usage: sample [--help] [--version] [--print-last] [--design NAME]";
    // Help wins over valid options but not over a wrong one: --help --bogus is still status 2.
    // After -- even --help is a plain argument, and this program takes none. In the escaped case
    // the byte 1b is shown as \x1b, and the pair c2 9b, the UTF-8 form of a control character, as
    // U+009B.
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
        {"an argument of control characters, shown escaped",
         {"\x1b[2J\xc2\x9b"},
         2,
         "sample: unexpected argument '\\x1b[2JU+009B'; "},
        {"a lone dash is an argument", {"-"}, 2, "sample: unexpected argument '-'; "},
        {"an argument after --", {"--", "--help"}, 2, "sample: unexpected argument '--help'; "},
        {"a flag given a value", {"--version=2"}, 2, "sample: option '--version' takes no value; "},
        {"a value missing at the end", {"--design"}, 2, "sample: option '--design' needs NAME; "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = parse(sample, c.args);
        // Optionals are compared, so "go on" (nullopt) and "answered, end with 0" cannot be
        // mistaken for each other.
        EXPECT_EQ(p.line.exit_status, c.status);
        // Tests the first character: an empty string marks a case that must leave stderr empty.
        if (*c.err) {
            EXPECT_EQ(p.err, std::string(c.err) + usage + "\n") << "one line of usage on stderr";
            EXPECT_EQ(p.out, "");
        } else {
            EXPECT_EQ(p.err, "");
        }
        // Help and version do print, so stdout is held to be empty only for a program that goes
        // on; the help text has tests of its own.
        if (!c.status) { EXPECT_EQ(p.out, "") << "a program that runs has printed nothing"; }
    }
}

TEST(CommandLine, GivesTheDeclaredOptionsToTheProgram) {
    // Gives one option twice, once in each way of writing a value, so that both the order and the
    // joined form count.
    auto p = parse(sample, {"--design", "ANNUAL", "--print-last", "--design=LABELS"});
    EXPECT_FALSE(p.line.exit_status);
    EXPECT_TRUE(p.line.has("--print-last"));
    EXPECT_EQ(p.line.value("--design"), "LABELS") << "the last one given counts";
    EXPECT_FALSE(p.line.has("--help"));
    // A flag that was given has an empty value, while an option not given has none (nullopt).
    // Callers can tell the two apart only by looking at the optional itself.
    EXPECT_EQ(p.line.value("--print-last"), "");
    EXPECT_EQ(parse(sample, {}).line.value("--design"), std::nullopt);
}

TEST(CommandLine, HelpTellsPurposeStartSettingsPrintingAndOptions) {
    auto p = parse(sample, {"--help"});
    // The text is compared whole, spacing included. Descriptions line up two spaces after the
    // longest option: "--design NAME" has 13 characters, so they start 15 after the option's own
    // start.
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
    // The description column follows the options at hand: with "--version" as the longest, 9
    // characters, it stands at 11 instead of 15.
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
    // The expected text above is built from suite_version() itself, so an empty version would pass
    // there unnoticed.
    EXPECT_FALSE(suite_version().empty());
}

// A program of subcommands: one argument and an optional one, a repeated one that must be
// given, one that may be left out, and none.
using Count = ProgramArgument::Count;
// The fourth value is the short name. The third table entry, the help text, has to be there for it
// to be reached.
constexpr ProgramOption tool_options[] = {{"--dir", "DIR", "the directory to work in", "-C"}};
// An argument with no Count must be given exactly once, as NAME here; Optional lets TO be left
// out.
constexpr ProgramArgument copy_arguments[] = {{"NAME", "what to copy"}, {"TO", "where to", Count::Optional}};
constexpr ProgramOption copy_options[] = {
    {"--force", "", "copy over what is there"},
    {"--output", "FILE", "write to FILE", "-o"},
};
// The "=" belongs to the argument's name: words such as x=1 are kept whole under "FIELD=VALUE" and
// not split.
constexpr ProgramArgument tag_arguments[] = {{"NAME", "what to tag"}, {"FIELD=VALUE", "a tag", Count::OneOrMore}};
constexpr ProgramArgument find_arguments[] = {{"WORDS", "words to look for", Count::AnyNumber}};
// The order here is the order of the help's list and of the names in the error for an unknown
// subcommand. The last entry has neither arguments nor options, so its usage line is just "tool
// list".
constexpr ProgramSubcommand tool_subcommands[] = {
    {"copy", "copy NAME", copy_arguments, copy_options, "Copies are made beside the original."},
    {"tag", "tag NAME", tag_arguments},
    {"find", "find by WORDS", find_arguments},
    {"list", "list everything"},
};
constexpr Setting tool_settings[] = {Setting::Drives};
constexpr ProgramText tool{
    .name = "tool",
    .purpose = "Keeps things.",
    .settings = tool_settings,
    .options = tool_options,
    .subcommands = tool_subcommands,
};

using Words = std::vector<std::pair<std::string, std::string>>;

// Unlike Case, err is the complete text, because the usage line at its end differs between the
// program and each subcommand. The defaults let an error case stop after err, and an empty
// out_begins matches any output.
struct SubcommandCase {
    const char* what;
    std::vector<const char*> args;
    std::optional<int> status;  // nullopt: the program runs
    std::string err;            // the one line on stderr, "" for none
    std::string subcommand = "";
    Words arguments = {};
    std::string out_begins = "";  // help: its first line
};

TEST(CommandLine, SubcommandsTheirArgumentsAndTheirErrors) {
    // Errors found before a subcommand is known end with the program's usage; those found after it
    // end with that subcommand's usage, as in the next string.
    const std::string top = "; usage: tool [--dir DIR] SUBCOMMAND [ARGS]; tool --help lists the subcommands\n";
    const std::string copy = "; usage: tool copy [--force] [--output FILE] NAME [TO]\n";
    // An option belongs to one side of the subcommand: --dir is known only before it, --force only
    // after copy. "-3" is taken as an argument although it starts with a dash. "-hx" is refused
    // because -h takes no value, so the x has nowhere to go. Help is answered even where a
    // required argument is missing, but an unknown option is still an error.
    const SubcommandCase cases[] = {
        {"one argument", {"copy", "a"}, std::nullopt, "", "copy", {{"NAME", "a"}}},
        {"an optional one too", {"copy", "a", "b"}, std::nullopt, "", "copy", {{"NAME", "a"}, {"TO", "b"}}},
        {
            "options before, among and after the arguments",
            {"-C", "d", "copy", "--force", "a", "-o", "f"},
            std::nullopt,
            "",
            "copy",
            {{"NAME", "a"}},
        },
        {"a repeated one takes every word left",
         {"tag", "a", "x=1", "y=2"},
         std::nullopt,
         "",
         "tag",
         {{"NAME", "a"}, {"FIELD=VALUE", "x=1"}, {"FIELD=VALUE", "y=2"}}},
        {"one that may be left out", {"find"}, std::nullopt, "", "find"},
        {"after -- a word is an argument", {"copy", "--", "--force"}, std::nullopt, "", "copy", {{"NAME", "--force"}}},
        {"a negative number is an argument", {"copy", "-3"}, std::nullopt, "", "copy", {{"NAME", "-3"}}},

        {"no subcommand", {}, 2, "tool: A subcommand is required" + top},
        {"only the program's options", {"-C", "d"}, 2, "tool: A subcommand is required" + top},
        {"not a subcommand",
         {"frob"},
         2,
         "tool: \"frob\" is not a subcommand; the subcommands are copy, tag, find, list (tool --help tells more)\n"},
        {"not a subcommand, of control characters",
         {"\x1b[2J"},
         2,
         "tool: \"\\x1b[2J\" is not a subcommand; the subcommands are copy, tag, find, list (tool --help tells more)\n"},
        {"an unknown option before the subcommand", {"--frob", "copy"}, 2, "tool: \"--frob\" is not an option" + top},
        {"the program's value missing", {"--dir"}, 2, "tool: option '--dir' needs DIR" + top},
        {"an argument missing", {"copy"}, 2, "tool: NAME is missing" + copy},
        {"a repeated argument missing",
         {"tag", "a"},
         2,
         "tool: FIELD=VALUE is missing; usage: tool tag NAME FIELD=VALUE...\n"},
        {"an unknown option in a subcommand", {"copy", "a", "--frob"}, 2, "tool: unknown option '--frob'" + copy},
        {"another subcommand's option", {"list", "--force"}, 2, "tool: unknown option '--force'; usage: tool list\n"},
        {"the program's option after the subcommand",
         {"list", "--dir", "d"},
         2,
         "tool: unknown option '--dir'; usage: tool list\n"},
        {"--version after the subcommand",
         {"list", "--version"},
         2,
         "tool: unknown option '--version'; usage: tool list\n"},
        {"a word too many", {"copy", "a", "b", "c"}, 2, "tool: unexpected argument 'c'" + copy},
        {"a subcommand's value missing", {"copy", "a", "-o"}, 2, "tool: option '--output' needs FILE" + copy},
        {"a subcommand's flag given a value",
         {"copy", "a", "--force=1"},
         2,
         "tool: option '--force' takes no value" + copy},
        {"a short flag with more after it", {"copy", "a", "-hx"}, 2, "tool: unknown option '-hx'" + copy},
        {"help does not hide an unknown option",
         {"copy", "--help", "--frob"},
         2,
         "tool: unknown option '--frob'" + copy},

        {"a subcommand's help, its arguments missing", {"copy", "--help"}, 0, "", "copy", {}, "usage: tool copy "},
        {"its short form", {"tag", "-h"}, 0, "", "tag", {}, "usage: tool tag "},
        {"help before the subcommand tells it", {"--help", "find"}, 0, "", "find", {}, "usage: tool find "},
        {"the program's help", {"--help"}, 0, "", "", {}, "usage: tool [--dir DIR] SUBCOMMAND [ARGS]\n"},
        {"every subcommand's help", {"--help-all"}, 0, "", "", {}, "usage: tool [--dir DIR] SUBCOMMAND [ARGS]\n"},
        {"the version", {"--version"}, 0, "", "", {}, "tool (orvex-tools) "},
    };
    for (const SubcommandCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = parse(tool, c.args);
        EXPECT_EQ(p.line.exit_status, c.status);
        EXPECT_EQ(p.err, c.err);
        // With status 2 the subcommand is left unchecked, so the table need not give one for
        // errors. A nullopt status is also unequal to 2, so cases that go on are checked here too.
        if (c.status != 2) { EXPECT_EQ(p.line.subcommand, c.subcommand); }
        if (!c.status) {
            // The pairs are compared in order, with a repeated argument appearing once for each
            // word it took.
            EXPECT_EQ(p.line.arguments, c.arguments);
            EXPECT_EQ(p.out, "");
        }
        EXPECT_TRUE(p.out.starts_with(c.out_begins)) << p.out;
    }
}

TEST(CommandLine, GivesTheSubcommandsOptionsAndArguments) {
    auto p = parse(tool, {"-C", "d", "copy", "--force", "a", "-ofile", "--output=last"});
    // One list holds the options of the program and of the subcommand in the order typed, and a
    // repeated option stays in it twice; value() below then picks the last.
    EXPECT_EQ(p.line.given, (Words{{"--dir", "d"}, {"--force", ""}, {"--output", "file"}, {"--output", "last"}}))
        << "short names are given as their long ones, a value joined to either";
    EXPECT_EQ(p.line.value("--output"), "last");
    EXPECT_EQ(p.line.argument("NAME"), "a");
    // A missing argument reads as an empty string, whereas value() answers nullopt for a missing
    // option.
    EXPECT_EQ(p.line.argument("TO"), "") << "not given";

    p = parse(tool, {"tag", "a", "x=1", "y=2"});
    // argument() answers with a single string, so a repeated argument is read through
    // all_arguments(), which gives every word in order; for a plain one it gives a list of one.
    EXPECT_EQ(p.line.all_arguments("FIELD=VALUE"), (std::vector<std::string>{"x=1", "y=2"}));
    EXPECT_EQ(p.line.all_arguments("NAME"), (std::vector<std::string>{"a"}));
}

TEST(CommandLine, HelpOfAProgramOfSubcommands) {
    // Compared with the sample's help, a program of subcommands gains the Subcommands list,
    // --help-all and the line on SUBCOMMAND --help. No start text is declared, so the list follows
    // the purpose directly.
    EXPECT_EQ(parse(tool, {"--help"}).out,
              "usage: tool [--dir DIR] SUBCOMMAND [ARGS]\n"
              "Keeps things.\n"
              "\n"
              "Subcommands:\n"
              "  copy  copy NAME\n"
              "  tag   tag NAME\n"
              "  find  find by WORDS\n"
              "  list  list everything\n"
              "\n"
              "Settings (environment variables, read once at start-up):\n"
              "  ORVEX_DRIVES    drive mounts, C=/path;D=/other/path (default: C is the parent\n"
              "                  of the current directory, which is then C:\\ORVEX)\n"
              "\n"
              "Options:\n"
              "  --help         show this help and end (also -h)\n"
              "  --version      show the version and end\n"
              "  --help-all     show the help of every subcommand and end\n"
              "  -C, --dir DIR  the directory to work in\n"
              "\n"
              "Run tool SUBCOMMAND --help for the details of one subcommand.\n"
              "\n"
              "See tool(1) and orvex-files(5).\n");
    // Kept without the closing "See" line because the text is used twice: --help adds that line
    // after it, while in --help-all the next subcommand follows instead.
    const std::string copy_help =
        "usage: tool copy [--force] [--output FILE] NAME [TO]\n"
        "copy NAME\n"
        "\n"
        "Arguments:\n"
        "  NAME  what to copy\n"
        "  [TO]  where to\n"
        "\n"
        "Options:\n"
        "  --help             show this help and end (also -h)\n"
        "  --force            copy over what is there\n"
        "  -o, --output FILE  write to FILE\n"
        "\n"
        "Copies are made beside the original.\n";
    EXPECT_EQ(parse(tool, {"copy", "--help"}).out, copy_help + "\nSee tool(1) and orvex-files(5).\n");
    // An argument of any number is shown as [WORDS...], in brackets because it may be left out.
    // --version is missing from the options, as it is refused after a subcommand.
    EXPECT_EQ(parse(tool, {"find", "--help"}).out,
              "usage: tool find [WORDS...]\n"
              "find by WORDS\n"
              "\n"
              "Arguments:\n"
              "  [WORDS...]  words to look for\n"
              "\n"
              "Options:\n"
              "  --help  show this help and end (also -h)\n"
              "\n"
              "See tool(1) and orvex-files(5).\n");

    // --help-all: the program's help, then each subcommand's, and the pointer to the manual once.
    const std::string all = parse(tool, {"--help-all"}).out;
    EXPECT_TRUE(all.starts_with("usage: tool [--dir DIR] SUBCOMMAND [ARGS]\nKeeps things.\n")) << all;
    // Fixes the joins: one blank line between the program's options and the help of copy, and one
    // before the help of tag. Since tag follows copy at once, the "See" line cannot stand between
    // them.
    EXPECT_NE(all.find("  -C, --dir DIR  the directory to work in\n\n" + copy_help + "\nusage: tool tag "),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("\nusage: tool list\nlist everything\n"), std::string::npos) << all;
    // The hint to ask for one subcommand's help is dropped, as all of them are already printed.
    EXPECT_EQ(all.find("Run tool"), std::string::npos) << all;
    // list comes last in the table, so its options end the text, followed by the pointer to the
    // manual.
    EXPECT_TRUE(all.ends_with("  --help  show this help and end (also -h)\n\nSee tool(1) and orvex-files(5).\n"))
        << all;
}

TEST(CommandLine, AnAnswerThatCannotBeWrittenIsNoSuccess) {
    std::ostringstream out, err;
    out.setstate(std::ios::badbit);  // as a full disk or a closed pipe leaves it
    // argv is built by hand because parse() makes its own streams, and this test needs an output
    // stream that has already failed.
    const char* argv[] = {"bare", "--version"};
    // Status 1 sets a failed write apart from both an answered request (0) and wrong arguments
    // (2), so a script does not take the missing version for success.
    EXPECT_EQ(read_command_line(bare, 2, argv, out, err).exit_status, 1);
    EXPECT_EQ(err.str(), "bare: standard output cannot be written\n");
}

}  // namespace
}  // namespace orvex
