// CSV files as spreadsheets really save them (Windows text, line breaks inside a cell, empty
// rows, semicolons, dates with slashes, huge numbers): stored as the user meant, told in the
// summary, or refused with one line that says what to do, the folder untouched.

#include <gtest/gtest.h>

#include "tests/orvexdb/orvexdb_runner.h"

namespace orvex::testing {
namespace {

// Feeds small CSV texts to orvexdb import and compares the outcome with a table. Each row gives
// the bytes of a file and the options to import it with, then either the summary and the text
// export gives back, or the refusal. The single test walks the table with a new rig per row, so no
// import sees the folder of another. An empty summary marks a row as a refusal and decides which
// checks are run.
struct Case {
    const char* what;
    std::string csv;
    std::vector<std::string> options;
    // Every accepted import prints a summary, so the empty string is free to mean a refusal.
    std::string summary;  // after "folder 2 X: "; empty when refused
    // A message about a place in the file starts with ":" and the file's name is put before it;
    // one about an option, such as an unknown encoding, stands without the file.
    std::string stored;   // what export gives back, or the message after "orvexdb: FILE"
};

const Case cases[] = {
    {"a cell of several lines, as an address",
     "Name,Street\r\nAnn,\"1 Main St\r\nApt 2\r\n\"\r\nBob,\"a\nb\"\r\n",
     {},
     "2 records (and 0 deleted), 2 fields, record length 29; 2 cells of several lines joined into one",
     "Name,Street,Date Created\nAnn,1 Main St Apt 2,07-04-2026\nBob,a b,07-04-2026\n"},
    {"rows of only separators",
     "Name,City,Paid$\n,,\nAnn,Salem,1\n, ,\n\n,,,,\n",
     {},
     "1 records (and 0 deleted), 3 fields, record length 27; 3 rows of only separators skipped",
     "Name,City,Paid$,Date Created\nAnn,Salem,1,07-04-2026\n"},
    {"Windows text",
     "Name,City\nM\xFCller,K\xF6ln\n",
     {"--encoding", "CP1252"},
     "1 records (and 0 deleted), 2 fields, record length 20",
     "Name,City,Date Created\nMüller,Köln,07-04-2026\n"},
    {"Windows text without its encoding",
     "Name,City\nM\xFCller,K\xF6ln\n",
     {},
     "",
     ":2:1: the text is not valid UTF-8; import the file with --encoding CP1252 (what spreadsheets save on "
     "Windows) or the encoding it was saved in"},
    {"Windows text in a number",
     "Name,Paid$\nx,5\x80\n",
     {},
     "",
     ":2:2: \"5\\x80\" is not a number in the money field Paid$; the row is not UTF-8: import the file with "
     "--encoding CP1252 (what spreadsheets save on Windows) or the encoding it was saved in"},
    {"a byte the encoding lacks",
     "Name\nok\n\x81\n",
     {"--encoding", "CP1252"},
     "",
     ":3: the byte 0x81 is no character of CP1252; is the file in another encoding?"},
    {"code page 437",
     "Name\n\x9A"
     "ber\n",
     {"--encoding", "CP437"},
     "1 records (and 0 deleted), 1 fields, record length 14",
     "Name,Date Created\nÜber,07-04-2026\n"},
    {"an encoding iconv does not know",
     "Name\nx\n",
     {"--encoding", "NO-SUCH"},
     "",
     "--encoding NO-SUCH: the C library knows no such encoding (iconv --list names those it knows)"},
    {"semicolons",
     "Name;Paid$\n\"Ann\";\"1,5\"\n",
     {"--separator", ";"},
     "",
     ":2:2: \"1,5\" is not a number in the money field Paid$"},
    {"semicolons given",
     "Name;City\nAnn;\"Salem; MA\"\n",
     {"--separator", ";"},
     "1 records (and 0 deleted), 2 fields, record length 23",
     "Name,City,Date Created\nAnn,Salem; MA,07-04-2026\n"},
    {"a separator of no character",
     "Name\nx\n",
     {"--separator", ""},
     "",
     "--separator \"\": give one character that is not a letter, digit or quote, such as ';' or '|', or tab"},
    {"semicolons not given",
     "\"Name\";\"City\"\nAnn;Salem\n",
     {},
     "",
     ":1: the header row holds \";\" and no comma; if they separate the values, import with --separator ';'"},
    {"tabs",
     "Name\tCity\nAnn\t Salem\n",
     {"--separator", "tab"},
     "1 records (and 0 deleted), 2 fields, record length 19",
     "Name,City,Date Created\nAnn,Salem,07-04-2026\n"},
    {"dates with slashes, month first",
     "Name,Date Created\na,12/31/2026\nb,1/5/2026\nc,1/5/26\nd,2/3/49\ne,2/3/50\nf,7.4.2026\n",
     {},
     "6 records (and 0 deleted), 1 fields, record length 14",
     "Name,Date Created\na,12-31-2026\nb,01-05-2026\nc,01-05-2026\nd,02-03-2049\ne,02-03-1950\nf,07-04-2026\n"},
    {"a day-first date read month first",
     "Name,Date Created\na,1/5/2026\nb,13/05/2026\n",
     {},
     "",
     ":3:2: Date Created \"13/05/2026\" is not a date: there is no month 13; for dates written day first, import with "
     "--dates dmy"},
    {"dates day first",
     "Name,Date Created\na,31/12/2026\nb,31.12.2026\nc,1/5/26\nd,2026-02-03\n",
     {"--dates", "dmy"},
     "4 records (and 0 deleted), 1 fields, record length 14",
     "Name,Date Created\na,12-31-2026\nb,12-31-2026\nc,05-01-2026\nd,02-03-2026\n"},
    {"a month-first date read day first",
     "Name,Date Created\na,12/31/2026\n",
     {"--dates", "dmy"},
     "",
     ":2:2: Date Created \"12/31/2026\" is not a date: there is no month 31; for dates written month first, leave out "
     "--dates dmy"},
    {"money too large to total",
     "Name,Paid$\na,1\nb,1e300\n",
     {},
     "",
     ":3:2: \"1e300\" is larger than 9,999,999,999,999.99, the largest value printed and totalled exactly, in the "
     "money field Paid$"},
    {"more digits than a stored value keeps",
     "Name,Qty#\na,999999999999999999\n",
     {},
     "",
     ":2:2: \"999999999999999999\" has 18 significant digits, more than the 15 a stored value keeps, in the number "
     "field Qty#"},
    {"the largest exact values",
     "Name,Paid$,Qty#\na,\"9,999,999,999,999.99\",-999999999999999\n",
     {},
     "1 records (and 0 deleted), 3 fields, record length 30",
     "Name,Paid$,Qty#,Date Created\na,9999999999999.99,-999999999999999,07-04-2026\n"},
};

TEST(OrvexdbSpreadsheetCsv, StoredAsMeantOrRefusedWithWhatToDo) {
    for (const auto& c : cases) {
        OrvexdbRig rig;
        // One folder exists beforehand, so the import becomes folder 2, the number the summary
        // check expects, and the snapshot has contents that a refused import could damage.
        rig.one_folder();
        auto before = rig.snapshot();
        auto file = rig.csv("in.csv", c.csv);
        // A fixed --today keeps the expected texts constant: it fills Date Created in files that
        // have no such column, while files that have it keep their own dates.
        std::vector<std::string> args{"import", "x", file, "--today", "07-04-2026", "--keep-current"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        auto r = rig.run(args);
        // A refused row stores no folder, so it is finished here and never reaches the export
        // below.
        if (c.summary.empty()) {
            EXPECT_EQ(r.exit_code, 1) << c.what;
            // The whole of stderr is compared, so a second line or a missing line end fails too.
            EXPECT_EQ(r.err, "orvexdb: " + (c.stored.starts_with(":") ? file : "") + c.stored + "\n") << c.what;
            EXPECT_EQ(rig.snapshot(), before) << c.what;
            continue;
        }
        EXPECT_EQ(r.exit_code, 0) << c.what << ": " << r.err;
        EXPECT_EQ(r.out, "folder 2 X: " + c.summary + "\n") << c.what;
        // Export writes UTF-8 with commas and dates as MM-DD-YYYY whatever the import was given,
        // so one form of expected text serves every encoding, separator and date order in the
        // table.
        EXPECT_EQ(rig.run({"export", "x"}).out, c.stored) << c.what;
    }
}

}  // namespace
}  // namespace orvex::testing
