// orvexdb's other subcommands, checked through the readers the programs use.

#include <gtest/gtest.h>

#include "folderstore/folder_index.h"
#include "folderstore/folder_layout.h"
#include "folderstore/memo_alarm.h"
#include "folderstore/sorted_order.h"
#include "tests/orvexdb/orvexdb_runner.h"

namespace orvex::testing {
namespace {

using namespace folderstore;
using Entries = std::vector<std::int64_t>;

// Four rows are enough to tell the sort orders apart, since name, money and date each put them in
// a different order. delta and charlie tie at 5 to show what happens to equal values, and charlie
// is deleted on import. The numbers on the right are record numbers in the data file, where data
// record n is record n + 1, so bravo is data record 4 but record 5.
const std::string people =
    "Name,Paid$,Date Created,Deleted\n"
    "delta,5,03-01-2024,\n"       // record 2
    "Alpha,7,01-01-2025,\n"       // 3
    "charlie,5,02-01-2023,yes\n"  // 4
    "bravo,9,12-31-2023,\n";      // 5

TEST(OrvexdbInit, MakesTheEmptyControlFilesOnce) {
    OrvexdbRig rig;
    auto r = rig.run({"init"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    auto files = rig.snapshot();
    // The snapshot is compared as a whole map, so a file too many fails the test just as a missing
    // one does. A directory shows up with the text "(directory)" in place of contents.
    EXPECT_EQ(files,
              (std::map<std::string, std::string>{
                  {"ALRM", ""}, {"C2", ""}, {"CT2", ""}, {"FOLDER1.IDX", ""}, {"NC", ""}, {"ORVEX2", "(directory)"}}));
    auto again = rig.run({"init"});
    EXPECT_EQ(again.exit_code, 1);
    EXPECT_EQ(again.err, "orvexdb: this is a data directory already (NC exists)\n");
}

// The easy switcher's directory is there for the programs: C:\ORVEX\ORVEX2 can be changed to.
TEST(OrvexdbInit, MakesTheSwitchersDirectory) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
    };
    // The CSV lives in a rig of its own because its path is needed for the table, before the rig
    // of any case exists. Each case then starts in a fresh rig, so the import has to make the
    // directory itself, with no init before it.
    OrvexdbRig csv_maker;
    const Case cases[] = {
        {"init", {"init"}},
        {"a first import", {"import", "people", csv_maker.csv("p.csv", people)}},
    };
    for (const auto& c : cases) {
        OrvexdbRig rig;
        ASSERT_EQ(rig.run(c.args).exit_code, 0) << c.what;
        auto p = rig.programs();
        // The check goes through the programs' own file system with a DOS path, so it covers the
        // mapping from C:\ORVEX to the data directory as well as the directory's existence.
        EXPECT_TRUE(p->fs.change_directory("C:\\ORVEX\\ORVEX2")) << c.what;
    }
}

TEST(OrvexdbInit, KeepsAnOrvex2ThatIsThere) {
    OrvexdbRig rig;
    // The name is in lower case on purpose: init has to recognise it as ORVEX2 whatever its case,
    // or a case-sensitive host would end up with two directories that are one name to DOS.
    std::filesystem::create_directory(rig.dir.data() / "orvex2");
    write_host_file(rig.dir.data() / "orvex2" / "QK.ZXZ", "kept");
    ASSERT_EQ(rig.run({"init"}).exit_code, 0);
    auto files = rig.snapshot();
    EXPECT_EQ(files.count("ORVEX2"), 0u) << "no second directory beside orvex2";
    EXPECT_EQ(read_host_file(rig.dir.data() / "orvex2" / "QK.ZXZ"), "kept");
}

// A file named ORVEX2 is no directory to make: nothing is made.
TEST(OrvexdbInit, RefusesAFileWhereOrvex2Goes) {
    OrvexdbRig rig;
    write_host_file(rig.dir.data() / "ORVEX2", "a file");
    auto r = rig.run({"init"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("ORVEX2: a file of that name is there"), std::string::npos) << r.err;
    // Not even NC or C2 is there after the refusal, so the clash has to be found before the first
    // control file is written.
    EXPECT_EQ(rig.snapshot(), (std::map<std::string, std::string>{{"ORVEX2", "a file"}}));
}

TEST(OrvexdbSort, WritesEveryRecordInSortedOrder) {
    OrvexdbRig rig;
    ASSERT_EQ(rig.run({"import", "people", rig.csv("p.csv", people)}).exit_code, 0);
    auto p = rig.programs();
    // Loads the order of folder 1 afresh at each call, so it shows what the latest sort wrote. The
    // 5 counts the file's records, the four data records and record 1 ahead of them. Entry 0 of
    // the result is a filler 0, and the record numbers start at entry 1.
    auto order = [&] { return *load_sorted_order(p->records, 1, 5); };

    // Text by upper-cased text; deleted records keep their place.
    auto r = rig.run({"sort", "people", "name"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "folder PEOPLE sorted by field 1 into \"SWAPING 1\"\n");
    // Each record number takes four bytes, left-justified and padded with blanks, in sorted order:
    // Alpha is record 3, bravo 5, charlie 4 and delta 2. The number in the file's name is the
    // folder's, not the field's: the sorts by other fields below are read back from the same
    // folder 1.
    EXPECT_EQ(rig.fixture.read("SWAPING 1"), "3   5   4   2   ");
    EXPECT_EQ(order(), (Entries{0, 3, 5, 4, 2}));
    // Money by value, ties (5 and 5) in stored order in both directions.
    ASSERT_EQ(rig.run({"sort", "PEOPLE", "2"}).exit_code, 0);
    // Field 2 is given by number here and by name in the next sort. The values 5, 5, 7 and 9
    // belong to records 2, 4, 3 and 5.
    EXPECT_EQ(order(), (Entries{0, 2, 4, 3, 5}));
    ASSERT_EQ(rig.run({"sort", "PEOPLE", "Paid$", "--descending"}).exit_code, 0);
    // Descending is not the ascending order read backwards, which would give 5, 3, 4, 2. The tied
    // records 2 and 4 keep their stored order, so the comparison is reversed and not the result.
    EXPECT_EQ(order(), (Entries{0, 5, 3, 2, 4}));
    // Date Created by date, not by its text.
    ASSERT_EQ(rig.run({"sort", "PEOPLE", "date created"}).exit_code, 0);
    // By date the order is 02-01-2023, 12-31-2023, 03-01-2024, 01-01-2025. Compared as text the
    // month would come first and give 3, 4, 2, 5. The field's name is matched without regard to
    // case.
    EXPECT_EQ(order(), (Entries{0, 4, 5, 2, 3}));

    auto bad = rig.run({"sort", "PEOPLE", "City"});
    EXPECT_EQ(bad.exit_code, 1);
    EXPECT_EQ(bad.err, "orvexdb: folder PEOPLE has no field \"City\"\n");
    EXPECT_EQ(rig.run({"sort", "PEOPLE", "3"}).err,
              "orvexdb: folder PEOPLE has fields 1 to 2 and 21 (Date Created), not 3\n");

    // A field named with digits is found by its name where they are no field's number.
    ASSERT_EQ(rig.run({"import", "years", rig.csv("y.csv", "Name,2024\nb,y\na,x\n")}).exit_code, 0);
    // 2024 is neither 1 to 2 nor 21, so it is looked up as a name. YEARS is the second folder, so
    // its order goes to a file of its own and leaves that of PEOPLE alone.
    auto years = rig.run({"sort", "years", "2024"});
    EXPECT_EQ(years.out, "folder YEARS sorted by field 2 into \"SWAPING 2\"\n") << years.err;
}

TEST(OrvexdbAlarm, SetsTheFoldersRecordOnly) {
    OrvexdbRig rig;
    ASSERT_EQ(rig.run({"import", "one", rig.csv("p.csv", people)}).exit_code, 0);
    ASSERT_EQ(rig.run({"import", "two", rig.csv("p.csv", people)}).exit_code, 0);
    auto r = rig.run({"alarm", "two", "14:30:00"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    auto p = rig.programs();
    // 99:99:99 stands for no alarm: an import leaves it in the folder's record and "off" puts it
    // back. Folder 1 is read as well to show that setting the alarm of folder 2 leaves its
    // neighbour's record alone.
    EXPECT_EQ(*read_alarm_time(p->records, 2), "14:30:00");
    EXPECT_EQ(*read_alarm_time(p->records, 1), "99:99:99");
    ASSERT_EQ(rig.run({"alarm", "two", "off"}).exit_code, 0);
    EXPECT_EQ(*read_alarm_time(p->records, 2), "99:99:99");
    // One case for each way to miss the form: an hour past 23, an hour of one digit, a minute past
    // 59, and a word that is no time.
    for (const char* bad : {"24:00:00", "9:30:00", "14:60:00", "noon"}) {
        auto b = rig.run({"alarm", "two", bad});
        EXPECT_EQ(b.exit_code, 1) << bad;
        EXPECT_NE(b.err.find("is not hh:mm:ss"), std::string::npos) << bad << ": " << b.err;
    }
}

TEST(OrvexdbDeleteRecord, MarksFieldTwentyOne) {
    OrvexdbRig rig;
    ASSERT_EQ(rig.run({"import", "people", rig.csv("p.csv", people)}).exit_code, 0);
    auto r = rig.run({"delete-record", "people", "4"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    auto p = rig.programs();
    ASSERT_TRUE(load_current_folder(p->records));
    // Data record 4 is record 5 of the file. Its date 12-31-2023 becomes two asterisks and the
    // date as year, month and day, ten bytes as before, so the mark fits field 21 without moving
    // anything in the record.
    ASSERT_TRUE(p->records.read(file_number::data, 5));
    // The creation date stays readable behind the mark.
    EXPECT_EQ(*p->records.field(file_number::data, 21), "**20231231");
    // Name is seven wide, the length of "charlie", so bravo is read back with two blanks. The mark
    // has left the other fields as they were.
    EXPECT_EQ(*p->records.field(file_number::data, 1), "bravo  ");
    // Deleting a record twice is reported on standard output, not as an error. The range in the
    // next message counts deleted records too, as they keep their numbers.
    EXPECT_EQ(rig.run({"delete-record", "people", "4"}).out, "record 4 of folder PEOPLE is deleted already\n");
    EXPECT_EQ(rig.run({"delete-record", "people", "5"}).err, "orvexdb: folder PEOPLE has data records 1 to 4, not 5\n");
}

TEST(OrvexdbUseAndList, SwitchTheCurrentFolder) {
    OrvexdbRig rig;
    ASSERT_EQ(rig.run({"import", "one", rig.csv("p.csv", people)}).exit_code, 0);
    ASSERT_EQ(rig.run({"import", "two", rig.csv("q.csv", "Name\nx\n"), "--keep-current"}).exit_code, 0);
    // NC holds the current folder's number in four bytes, padded with blanks. With --keep-current
    // the second import leaves it at 1.
    EXPECT_EQ(rig.fixture.read("NC"), "1   ");
    // The Records column leaves out deleted ones: ONE has four data records, shown as 3 and 1. The
    // asterisk marks the current folder.
    EXPECT_EQ(rig.run({"list"}).out,
              "     No  Name      Records  Deleted\n"
              " *    1  ONE             3        1\n"
              "      2  TWO             1        0\n");
    ASSERT_EQ(rig.run({"use", "two"}).exit_code, 0);
    // C2 names the current folder's data file, with the folder name padded to eight characters
    // before the extension. The loader below then has to agree on folder 2, which shows that use
    // has switched the control files together.
    EXPECT_EQ(rig.fixture.read("C2"), "C:TWO     .F");
    auto p = rig.programs();
    auto layout = load_current_folder(p->records);
    ASSERT_TRUE(layout) << layout.error().message;
    EXPECT_EQ(layout->folder_number, 2);
    EXPECT_EQ(layout->folder_name(), "TWO");
    EXPECT_EQ(rig.run({"use", "three"}).err, "orvexdb: no folder THREE here\n");
}

// In the wrong directory list says so, rather than show an empty table with status 0; one
// init has made lists no folders.
TEST(OrvexdbUseAndList, ListOutsideADataDirectorySaysSo) {
    OrvexdbRig rig;
    auto r = rig.run({"list"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "orvexdb: " + rig.dir.data().string() +
                  " is not a data directory (it has no NC, C2, CT2); make one with \"orvexdb init\" or name "
                  "one with --dir\n");
    ASSERT_EQ(rig.run({"init"}).exit_code, 0);
    // The same command in the same directory now succeeds, and the heading alone tells an empty
    // data directory from a wrong one.
    r = rig.run({"list"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "     No  Name      Records  Deleted\n");
}

TEST(OrvexdbUseAndList, IndexBytesNeverReachTheTerminalRaw) {
    OrvexdbRig rig;
    // The control files are there, though empty, so that list accepts the directory and gets as
    // far as the index.
    for (auto name : {"NC", "C2", "CT2"}) rig.fixture.file(name, "");
    // These eight bytes fill one index slot: an escape sequence that clears a screen, a bell, and
    // a letter outside ASCII. The literal is split after \x07 because the a and b that follow
    // would be read as more hex digits.
    rig.fixture.file("FOLDER1.IDX",
                     "\x1b[2J\x07"
                     "ab\x81");
    rig.fixture.write();
    auto r = rig.run({"list"});
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find('\x07'), std::string::npos) << r.out;
    // Control bytes are shown as their code page 437 pictures, 1B as an arrow and 07 as a bullet,
    // and 81 comes out as ü in UTF-8.
    EXPECT_NE(r.out.find("←[2J•abü"), std::string::npos) << r.out;
}

TEST(OrvexdbImport, TakesTheFirstFreeIndexSlotAndTheNextNumber) {
    OrvexdbRig rig;
    // A directory the suite made: folder 1 current, a deleted folder's free slot first.
    rig.fixture.folder(1, "OLD", {{"Name", 10}, {"Paid$", 8}}).record({"x", 2.0}).current();
    // OLD is folder 1 but stands in the second slot, so a slot's place in the index says nothing
    // about the folder's number.
    rig.fixture.index({"", "OLD"});
    rig.fixture.write();
    auto r = rig.run({"import", "new", rig.csv("n.csv", "Name\ny\n"), "--keep-current"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // NEW fills the free slot of eight bytes, and the index does not grow. CT2 does, from one
    // 88-byte record to two, because the new folder gets number 2 and not the number of its slot.
    EXPECT_EQ(rig.fixture.read("FOLDER1.IDX"), "NEW     OLD     ");
    EXPECT_EQ(rig.fixture.read("CT2").size(), 2u * 88);
    EXPECT_EQ(rig.fixture.read("NC"), "1   ");
    // The suite's own folder is found through NC, being current.
    EXPECT_EQ(rig.run({"export", "old"}).out, "Name,Paid$,Date Created\nx,2,01-15-2026\n");
}

TEST(OrvexdbHelp, DocumentsEverySubcommand) {
    OrvexdbRig rig;
    auto r = rig.run({"--help"});
    EXPECT_EQ(r.exit_code, 0);
    // The two blanks before the name and the one after it match an entry in the list of
    // subcommands, not a mention of the word in running text.
    for (const char* sub :
         {"init", "import", "use", "list", "export", "edit", "add", "set", "sort", "alarm", "delete-record"})
        EXPECT_NE(r.out.find(std::string("  ") + sub + " "), std::string::npos) << sub;
    auto import = rig.run({"import", "--help"});
    for (const char* topic : {"--keep-current", "Date Created", "Deleted", "LINE:COLUMN"})
        EXPECT_NE(import.out.find(topic), std::string::npos) << topic;
}

TEST(OrvexdbHelp, AMistypedSubcommandIsNamedWithTheOthers) {
    OrvexdbRig rig;
    auto r = rig.run({"frobnicate"});
    EXPECT_NE(r.exit_code, 0);
    EXPECT_EQ(
        r.err,
        "orvexdb: \"frobnicate\" is not a subcommand; the subcommands are init, import, use, list, "
        "export, edit, add, set, sort, alarm, delete-record, number, print, labels (orvexdb --help tells more)\n");
    // A word that is not understood leaves the directory empty. The next run shows that leading
    // dashes make it a mistyped option, which gets a message of its own.
    EXPECT_TRUE(rig.snapshot().empty());
    EXPECT_EQ(rig.run({"--frobnicate"}).err,
              "orvexdb: \"--frobnicate\" is not an option; usage: orvexdb [--dir DIR] SUBCOMMAND [ARGS]; orvexdb "
              "--help lists the subcommands\n");
    EXPECT_NE(rig.run({}).err.find("A subcommand is required"), std::string::npos);
}

// Words of a fixed form are refused before the subcommand runs, with its usage: in a directory
// that is no data directory yet, so a check made too late would say that instead.
TEST(OrvexdbHelp, ABadWordForASubcommandIsAUsageError) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string err;
    };
    // Each case breaks one rule of the command line. The twenty nines are too many for a 64-bit
    // integer, so the number has to be refused as too large and not wrapped round into some valid
    // record number.
    const Case cases[] = {
        {"N not a number",
         {"set", "people", "two", "Name=x"},
         "N is a whole number, not \"two\"; usage: orvexdb set [--today DATE] [--widen] NAME N FIELD=VALUE..."},
        {"N beyond any number",
         {"delete-record", "people", "99999999999999999999"},
         "N 99999999999999999999 is too large; usage: orvexdb delete-record NAME N"},
        {"a date order that is none",
         {"import", "people", "p.csv", "--dates", "ymd"},
         "--dates is mdy or dmy, not \"ymd\"; usage: orvexdb import [--keep-current] [--today DATE] [--transliterate] "
         "[--encoding NAME] [--separator SEP] [--dates mdy|dmy] NAME FILE"},
        {"both directions",
         {"sort", "people", "--ascending", "--descending"},
         "--ascending and --descending exclude each other; usage: orvexdb sort [--descending] [--ascending] NAME "
         "[FIELD]"},
        {"an argument missing", {"alarm", "people"}, "TIME is missing; usage: orvexdb alarm NAME TIME"},
        {"another subcommand's option",
         {"use", "people", "--deleted"},
         "unknown option '--deleted'; usage: orvexdb use NAME"},
    };
    for (const Case& c : cases) {
        OrvexdbRig rig;
        auto r = rig.run(c.args);
        // Status 2 marks a usage error, while requests that are well formed but refused, such as a
        // sort by a missing field, end with 1.
        EXPECT_EQ(r.exit_code, 2) << c.what;
        EXPECT_EQ(r.err, "orvexdb: " + c.err + "\n") << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_TRUE(rig.snapshot().empty()) << c.what;
    }
}

TEST(OrvexdbHelp, EachSubcommandTellsItsArgumentsOptionsAndNotes) {
    OrvexdbRig rig;
    auto set = rig.run({"set", "--help"});
    EXPECT_EQ(set.exit_code, 0);
    // The line breaks inside the parts tie them to the start of a line, so the arguments, options
    // and notes have to be laid out as lines of their own.
    for (const char* part : {"usage: orvexdb set [--today DATE] [--widen] NAME N FIELD=VALUE...\n",
                             "\n  N               the data record's number",
                             "\n  --widen  ",
                             "\nFIELD is a field's number (1-20, 21 for Date Created) or name"})
        EXPECT_NE(set.out.find(part), std::string::npos) << part << "\n" << set.out;
    auto all = rig.run({"--help-all"});
    EXPECT_EQ(all.exit_code, 0);
    for (const char* sub : {"init",
                            "import",
                            "use",
                            "list",
                            "export",
                            "edit",
                            "add",
                            "set",
                            "sort",
                            "alarm",
                            "delete-record",
                            "number",
                            "print",
                            "labels"})
        EXPECT_NE(all.out.find(std::string("\nusage: orvexdb ") + sub), std::string::npos) << sub;
}

}  // namespace
}  // namespace orvex::testing

namespace orvex::testing {
namespace {

TEST(OrvexdbSort, AFolderTooLargeForASortedOrderIsRefused) {
    std::string csv = "Name\n";
    // 9999 data records make the last one record 10000 of the file, which does not fit the four
    // bytes of an entry. With 9998 the last is record 9999, hence the limit in the message.
    for (int i = 1; i <= 9999; ++i) csv += "n" + std::to_string(i) + "\n";
    OrvexdbRig rig;
    ASSERT_EQ(rig.run({"import", "large", rig.csv("l.csv", csv)}).exit_code, 0);
    // Taken after the import, which accepts a folder of this size: the limit belongs to sorting
    // alone. The comparison at the end shows that the refused sort has left no partly written
    // order behind.
    auto before = rig.snapshot();
    auto r = rig.run({"sort", "large", "Name"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err,
              "orvexdb: folder LARGE has 9999 data records; a sorted order holds record numbers of four digits "
              "(at most 9998 records)\n");
    EXPECT_EQ(rig.snapshot(), before);
}

}  // namespace
}  // namespace orvex::testing
