// orvexdb: makes and changes the suite's data files from the command line, standing in for
// the suite's record editor, sorter, alarm setter and main menu.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "platform/command_line.h"
#include "platform/console/clock.h"
#include "orvexdb/cell_values.h"
#include "orvexdb/edit_lock.h"
#include "orvexdb/editor_command.h"
#include "orvexdb/folder_commands.h"
#include "orvexdb/folder_edit.h"
#include "orvexdb/folder_import.h"
#include "orvexdb/print_job.h"
#include "platform/printer/label_sheet_setting.h"
#include "platform/text/terminal_text.h"

using namespace orvex;
using namespace orvex::orvexdb;

namespace {

using Count = ProgramArgument::Count;

// Literal text, tied to no constant: the 20 fields and the 8 characters of a money or number name
// are enforced in plan_columns, the words for Deleted in row_values, and a change there has to be
// made here as well.
constexpr const char* import_notes =
    R"(The CSV file is UTF-8 (else --encoding names its encoding) with a header row naming the
fields (1 to 20, no two of the same name, case aside), its values separated by commas (else
--separator names the separator; a header row with ";", tabs or "|" and no comma is refused):
  - a name ending in "$" makes a money field, in "#" a number field (8 bytes each; the name
    may then have at most 8 characters); every other field holds text, as wide as its
    longest value or its name;
  - a column "Date Created" gives each record's creation date as mm-dd-yyyy, yyyy-mm-dd or
    with slashes or dots as spreadsheets write them: 12/31/2026, 1/5/26, 7.4.2026, month
    first (day first with --dates dmy); a two-digit year is 1950-2049. Dates are stored as
    mm-dd-yyyy; a date that does not exist is refused; rows without one get today's date
    (or --today);
  - a column "Deleted" marks records deleted: yes, y, 1, true, * or x (empty, no, n, 0,
    false keep them). Deleted records stay in the file, as the suite keeps them.
Every row needs as many values as the header has columns. Money and number values are
numbers as spreadsheets write them: 12.50, -3, 1e3, 1,234.50 (thousands separators in
groups of three), a leading $ ($12.50, -$12.50), negatives with a leading minus or in
parentheses ((12.50)); an empty one is 0. A value with more than 15 significant digits, or
beyond 9,999,999,999,999.99 (money) or 999,999,999,999,999 (number), is refused: the
programs could not print and total it exactly. Blanks around a value are dropped unless it
is quoted ("  kept"). A quoted value of several lines gets a blank for each line break, and
rows of only separators are skipped; the summary counts both. Characters must exist in code
page 437; with --transliterate the others are written as the nearest code page 437 text
(EUR for the euro sign, L for a barred L, straight quotes for curly ones) and the summary
counts the cells changed.
Errors are reported as FILE:LINE:COLUMN: message, the column counting values from 1.
The folder gets the next folder number, the first free slot of FOLDER1.IDX and becomes the
current folder unless --keep-current is given. A directory without NC is made first.)";

// The delimiter `notes` is needed because the text contains (y/n) followed by a quote, which would
// end a raw string opened with a plain parenthesis.
constexpr const char* edit_notes =
    R"notes(The records that are not deleted are written as CSV (the form export writes, with a first
column No holding each record's number) to a private temporary file and the editor opens it:
$VISUAL, else $EDITOR, else sensible-editor or vi. When the editor ends:
  - a row whose No names a record changes that record in place; its number stays;
  - a row with an empty No is a new record at the end (Date Created: as given, else today);
  - a record whose row was taken out is marked deleted ("**" in Date Created), not removed.
Values are checked as import checks them, and a text wider than its field is refused unless
--widen widens the field (the report program then refuses kept designs of the folder). With
problems, they are listed and written at the top of the file as # lines, and the question
"Edit again? (y/n)" comes; n leaves the folder as it was and keeps the file. All the changes
are written together or none. Changed records keep their place in the sorted order; when new
or changed values leave it out of date, the summary says so.)notes";

// Shared by add and set, whose FIELD=VALUE arguments follow the same rules.
constexpr const char* field_value_notes =
    R"(FIELD is a field's number (1-20, 21 for Date Created) or name, VALUE as a CSV cell would give
it; values are checked as import and edit check them.)";

// Turns an outcome into the exit status: 0 with the text on standard output, or 1 with the message
// on standard error, so that redirected output never holds an error. Status 2 is kept for usage
// errors, in main.
int report(const Outcome<std::string>& outcome) {
    if (!outcome) {
        // Messages quote values from the user's files; none of their bytes may steer the terminal.
        std::cerr << "orvexdb: " << terminal_text(outcome.error()) << "\n";
        return 1;
    }
    // So do summaries and lists, which name folders as a damaged index may hold them.
    std::cout << terminal_text(*outcome);
    // Ends the text with exactly one line break if it has none, and prints nothing at all for an
    // empty result.
    if (!outcome->empty() && outcome->back() != '\n') std::cout << "\n";
    return 0;
}

// Taken from the local clock, so a new record gets the calendar day where the user is.
std::string today() { return date_text(LocalClock().now()); }

// N of set, delete-record and number: a whole number, or why the word is none.
std::optional<std::string> record_number_problem(std::string_view word) {
    // The value is parsed only to be judged. std::from_chars accepts a leading minus but no plus
    // and no blanks, and it stops at the first other character: for 12x it reads 12, and the
    // comparison of `end` below refuses the word. Negative numbers pass; their range is for the
    // command to check.
    long long n = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), n);
    // Has to come before the general test, which is true for this error too and would call a
    // number with too many digits no number.
    if (error == std::errc::result_out_of_range) return "N " + std::string(word) + " is too large";
    if (error != std::errc() || end != word.data() + word.size())
        return "N is a whole number, not \"" + std::string(word) + "\"";
    return std::nullopt;
}

// Relies on main having called usage_problem before any command runs, so the result of the parse
// is not looked at again.
long long record_number(const CommandLine& line) {
    const std::string word = line.argument("N");
    long long n = 0;
    (void)std::from_chars(word.data(), word.data() + word.size(), n);  // checked by usage_problem
    return n;
}

// What the command line's reader cannot tell: words of a fixed form. Refused as a usage error
// before a subcommand runs, as an unknown option is.
std::optional<std::string> usage_problem(const CommandLine& line) {
    // Goes by the argument's name, so a new subcommand gets this check merely by calling its
    // argument N.
    for (const auto& [name, word] : line.arguments)
        if (name == "N")
            if (auto problem = record_number_problem(word)) return problem;
    // The import command compares the value with dmy alone and takes anything else as month first;
    // without this test a misspelt order would silently swap days and months.
    if (auto dates = line.value("--dates"); dates && *dates != "mdy" && *dates != "dmy")
        return "--dates is mdy or dmy, not \"" + *dates + "\"";
    // The sort command looks at the two options one after the other, so with both given the later
    // test, for ascending, would win unnoticed.
    if (line.has("--ascending") && line.has("--descending")) return "--ascending and --descending exclude each other";
    return std::nullopt;
}

// The Date Created of new records, in its stored form, or why the one given is no date.
Outcome<std::string> checked_today(const CommandLine& line) {
    // Used by edit, add and set before they touch the folder. The default goes through the same
    // conversion as a date the user typed, so both end in the stored form.
    const std::string given = line.value("--today").value_or(today());
    auto date = date_created_value(given);
    // An empty text is a valid date cell, meaning that none was given, but it cannot serve as the
    // default for other records, so it is refused here.
    if (!date || date->empty())
        return fail("the date \"" + given + "\" for new records is not a date of the form " + std::string(date_forms));
    return *date;
}

// Without the option a text wider than its field is refused rather than changing the folder's
// layout.
Widening widening(const CommandLine& line) { return line.has("--widen") ? Widening::Widen : Widening::Refuse; }

// The CSV goes out as it is written; the output file is opened at its first bytes, so a folder
// that cannot be exported leaves it as it was.
int write_export(DataDirectory& dir, const CommandLine& line) {
    // An empty name stands for standard output throughout this function.
    const std::string output = line.value("--output").value_or("");
    std::ofstream file;
    // Stays null for a named file until the first bytes arrive, which is also how the end of the
    // function knows whether anything was opened.
    std::ostream* out = output.empty() ? &std::cout : nullptr;
    // Tells a failed write from a failed export: both come back as an error in `written`, but they
    // are reported differently.
    bool failed_output = false;
    auto written = export_folder(dir,
                                 line.argument("NAME"),
                                 line.has("--deleted") ? DeletedRecords::Include : DeletedRecords::Leave,
                                 [&](std::string_view bytes) -> Outcome<> {
                                     // True only at the first block of a named file. Opening
                                     // truncates the file, so doing it again for a later block
                                     // would lose what was written. If the open fails, the write
                                     // below fails too and is reported in the same way.
                                     if (!out) {
                                         file.open(output, std::ios::binary | std::ios::trunc);
                                         out = &file;
                                     }
                                     if (out->write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
                                         return {};
                                     failed_output = true;
                                     return fail("cannot write " + output);
                                 });
    // The export's own reason, such as a folder it cannot read, is told only when the output was
    // not at fault.
    if (!written && !failed_output) return report(fail(written.error()));
    // Writes are buffered, so a full disk may show only at the flush; without it the command could
    // end with status 0 and a shortened file. The flush is left out if no block ever arrived and
    // `out` is still null.
    if (failed_output || (out && !out->flush())) {
        if (output.empty()) return 1;  // standard output went away: nothing to tell it
        return report(fail("cannot write " + output));
    }
    return 0;
}

// The names in these tables are the keys by which the commands fetch their values, as in
// line.argument("NAME"), so a name changed here must change there too.
constexpr ProgramArgument folder_name[] = {{"NAME", "the folder's name"}};

constexpr ProgramArgument import_arguments[] = {
    {"NAME", "the folder's name: 1-8 letters, digits, - or _"},
    {"FILE", "the CSV file, with a header row"},
};
// The second text names the option's value; where it is empty the option is a plain switch, asked
// for with line.has instead of line.value.
constexpr ProgramOption import_options[] = {
    {"--keep-current", "", "leave the current folder as it is"},
    {"--today", "DATE", "the Date Created of rows that give none (mm-dd-yyyy, yyyy-mm-dd or m/d/yyyy)"},
    {"--transliterate", "", "write characters code page 437 lacks as their nearest code page 437 text"},
    {"--encoding", "NAME", "the file's encoding, if not UTF-8 (CP1252, ISO-8859-1, CP437 ...)"},
    {"--separator", "SEP", "what separates the values, if not a comma: ';', '|' or tab"},
    {"--dates", "mdy|dmy", "mdy (the default) or dmy: the order of dates written with / or ."},
};

// A fourth text, where present, is the option's short form.
constexpr ProgramOption export_options[] = {
    {"--deleted", "", "include deleted records, with a \"Deleted\" column"},
    {"--output", "FILE", "write to this file instead of standard output", "-o"},
};

// Of the subcommands that change records.
constexpr ProgramOption change_options[] = {
    {"--today", "DATE", "the Date Created of new records that give none (mm-dd-yyyy or yyyy-mm-dd)"},
    {"--widen", "", "widen a text field to a value wider than it instead of refusing the value"},
};
// AnyNumber lets a record be added with no values at all, its fields then empty.
constexpr ProgramArgument add_arguments[] = {
    {"NAME", "the folder's name"},
    {"FIELD=VALUE", "a value of the new record; fields not given are empty", Count::AnyNumber},
};
// OneOrMore, since setting nothing would leave the record as it is.
constexpr ProgramArgument set_arguments[] = {
    {"NAME", "the folder's name"},
    {"N", "the data record's number, as export, edit and list count them"},
    {"FIELD=VALUE", "a new value; fields not given stay as they are", Count::OneOrMore},
};

// FIELD may be missing; the command then gets an empty text for it and passes on no field.
constexpr ProgramArgument sort_arguments[] = {
    {"NAME", "the folder's name"},
    {"FIELD", "the field's number (1-20, 21 for Date Created) or name; left out, the last one", Count::Optional},
};
constexpr ProgramOption sort_options[] = {
    {"--descending", "", "largest first"},
    {"--ascending", "", "smallest first (the default when FIELD is given)"},
};

constexpr ProgramArgument alarm_arguments[] = {{"NAME", "the folder's name"}, {"TIME", "hh:mm:ss (24-hour), or off"}};
// Calling the argument N brings it under the check in usage_problem.
constexpr ProgramArgument delete_arguments[] = {
    {"NAME", "the folder's name"},
    {"N", "the data record's number: 1 for the first in stored order, deleted ones counted"},
};
constexpr ProgramArgument number_arguments[] = {
    {"NAME", "the folder's name"},
    {"N", "its folder number: the record of its layout in CT2"},
};

constexpr ProgramArgument print_arguments[] = {{"FILE", "the job's raw bytes, as the printer got them"}};
// That a queue implies spooling is carried out in print, which tests for either option.
constexpr ProgramOption print_options[] = {
    {"--output", "PDF", "the PDF to write (default: FILE with .PDF)", "-o"},
    {"--lp", "", "hand the PDF to the print spooler (lp) as well"},
    {"--queue", "QUEUE", "the spooler's queue (implies --lp; default: its default queue)", "-d"},
    {"--labels", "NAME", "draw the job's mailing labels onto the label sheet NAME"},
    {"--labels-start", "N", "the cell of the first sheet the first label goes into"},
    {"--labels-outline", "", "draw every cell's outline, for a test print"},
};

constexpr ProgramArgument labels_arguments[] = {
    {"WORDS", "words of the brand, part, description or paper, in any case", Count::AnyNumber},
};

// Settles everything that can be wrong with the request first, the paper and then the label sheet,
// so that a misspelt sheet name is reported before any PDF is drawn. Each step ends the command at
// its first failure.
int print(const CommandLine& line) {
    auto paper = choose_paper(paper_settings_from_environment());
    if (!paper) return report(fail(paper.error()));
    // The environment gives the defaults and the options override them. The start cell and the
    // outline keep their environment values when no option is given, unlike the name, which is
    // always replaced below.
    LabelSheetRequest labels = label_sheet_request_from_environment();
    // A saved job may be of any report: labels only when asked for here.
    labels.name = line.value("--labels").value_or("");
    if (auto start = line.value("--labels-start")) labels.start = *start;
    // The same text that ORVEX_LABELS_OUTLINE=1 would supply.
    if (line.has("--labels-outline")) labels.outline = "1";
    auto sheet = label_sheet_job(labels);
    if (!sheet) return report(fail(sheet.error()));
    const std::string job_file = line.argument("FILE");
    const std::string pdf_file = line.value("--output").value_or("");
    const std::string queue = line.value("--queue").value_or("");
    // The path is settled once, because the drawing and the spooling must name the same file.
    const std::filesystem::path pdf = pdf_file.empty() ? default_pdf_path(job_file) : std::filesystem::path(pdf_file);
    auto drawn = print_job(job_file, pdf, *paper, *sheet);
    // Covers two endings in one: a failed drawing, and a drawing that nobody asked to spool.
    // report tells them apart by the outcome.
    if (!drawn || (!line.has("--lp") && queue.empty())) return report(drawn);
    // The sheet is optional within its outcome, so the first test above asked whether the request
    // was valid and this one asks whether there is a sheet; a null pointer stands for an ordinary
    // job.
    auto spooled = spool_pdf(pdf, job_file, *paper, queue, "lp", *sheet ? &(*sheet)->sheet : nullptr);
    if (!spooled) {
        // The status returned here is dropped on purpose: the failed spooling decides the exit
        // status, which is 1.
        report(drawn);  // the PDF was made: said before why it went no further
        return report(spooled);
    }
    // Joined into one outcome so that both summaries go out through a single report.
    return report(Outcome<std::string>(*drawn + "\n" + *spooled));
}

// One row per subcommand, in the order --help lists them: what its help tells, and what it
// does, in the data directory or (print, labels) without one.
struct Command {
    // The help text and the code of a subcommand stay in one row, so neither can be added without
    // the other being in view.
    ProgramSubcommand text;
    // A row sets exactly one of the two functions. main tries run_anywhere first and calls this
    // one without a null test, so a row with neither would crash.
    int (*run)(DataDirectory& dir, const CommandLine& line) = nullptr;
    int (*run_anywhere)(const CommandLine& line) = nullptr;
};

// The lambdas capture nothing, which is what lets them become plain function pointers in a
// constant table. A row without a data directory has nullptr in the place of `run`, as print and
// labels do.
constexpr Command commands[] = {
    {{"init", "make an empty data directory (NC, C2, CT2, FOLDER1.IDX, ALRM, ORVEX2)"},
     [](DataDirectory& dir, const CommandLine&) { return report(init_directory(dir)); }},
    {{"import", "make a new folder NAME from a CSV file", import_arguments, import_options, import_notes},
     [](DataDirectory& dir, const CommandLine& line) {
         const std::string name = line.argument("NAME");
         // A folder made while another command edits records would be written over by its end.
         auto lock = EditLock::take(dir, "import " + name);
         // `lock` is a local of the lambda and so lives until the import has finished and its
         // result has been reported.
         if (!lock) return report(fail(lock.error()));
         // Stays empty without the option, so a comma the user asked for remains distinct from no
         // choice at all.
         std::optional<char> separator;
         if (auto given = line.value("--separator")) {
             auto chosen = separator_from_option(*given);
             if (!chosen) return report(fail(chosen.error()));
             separator = *chosen;
         }
         // The values are matched to the request by position, and several neighbours are plain
         // strings, so two of them swapped would still compile.
         return report(import_folder(dir,
                                     {name,
                                      line.argument("FILE"),
                                      line.has("--keep-current") ? CurrentFolder::Keep : CurrentFolder::MakeCurrent,
                                      line.value("--today").value_or(today()),
                                      line.has("--transliterate") ? Transliteration::Closest : Transliteration::Refuse,
                                      line.value("--encoding").value_or(""),
                                      separator,
                                      line.value("--dates") == "dmy" ? DateOrder::DayFirst : DateOrder::MonthFirst}));
     }},
    {{"use", "make folder NAME the current folder (NC and C2)", folder_name},
     [](DataDirectory& dir, const CommandLine& line) { return report(use_folder(dir, line.argument("NAME"))); }},
    {{"list", "list the folders of FOLDER1.IDX: number, name, records, deleted; * marks the current folder"},
     [](DataDirectory& dir, const CommandLine&) { return report(list_folders(dir)); }},
    {{"export", "write folder NAME as CSV (the form import reads)", folder_name, export_options}, write_export},
    {{"edit", "change, add and delete records of folder NAME in your editor", folder_name, change_options, edit_notes},
     [](DataDirectory& dir, const CommandLine& line) {
         // Checked before the editor opens, so a bad date is refused before the user has typed any
         // changes. The local name hides the function today() for the rest of the lambda.
         auto today = checked_today(line);
         if (!today) return report(fail(today.error()));
         // std::getenv gives a null pointer for a variable that is not set, so editor_words has to
         // expect one for each of the three.
         auto editor = editor_words(std::getenv("VISUAL"), std::getenv("EDITOR"), std::getenv("PATH"));
         if (!editor) return report(fail(editor.error()));
         // The dialogue gets standard input and standard error, which leaves standard output to
         // the summary that report prints.
         return report(edit_folder(dir, {line.argument("NAME"), *editor, *today, widening(line)}, std::cin, std::cerr));
     }},
    {{"add",
      "add a record to folder NAME: orvexdb add NAME FIELD=VALUE ...",
      add_arguments,
      change_options,
      field_value_notes},
     [](DataDirectory& dir, const CommandLine& line) {
         // A date that is not valid ends the command before the folder is looked at, as in edit
         // and set.
         auto today = checked_today(line);
         if (!today) return report(fail(today.error()));
         return report(
             add_record(dir, line.argument("NAME"), line.all_arguments("FIELD=VALUE"), *today, widening(line)));
     }},
    {{"set",
      "change fields of data record N of folder NAME: orvexdb set NAME N FIELD=VALUE ...",
      set_arguments,
      change_options,
      field_value_notes},
     [](DataDirectory& dir, const CommandLine& line) {
         auto today = checked_today(line);
         if (!today) return report(fail(today.error()));
         return report(set_record(dir,
                                  line.argument("NAME"),
                                  record_number(line),
                                  line.all_arguments("FIELD=VALUE"),
                                  *today,
                                  widening(line)));
     }},
    {{"sort",
      "write folder NAME's sorted order (the file \"SWAPING n\") by FIELD, or by the field it was last sorted by",
      sort_arguments,
      sort_options,
      "Text sorts by its upper-cased characters, money and number fields by value, Date Created\n"
      "(mm-dd-yyyy) by date; equal records keep their stored order. Deleted records get their\n"
      "place too (the report program skips them). At most 9998 data records. The field and direction\n"
      "are remembered: orvexdb sort NAME alone sorts the folder again the same way."},
     [](DataDirectory& dir, const CommandLine& line) {
         // Stays empty when neither option is given, which lets the sort tell no choice from
         // ascending: with FIELD that means smallest first, and without it the remembered
         // direction.
         std::optional<SortDirection> direction;
         if (line.has("--descending")) direction = SortDirection::Descending;
         if (line.has("--ascending")) direction = SortDirection::Ascending;
         // Kept in a local because the view passed below points into it and must stay valid until
         // sort_folder returns.
         const std::string field = line.argument("FIELD");
         return report(sort_folder(dir,
                                   line.argument("NAME"),
                                   field.empty() ? std::nullopt : std::optional<std::string_view>(field),
                                   direction));
     }},
    {{"alarm",
      "set folder NAME's memo alarm (ALRM)",
      alarm_arguments,
      {},
      "The report program shows \"Memo Alarm\" at every field pick from that time of day on."},
     [](DataDirectory& dir, const CommandLine& line) {
         // TIME is passed on as typed; usage_problem does not look at it, so a wrong form comes
         // back as an error of set_alarm with status 1, not 2.
         return report(set_alarm(dir, line.argument("NAME"), line.argument("TIME"), today()));
     }},
    {{"delete-record", "mark data record N of folder NAME deleted (\"**\" in Date Created)", delete_arguments},
     [](DataDirectory& dir, const CommandLine& line) {
         const std::string name = line.argument("NAME");
         // The text says which command holds the lock. It is taken before the record is changed
         // and held until the lambda returns.
         auto lock = EditLock::take(dir, "delete-record " + name);
         if (!lock) return report(fail(lock.error()));
         return report(delete_record(dir, name, record_number(line)));
     }},
    {{"number",
      "record that folder NAME's layout is CT2 record N, for a folder orvexdb did not make",
      number_arguments,
      {},
      "orvexdb knows the number of every folder it made (FOLDERS.MAP) and of the current folder\n"
      "(NC); for another folder the suite made it asks for the number rather than guess it."},
     [](DataDirectory& dir, const CommandLine& line) {
         // FOLDERS.MAP is read, changed and written again, as import does under the same lock.
         auto lock = EditLock::take(dir, "number " + line.argument("NAME"));
         // No number is looked at until the lock is held; a lock that is refused ends the command
         // with status 1.
         if (!lock) return report(fail(lock.error()));
         const long long n = record_number(line);
         // The range is tested while the number is still a long long. Cast first, 4294967297 would
         // become 1 in a 32-bit int and name the wrong folder number. The failure is wrapped in
         // the outcome type because both branches of the conditional need a common type.
         return report(n < 1 || n > 9999
                           ? Outcome<std::string>(fail("a folder number is 1 to 9999, not " + std::to_string(n)))
                           : name_folder_number(dir, line.argument("NAME"), static_cast<int>(n)));
     }},
    {{"print",
      "draw a saved printer job (a JOB-....PRN) as a PDF",
      print_arguments,
      print_options,
      "The pages are those the printer makes beside every new job: 66 lines to a sheet, 80\n"
      "columns (132 in condensed print), on the paper ORVEX_PAPER names (letter or a4), else\n"
      "the system's paper (PAPERSIZE, PAPERCONF, /etc/papersize), else letter. With --lp the\n"
      "PDF goes to the print spooler too, titled with the job's name and asking for that\n"
      "paper. It needs no data directory.\n"
      "With --labels NAME (a sheet orvexdb labels lists) each label block of a Mail Format job\n"
      "goes into the next cell of that sheet of labels instead, row by row, sheet after sheet,\n"
      "on the sheet's own paper; --labels-start (or ORVEX_LABELS_START) begins on a cell of a\n"
      "sheet already partly used, --labels-outline (or ORVEX_LABELS_OUTLINE=1) draws the cells."},
     nullptr,
     print},
    {{"labels",
      "list the label sheets whose names or descriptions hold WORDS",
      labels_arguments,
      {},
      "The sheets are the templates of the Debian package glabels-data, each named as its\n"
      "maker names it (Avery 5160): the name that --labels, ORVEX_LABELS and reportgen take.\n"
      "Each line gives the cells on a sheet, their size, the paper and the description. It\n"
      "needs no data directory."},
     nullptr,
     [](const CommandLine& line) { return report(list_sheets(line.all_arguments("WORDS"))); }},
};

// Copies the help texts out of the command table at compile time, so the command line's reader
// knows exactly the subcommands main can run. Its size follows the table, and a new row needs no
// change here.
constexpr auto subcommands = [] {
    std::array<ProgramSubcommand, std::size(commands)> texts{};
    for (size_t i = 0; i < texts.size(); ++i) texts[i] = commands[i].text;
    return texts;
}();

constexpr Setting settings[] = {Setting::Drives, Setting::Paper};
// Options of the program as a whole, outside the tables of the single subcommands. --dir is read
// in main, which falls back to the current directory.
constexpr ProgramOption program_options[] = {
    {"--dir", "DIR", "the data directory (default: the current directory)", "-C"},
};

// The one description that both the command line's reader and the usage line of an error work
// from, so a change in the tables above reaches both.
constexpr ProgramText program{
    .name = "orvexdb",
    .purpose = "Makes and changes the data files of an Orvex data directory.",
    .start =
        "Runs in the data directory (the current directory, or the one --dir names) and keeps the\n"
        "files the report, switcher and folder programs read: NC and C2 (the current folder), CT2\n"
        "(every folder's layout), FOLDER1.IDX (folder names), NAME.F (a folder's records),\n"
        "\"SWAPING n\" (a folder's sorted order) and ALRM (memo alarms), and its own FOLDERS.MAP\n"
        "(which number each folder it made has). A command that fails changes nothing: new files\n"
        "are written beside the old ones and moved into place together.",
    .settings = settings,
    .options = program_options,
    .subcommands = subcommands,
};

}  // namespace

// Runs in a fixed order: read the line, find the command, check its words, then open the data
// directory only if the command needs one. The exit status is 2 for the usage errors found here
// and otherwise the one the reader or the command gives.
int main(int argc, char** argv) {
    const CommandLine line = read_command_line(program, argc, argv, std::cout, std::cerr);
    // Set when the reader has already settled the run, so no command follows.
    if (line.exit_status) return *line.exit_status;

    // The result is dereferenced without a test for the end of the table. That holds only because
    // the reader is given the names of this same table, so a subcommand must never be listed for
    // the reader and left out of `commands`.
    const Command& command = *std::ranges::find(
        commands, std::string_view(line.subcommand), [](const Command& c) { return c.text.name; });
    // Done before the directory is opened, so a mistyped word is reported as such even when the
    // directory is wrong too.
    if (auto problem = usage_problem(line)) {
        std::cerr << terminal_text(usage_error(program.name, *problem, usage_line(program, command.text))) << "\n";
        return 2;
    }
    // Lets print and labels work where there is no data directory; opening one first would make
    // them fail there.
    if (command.run_anywhere) return command.run_anywhere(line);

    auto dir = DataDirectory::open(line.value("--dir").value_or("."));
    if (!dir) return report(fail(dir.error()));
    // The directory object belongs to main and outlives the call, so the commands can take it by
    // reference.
    return command.run(*dir, line);
}
