// orvexdb: makes and changes the suite's data files from the command line, standing in for
// the suite's record editor, sorter, alarm setter and main menu.

#include <CLI/CLI.hpp>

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
#include "platform/text/terminal_text.h"
#include "orvexdb/print_job.h"
#include "platform/printer/label_sheet_setting.h"

using namespace orvex;
using namespace orvex::orvexdb;

namespace {

constexpr const char* description = R"(orvexdb - make and change the data files of an Orvex data directory.

Runs in the data directory (the current directory, or the one --dir names) and keeps the
files the report, switcher and folder programs read: NC and C2 (the current folder), CT2
(every folder's layout), FOLDER1.IDX (folder names), NAME.F (a folder's records),
"SWAPING n" (a folder's sorted order) and ALRM (memo alarms), and its own FOLDERS.MAP
(which number each folder it made has). A command that fails changes
nothing: new files are written beside the old ones and moved into place together.)";

constexpr const char* import_notes = R"(
The CSV file is UTF-8 (else --encoding names its encoding) with a header row naming the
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

int report(const Outcome<std::string>& outcome) {
    if (!outcome) {
        // Messages quote values from the user's files; none of their bytes may steer the terminal.
        std::cerr << "orvexdb: " << terminal_text(outcome.error()) << "\n";
        return 1;
    }
    // So do summaries and lists, which name folders as a damaged index may hold them.
    std::cout << terminal_text(*outcome);
    if (!outcome->empty() && outcome->back() != '\n') std::cout << "\n";
    return 0;
}

std::string today() { return date_text(LocalClock().now()); }

constexpr Setting settings[] = {Setting::Drives, Setting::Paper};
constexpr const char* usage = "usage: orvexdb [--dir DIR] SUBCOMMAND [ARGS]; orvexdb --help lists the subcommands";

// Without this, a mistyped subcommand only gets CLI11's word that an argument was not
// expected, which does not say what the word should have been.
std::optional<std::string> not_a_subcommand(const CLI::App& app) {
    if (!app.get_subcommands().empty()) return std::nullopt;
    auto left = app.remaining();
    if (left.empty()) return std::nullopt;
    std::string names;
    for (const auto* sub : app.get_subcommands([](const CLI::App*) { return true; }))
        names += (names.empty() ? "" : ", ") + sub->get_name();
    const auto& word = left.front();
    if (word.starts_with('-')) return "\"" + word + "\" is not an option; " + std::string(usage);
    return "\"" + word + "\" is not a subcommand; the subcommands are " + names + " (orvexdb --help tells more)";
}

// What the subcommands' options fill in; each subcommand reads the fields it added.
struct Arguments {
    std::string name, csv_file, field, time, output, date = today();
    std::string encoding, separator, dates = "mdy";
    bool keep_current = false, descending = false, ascending = false, with_deleted = false, transliterate = false,
         widen = false;
    long long record = 0;
    std::vector<std::string> values;  // FIELD=VALUE

    Widening widening() const { return widen ? Widening::Widen : Widening::Refuse; }
};

// The Date Created of new records, in its stored form, or why the one given is no date.
Outcome<std::string> checked_today(const Arguments& a) {
    auto date = date_created_value(a.date);
    if (!date || date->empty())
        return fail("the date \"" + a.date + "\" for new records is not a date of the form " + std::string(date_forms));
    return *date;
}

constexpr const char* edit_notes = R"notes(
The records that are not deleted are written as CSV (the form export writes, with a first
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

constexpr const char* field_value_notes = R"(
FIELD is a field's number (1-20, 21 for Date Created) or name, VALUE as a CSV cell would give
it; values are checked as import and edit check them.)";

void add_change_options(CLI::App& sub, Arguments& a) {
    sub.add_option("--today", a.date, "the Date Created of new records that give none (mm-dd-yyyy or yyyy-mm-dd)");
    sub.add_flag("--widen", a.widen, "widen a text field to a value wider than it instead of refusing the value");
}

// The CSV goes out as it is written; the output file is opened at its first bytes, so a folder
// that cannot be exported leaves it as it was.
int write_export(DataDirectory& dir, const Arguments& a) {
    std::ofstream file;
    std::ostream* out = a.output.empty() ? &std::cout : nullptr;
    bool failed_output = false;
    auto written = export_folder(dir,
                                 a.name,
                                 a.with_deleted ? DeletedRecords::Include : DeletedRecords::Leave,
                                 [&](std::string_view bytes) -> Outcome<> {
                                     if (!out) {
                                         file.open(a.output, std::ios::binary | std::ios::trunc);
                                         out = &file;
                                     }
                                     if (out->write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
                                         return {};
                                     failed_output = true;
                                     return fail("cannot write " + a.output);
                                 });
    if (!written && !failed_output) return report(fail(written.error()));
    if (failed_output || (out && !out->flush())) {
        if (a.output.empty()) return 1;  // standard output went away: nothing to tell it
        return report(fail("cannot write " + a.output));
    }
    return 0;
}

// One row per subcommand, in the order --help lists them: its name and summary, the options
// and arguments it takes, and what it does in the data directory.
struct Subcommand {
    const char* name;
    const char* summary;
    void (*add_options)(CLI::App& sub, Arguments& a);
    int (*run)(DataDirectory& dir, const Arguments& a);
};

const Subcommand subcommands[] = {
    {"init",
     "make an empty data directory (NC, C2, CT2, FOLDER1.IDX, ALRM, ORVEX2)",
     [](CLI::App&, Arguments&) {},
     [](DataDirectory& dir, const Arguments&) { return report(init_directory(dir)); }},
    {"import",
     "make a new folder NAME from a CSV file",
     [](CLI::App& sub, Arguments& a) {
         sub.add_option("NAME", a.name, "the folder's name: 1-8 letters, digits, - or _")->required();
         sub.add_option("FILE", a.csv_file, "the CSV file, with a header row")->required();
         sub.add_flag("--keep-current", a.keep_current, "leave the current folder as it is");
         sub.add_option(
             "--today", a.date, "the Date Created of rows that give none (mm-dd-yyyy, yyyy-mm-dd or m/d/yyyy)");
         sub.add_flag("--transliterate",
                      a.transliterate,
                      "write characters code page 437 lacks as their nearest code page 437 text");
         sub.add_option("--encoding", a.encoding, "the file's encoding, if not UTF-8 (CP1252, ISO-8859-1, CP437 ...)");
         sub.add_option("--separator", a.separator, "what separates the values, if not a comma: ';', '|' or tab");
         sub.add_option("--dates", a.dates, "mdy (the default) or dmy: the order of dates written with / or .")
             ->check(CLI::IsMember({"mdy", "dmy"}));
         sub.footer(import_notes);
     },
     [](DataDirectory& dir, const Arguments& a) {
         // A folder made while another command edits records would be written over by its end.
         auto lock = EditLock::take(dir, "import " + a.name);
         if (!lock) return report(fail(lock.error()));
         std::optional<char> separator;
         if (!a.separator.empty()) {
             auto chosen = separator_from_option(a.separator);
             if (!chosen) return report(fail(chosen.error()));
             separator = *chosen;
         }
         return report(import_folder(dir,
                                     {a.name,
                                      a.csv_file,
                                      a.keep_current ? CurrentFolder::Keep : CurrentFolder::MakeCurrent,
                                      a.date,
                                      a.transliterate ? Transliteration::Closest : Transliteration::Refuse,
                                      a.encoding,
                                      separator,
                                      a.dates == "dmy" ? DateOrder::DayFirst : DateOrder::MonthFirst}));
     }},
    {"use",
     "make folder NAME the current folder (NC and C2)",
     [](CLI::App& sub, Arguments& a) { sub.add_option("NAME", a.name, "the folder's name")->required(); },
     [](DataDirectory& dir, const Arguments& a) { return report(use_folder(dir, a.name)); }},
    {"list",
     "list the folders of FOLDER1.IDX: number, name, records, deleted; * marks the current folder",
     [](CLI::App&, Arguments&) {},
     [](DataDirectory& dir, const Arguments&) { return report(list_folders(dir)); }},
    {"export",
     "write folder NAME as CSV (the form import reads)",
     [](CLI::App& sub, Arguments& a) {
         sub.add_option("NAME", a.name, "the folder's name")->required();
         sub.add_flag("--deleted", a.with_deleted, "include deleted records, with a \"Deleted\" column");
         sub.add_option("-o,--output", a.output, "write to this file instead of standard output");
     },
     write_export},
    {"edit",
     "change, add and delete records of folder NAME in your editor",
     [](CLI::App& sub, Arguments& a) {
         sub.add_option("NAME", a.name, "the folder's name")->required();
         add_change_options(sub, a);
         sub.footer(edit_notes);
     },
     [](DataDirectory& dir, const Arguments& a) {
         auto today = checked_today(a);
         if (!today) return report(fail(today.error()));
         auto editor = editor_words(std::getenv("VISUAL"), std::getenv("EDITOR"), std::getenv("PATH"));
         if (!editor) return report(fail(editor.error()));
         return report(edit_folder(dir, {a.name, *editor, *today, a.widening()}, std::cin, std::cerr));
     }},
    {"add",
     "add a record to folder NAME: orvexdb add NAME FIELD=VALUE ...",
     [](CLI::App& sub, Arguments& a) {
         sub.add_option("NAME", a.name, "the folder's name")->required();
         sub.add_option("FIELD=VALUE", a.values, "a value of the new record; fields not given are empty");
         add_change_options(sub, a);
         sub.footer(field_value_notes);
     },
     [](DataDirectory& dir, const Arguments& a) {
         auto today = checked_today(a);
         if (!today) return report(fail(today.error()));
         return report(add_record(dir, a.name, a.values, *today, a.widening()));
     }},
    {"set",
     "change fields of data record N of folder NAME: orvexdb set NAME N FIELD=VALUE ...",
     [](CLI::App& sub, Arguments& a) {
         sub.add_option("NAME", a.name, "the folder's name")->required();
         sub.add_option("N", a.record, "the data record's number, as export, edit and list count them")->required();
         sub.add_option("FIELD=VALUE", a.values, "a new value; fields not given stay as they are")->required();
         add_change_options(sub, a);
         sub.footer(field_value_notes);
     },
     [](DataDirectory& dir, const Arguments& a) {
         auto today = checked_today(a);
         if (!today) return report(fail(today.error()));
         return report(set_record(dir, a.name, a.record, a.values, *today, a.widening()));
     }},
    {"sort",
     "write folder NAME's sorted order (the file \"SWAPING n\") by FIELD, or by the field it was last sorted by",
     [](CLI::App& sub, Arguments& a) {
         sub.add_option("NAME", a.name, "the folder's name")->required();
         sub.add_option(
             "FIELD", a.field, "the field's number (1-20, 21 for Date Created) or name; left out, the last one");
         sub.add_flag("--descending", a.descending, "largest first");
         sub.add_flag("--ascending", a.ascending, "smallest first (the default when FIELD is given)")
             ->excludes("--descending");
         sub.footer(
             "\nText sorts by its upper-cased characters, money and number fields by value, Date Created\n"
             "(mm-dd-yyyy) by date; equal records keep their stored order. Deleted records get their\n"
             "place too (the report program skips them). At most 9998 data records. The field and direction\n"
             "are remembered: orvexdb sort NAME alone sorts the folder again the same way.");
     },
     [](DataDirectory& dir, const Arguments& a) {
         std::optional<SortDirection> direction;
         if (a.descending) direction = SortDirection::Descending;
         if (a.ascending) direction = SortDirection::Ascending;
         return report(sort_folder(
             dir, a.name, a.field.empty() ? std::nullopt : std::optional<std::string_view>(a.field), direction));
     }},
    {"alarm",
     "set folder NAME's memo alarm (ALRM)",
     [](CLI::App& sub, Arguments& a) {
         sub.add_option("NAME", a.name, "the folder's name")->required();
         sub.add_option("TIME", a.time, "hh:mm:ss (24-hour), or off")->required();
         sub.footer("\nThe report program shows \"Memo Alarm\" at every field pick from that time of day on.");
     },
     [](DataDirectory& dir, const Arguments& a) { return report(set_alarm(dir, a.name, a.time, today())); }},
    {"delete-record",
     "mark data record N of folder NAME deleted (\"**\" in Date Created)",
     [](CLI::App& sub, Arguments& a) {
         sub.add_option("NAME", a.name, "the folder's name")->required();
         sub.add_option(
                "N", a.record, "the data record's number: 1 for the first in stored order, deleted ones counted")
             ->required();
     },
     [](DataDirectory& dir, const Arguments& a) {
         auto lock = EditLock::take(dir, "delete-record " + a.name);
         if (!lock) return report(fail(lock.error()));
         return report(delete_record(dir, a.name, a.record));
     }},
    {"number",
     "record that folder NAME's layout is CT2 record N, for a folder orvexdb did not make",
     [](CLI::App& sub, Arguments& a) {
         sub.add_option("NAME", a.name, "the folder's name")->required();
         sub.add_option("N", a.record, "its folder number: the record of its layout in CT2")->required();
         sub.footer(
             "\norvexdb knows the number of every folder it made (FOLDERS.MAP) and of the current folder\n"
             "(NC); for another folder the suite made it asks for the number rather than guess it.");
     },
     [](DataDirectory& dir, const Arguments& a) {
         return report(a.record < 1 || a.record > 9999
                           ? Outcome<std::string>(fail("a folder number is 1 to 9999, not " + std::to_string(a.record)))
                           : name_folder_number(dir, a.name, static_cast<int>(a.record)));
     }},
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app(description, "orvexdb");
    // At most one; none is refused after parsing, so that an unknown option is named as such
    // rather than reported as a missing subcommand.
    app.require_subcommand(0, 1);
    app.set_help_all_flag("--help-all", "print the help of every subcommand");
    app.footer("\nSettings (environment variables):\n" + setting_lines(settings) +
               "\nRun orvexdb SUBCOMMAND --help for the details of one subcommand. See orvexdb(1) and\n"
               "orvex-files(5).");
    std::string directory = ".";
    app.add_option("-C,--dir", directory, "the data directory (default: the current directory)");

    Arguments arguments;
    for (const Subcommand& s : subcommands) s.add_options(*app.add_subcommand(s.name, s.summary), arguments);

    std::string job_file, pdf_file;
    auto* print = app.add_subcommand("print", "draw a saved printer job (a JOB-....PRN) as a PDF");
    print->add_option("FILE", job_file, "the job's raw bytes, as the printer got them")->required();
    print->add_option("-o,--output", pdf_file, "the PDF to write (default: FILE with .PDF)");
    bool to_spooler = false;
    std::string queue;
    print->add_flag("--lp", to_spooler, "hand the PDF to the print spooler (lp) as well");
    print->add_option("-d,--queue", queue, "the spooler's queue (implies --lp; default: its default queue)");
    LabelSheetRequest labels = label_sheet_request_from_environment();
    labels.name.clear();  // a saved job may be of any report: labels only when asked for here
    print->add_option("--labels", labels.name, "draw the job's mailing labels onto the label sheet NAME");
    print->add_option("--labels-start", labels.start, "the cell of the first sheet the first label goes into");
    print->add_flag_callback(
        "--labels-outline", [&] { labels.outline = "1"; }, "draw every cell's outline, for a test print");
    print->footer(
        "\nThe pages are those the printer makes beside every new job: 66 lines to a sheet, 80\n"
        "columns (132 in condensed print), on the paper ORVEX_PAPER names (letter or a4), else\n"
        "the system's paper (PAPERSIZE, PAPERCONF, /etc/papersize), else letter. With --lp the\n"
        "PDF goes to the print spooler too, titled with the job's name and asking for that\n"
        "paper. It needs no data directory.\n"
        "With --labels NAME (a sheet orvexdb labels lists) each label block of a Mail Format job\n"
        "goes into the next cell of that sheet of labels instead, row by row, sheet after sheet,\n"
        "on the sheet's own paper; --labels-start (or ORVEX_LABELS_START) begins on a cell of a\n"
        "sheet already partly used, --labels-outline (or ORVEX_LABELS_OUTLINE=1) draws the cells.");

    std::vector<std::string> sheet_words;
    auto* sheets = app.add_subcommand("labels", "list the label sheets whose names or descriptions hold WORDS");
    sheets->add_option("WORDS", sheet_words, "words of the brand, part, description or paper, in any case");
    sheets->footer(
        "\nThe sheets are the templates of the Debian package glabels-data, each named as its\n"
        "maker names it (Avery 5160): the name that --labels, ORVEX_LABELS and reportgen take.\n"
        "Each line gives the cells on a sheet, their size, the paper and the description. It\n"
        "needs no data directory.");

    app.set_version_flag("--version", version_line("orvexdb"), "show the version and end");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) { return app.exit(e); } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion&) {
        std::cout << version_line("orvexdb") << "\n";
        return std::cout.flush() ? 0 : 1;
    } catch (const CLI::ParseError& e) {
        // One line, and the status of a usage error, as every program of the suite answers one.
        if (auto message = not_a_subcommand(app))
            std::cerr << "orvexdb: " << terminal_text(*message) << "\n";
        else
            std::cerr << terminal_text(usage_error("orvexdb", e.what(), usage)) << "\n";
        return 2;
    }
    if (app.get_subcommands().empty()) {
        std::cerr << usage_error("orvexdb", "A subcommand is required", usage) << "\n";
        return 2;
    }

    if (*sheets) return report(list_sheets(sheet_words));
    if (*print) {
        auto paper = choose_paper(paper_settings_from_environment());
        if (!paper) return report(fail(paper.error()));
        auto sheet = label_sheet_job(labels);
        if (!sheet) return report(fail(sheet.error()));
        const std::filesystem::path pdf = pdf_file.empty() ? default_pdf_path(job_file)
                                                           : std::filesystem::path(pdf_file);
        auto drawn = print_job(job_file, pdf, *paper, *sheet);
        if (!drawn || (!to_spooler && queue.empty())) return report(drawn);
        auto spooled = spool_pdf(pdf, job_file, *paper, queue, "lp", *sheet ? &(*sheet)->sheet : nullptr);
        if (!spooled) {
            std::cout << *drawn << "\n";
            return report(spooled);
        }
        return report(Outcome<std::string>(*drawn + "\n" + *spooled));
    }

    auto dir = DataDirectory::open(directory);
    if (!dir) return report(fail(dir.error()));

    for (const Subcommand& s : subcommands)
        if (app.got_subcommand(s.name)) return s.run(*dir, arguments);
    return 1;
}
