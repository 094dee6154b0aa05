// Bad input to orvexdb import: a message with file, line and column, and nothing written.

#include <gtest/gtest.h>

#include "tests/orvexdb/orvexdb_runner.h"

namespace orvex::testing {
namespace {

// Builds a CSV text with a header F1 to Fn and one data row holding a value under each name, so n
// = 2 gives "F1,F2", then "v,v". Header and row have equal counts on purpose: the case that uses
// it must fail for its number of fields, not for a row that doesn't match its header. It is called
// with 21, one past the limit of 20, and so the message points at column 21 and names "F21".
std::string many_fields(int n) {
    std::string header, row;
    for (int i = 1; i <= n; ++i) {
        // The comma goes before every name but the first. One after the last name would add a
        // column without a name, which is a different error with its own case.
        header += (i > 1 ? "," : "") + std::string("F") + std::to_string(i);
        row += (i > 1 ? "," : "") + std::string("v");
    }
    return header + "\n" + row + "\n";
}

// One refused import: the folder name and CSV text to try, and the exact complaint expected. The
// last three members are std::string because some cases build their text at run time, such as the
// two values of 5000 characters.
struct Case {
    // Added to each failed expectation, since all cases run inside one test and would otherwise
    // look alike in its output.
    const char* what;
    std::string folder;
    std::string csv;
    std::string message;  // after "orvexdb: "; FILE stands for the CSV's path
};

const Case cases[] = {
    {"too few values", "X", "Name,City\nSmith,Boston\nJones\n", "FILE:3:2: 1 value, but the header row has 2 columns"},
    {"too many values", "X", "Name,City\nSmith,Boston,MA\n", "FILE:2:3: 3 values, but the header row has 2 columns"},
    {"not a number in a money field",
     "X",
     "Name,Paid$\nSmith,12.50\nJones,twelve\n",
     "FILE:3:2: \"twelve\" is not a number in the money field Paid$"},
    {"not a number in a number field", "X", "Qty#\n1,5\n", "FILE:2:2: 2 values, but the header row has 1 columns"},
    {"number with junk after it", "X", "Qty#\n12abc\n", "FILE:2:1: \"12abc\" is not a number in the number field Qty#"},
    {"folder name longer than 8", "TOOLONGNAME", "Name\nx\n", "a folder name has 1 to 8 characters: \"TOOLONGNAME\""},
    {"folder name with a dot",
     "A.B",
     "Name\nx\n",
     "a folder name holds only letters, digits, \"-\" and \"_\": \"A.B\""},
    {"more than 20 fields",
     "X",
     many_fields(21),
     "FILE:1:21: more than 20 fields (\"F21\"); a folder has at most 20 besides \"Date Created\""},
    {"record wider than the format",
     "X",
     "A,B\n" + std::string(5000, 'a') + "," + std::string(5000, 'b') + "\n",
     "FILE:2:2: this value makes records 10010 bytes wide; the format allows 9999"},
    {"money field name wider than 8",
     "X",
     "Amount Paid$\n1\n",
     "FILE:1:1: the name \"Amount Paid$\" is longer than 8 characters, the width of a money field"},
    {"quote never closed",
     "X",
     "Name,City\nSmith,\"Boston\nJones,Salem\n",
     "FILE:2:2: a quoted value that is never closed"},
    {"stray quote",
     "X",
     "Name\nSm\"ith\n",
     "FILE:2:1: a quote inside an unquoted value, or text after a closing quote"},
    {"character outside code page 437",
     "X",
     "Name\nSmith\nSchrödinger 🐈\n",
     "FILE:3:1: character 🐈 (U+1F408) has no code page 437 form"},
    {"a tab inside a value", "X", "Name\n\"a\tb\"\n", "FILE:2:1: control character U+0009 in a value"},
    // Messages that quote a value never pass its control characters on to the terminal.
    {"the control sequence introducer",
     "X",
     "Name\nab\xC2\x9B"
     "2J\n",
     "FILE:2:1: control character U+009B in a value"},
    {"control characters quoted",
     "X",
     "Paid$\n\x1B[2J\xC2\x9B"
     "5\x9B\n",
     "FILE:2:1: \"\\x1b[2JU+009B5\\x9b\" is not a number in the money field Paid$; the row is not UTF-8: import the file "
     "with --encoding CP1252 (what spreadsheets save on Windows) or the encoding it was saved in"},
    {"date and time",
     "X",
     "Name,Date Created\nx,2024-01-02T10:00\n",
     "FILE:2:2: Date Created \"2024-01-02T10:00\" is not a date of the form mm-dd-yyyy, yyyy-mm-dd or m/d/yyyy"},
    {"date without leading zeros",
     "X",
     "Name,Date Created\nx,3-5-2024\n",
     "FILE:2:2: Date Created \"3-5-2024\" is not a date of the form mm-dd-yyyy, yyyy-mm-dd or m/d/yyyy"},
    {"day-month-year",
     "X",
     "Name,Date Created\nx,01-02-2024\ny,31-12-2024\n",
     "FILE:3:2: Date Created \"31-12-2024\" is not a date: there is no month 31"},
    {"no month 13",
     "X",
     "Name,Date Created\nx,13-45-2024\n",
     "FILE:2:2: Date Created \"13-45-2024\" is not a date: there is no month 13"},
    {"February 30th",
     "X",
     "Name,Date Created\nx,02-30-2025\n",
     "FILE:2:2: Date Created \"02-30-2025\" is not a date: February 2025 has 28 days"},
    {"no leap day in 1900",
     "X",
     "Name,Date Created\nx,1900-02-29\n",
     "FILE:2:2: Date Created \"1900-02-29\" is not a date: February 1900 has 28 days"},
    {"ISO day 31 of April",
     "X",
     "Name,Date Created\nx,2024-04-31\n",
     "FILE:2:2: Date Created \"2024-04-31\" is not a date: April 2024 has 30 days"},
    {"day zero",
     "X",
     "Name,Date Created\nx,01-00-2024\n",
     "FILE:2:2: Date Created \"01-00-2024\" is not a date: January 2024 has 31 days"},
    {"year zero",
     "X",
     "Name,Date Created\nx,01-01-0000\n",
     "FILE:2:2: Date Created \"01-01-0000\" is not a date: there is no year 0"},
    {"deleted mark as a date",
     "X",
     "Name,Date Created\nx,**\n",
     "FILE:2:2: Date Created \"**\" begins with **, which marks a deleted record; use the Deleted column"},
    {"thousands separator out of place",
     "X",
     "Paid$\n\"1,23\"\n",
     "FILE:2:1: \"1,23\" is not a number in the money field Paid$"},
    {"group of four", "X", "Paid$\n\"1234,567\"\n", "FILE:2:1: \"1234,567\" is not a number in the money field Paid$"},
    {"separator after the point",
     "X",
     "Paid$\n\"1.234,50\"\n",
     "FILE:2:1: \"1.234,50\" is not a number in the money field Paid$"},
    {"leading separator", "X", "Qty#\n\",123\"\n", "FILE:2:1: \",123\" is not a number in the number field Qty#"},
    {"two signs", "X", "Paid$\n-$-5\n", "FILE:2:1: \"-$-5\" is not a number in the money field Paid$"},
    {"minus inside parentheses", "X", "Paid$\n(-5)\n", "FILE:2:1: \"(-5)\" is not a number in the money field Paid$"},
    {"parenthesis not closed", "X", "Paid$\n(5\n", "FILE:2:1: \"(5\" is not a number in the money field Paid$"},
    {"sign after the number", "X", "Paid$\n5-\n", "FILE:2:1: \"5-\" is not a number in the money field Paid$"},
    {"currency sign alone", "X", "Paid$\n$\n", "FILE:2:1: \"$\" is not a number in the money field Paid$"},
    {"infinity", "X", "Paid$\n$inf\n", "FILE:2:1: \"$inf\" is not a number in the money field Paid$"},
    {"euro sign", "X", "Paid$\n5€\n", "FILE:2:1: \"5€\" is not a number in the money field Paid$"},
    {"two columns of one name",
     "X",
     "Name,City,name\na,b,c\n",
     "FILE:1:3: a second column named \"name\" (column 1 has that name); export and sort could not tell them apart"},
    {"two money columns of one name",
     "X",
     "Paid$,Qty#, Paid$\n1,2,3\n",
     "FILE:1:3: a second column named \"Paid$\" (column 1 has that name); export and sort could not tell them apart"},
    {"a character with a nearest text",
     "X",
     "Name\nCafé €\n",
     "FILE:2:1: character € (U+20AC) has no code page 437 form (--transliterate writes it as \"EUR\")"},
    {"bad deleted mark",
     "X",
     "Name,Deleted\nx,maybe\n",
     "FILE:2:2: Deleted \"maybe\" is neither yes nor no (use yes/no, y/n, 1/0 or * for deleted)"},
    {"empty file", "X", "", "FILE:1: the file is empty; it needs a header row naming the fields"},
    {"unnamed column", "X", "Name,,City\na,b,c\n", "FILE:1:2: a column without a name in the header row"},
    {"folder exists", "MAIL", "Name\nx\n", "folder MAIL already exists"},
    // The rows are checked as they are read; the file's syntax still comes first, and every
    // row keeps the line it starts on.
    {"syntax error after a bad value", "X", "Paid$\ntwelve\n5\n\"7\n", "FILE:4:1: a quoted value that is never closed"},
    {"bad value before a folder that exists",
     "MAIL",
     "Paid$\ntwelve\n",
     "FILE:2:1: \"twelve\" is not a number in the money field Paid$"},
    {"CR LF line ends",
     "X",
     "Name,Qty#\r\nSmith,1\r\n\r\nJones,x\r\n",
     "FILE:4:2: \"x\" is not a number in the number field Qty#"},
};

// Runs every case against a data directory that already holds a folder, and compares the exit
// code, the whole error text and the directory's contents. The checks are EXPECTs, so one failing
// case doesn't hide those after it.
TEST(OrvexdbBadInput, MessageWithLineAndColumnAndNothingWritten) {
    for (const auto& c : cases) {
        // A new rig for each case, so that nothing one import leaves behind can change the outcome
        // of the next.
        OrvexdbRig rig;
        // Must come before the snapshot. It also provides the folder MAIL, which the "already
        // exists" cases need.
        rig.one_folder();
        auto before = rig.snapshot();
        // Written after the snapshot was taken, yet the two snapshots must match: the CSV has to
        // lie outside what snapshot() covers.
        auto file = rig.csv("in.csv", c.csv);
        auto r = rig.run({"import", c.folder, file});
        EXPECT_EQ(r.exit_code, 1) << c.what;
        auto message = c.message;
        // Only the first FILE is replaced, so a message can use the placeholder once. "FILE:3:2:
        // ..." becomes the CSV's path followed by ":3:2: ...", while messages about the folder
        // name have no placeholder and are compared as they stand.
        if (auto at = message.find("FILE"); at != std::string::npos) message.replace(at, 4, file);
        // Equality rather than a search: a second complaint or a stray warning on the error output
        // fails the case too.
        EXPECT_EQ(r.err, "orvexdb: " + message + "\n") << c.what;
        EXPECT_EQ(rig.snapshot(), before) << c.what;
    }
}

// Here one_folder() is not called, so the import starts with no data at all. The "y" under Paid$
// is not a number, and the refusal must leave the snapshot empty.
TEST(OrvexdbBadInput, FailedFirstImportLeavesNoDataDirectoryBehind) {
    OrvexdbRig rig;
    auto r = rig.run({"import", "X", rig.csv("in.csv", "Name,Paid$\nx,y\n")});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(rig.snapshot().empty());
}

// A first import that cannot put its files in place takes the ORVEX2 it made away again.
TEST(OrvexdbBadInput, FailedFirstImportTakesOrvex2Away) {
    OrvexdbRig rig;
    // With no folder yet, the new one gets number 1, and this directory stands where its sorted
    // order would be. The inner directory keeps it from being empty, because an empty one could be
    // removed like a file and the import would then succeed.
    std::filesystem::create_directories(rig.dir.data() / "SWAPING 1" / "inside");
    // The CSV itself is valid, so the import passes its checks and fails only while putting files
    // in place.
    auto r = rig.run({"import", "new", rig.csv("n.csv", "Name\nx\n")});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("cannot put"), std::string::npos) << r.err;
    // The obstacle the test made is all that may remain. Anything else left in the data directory
    // would add an entry to the map.
    EXPECT_EQ(rig.snapshot(), (std::map<std::string, std::string>{{"SWAPING 1", "(directory)"}}));
}

// The same late failure as in the test before, but with a folder already present: the files shared
// with it have to get their old contents back, not just be removed.
TEST(OrvexdbBadInput, FileThatCannotBePutInPlaceUndoesTheOthers) {
    OrvexdbRig rig;
    // Takes folder number 1, so the import below gets number 2, the number in the obstacle's name.
    rig.one_folder();
    // A stale sorted order of the new folder's number is removed after the data file, CT2,
    // ALRM and the index are in place; a directory of that name cannot be.
    std::filesystem::create_directories(rig.dir.data() / "SWAPING 2" / "inside");
    // Taken after the obstacle is made, so that the directory is in both snapshots and only the
    // import's own changes could make them differ.
    auto before = rig.snapshot();
    auto r = rig.run({"import", "new", rig.csv("n.csv", "Name\nx\n")});
    EXPECT_EQ(r.exit_code, 1);
    // Shows that the import got as far as placing files. A refusal of the CSV would also exit with
    // 1 and leave everything unchanged, without testing the undoing.
    EXPECT_NE(r.err.find("cannot put"), std::string::npos) << r.err;
    EXPECT_EQ(rig.snapshot(), before);  // no NEW.F; CT2, ALRM and the index as they were; no temporaries
}

}  // namespace
}  // namespace orvex::testing
