// orvexdb import read back by the loader the programs use, and export giving the CSV back.

#include <gtest/gtest.h>

#include "folderstore/folder_index.h"
#include "folderstore/folder_layout.h"
#include "folderstore/memo_alarm.h"
#include "platform/numbers/dos_numbers.h"
#include "tests/orvexdb/orvexdb_runner.h"

namespace orvex::testing {
namespace {

using namespace folderstore;

// Runs the orvexdb binary's import and export on a scratch directory and checks the results from
// two sides. Some tests load the imported folder through the record layer and compare widths,
// bytes and decoded numbers; others export it again and compare the CSV text byte for byte. Each
// test has its own rig, whose directory carries state from one run to the next, so an import has
// to succeed before anything is loaded or exported. The loader finds the folder without being
// given a name because import makes it the current one.
const std::string contacts =
    "Name,City,Zip,Paid$,Qty#,Date Created,Deleted\n"
    "Smith,Boston,02101,12.5,3,01-02-2024,\n"
    "\"Jones, Ann\",Salem,01970,-4.25,1000,,yes\n"
    "Brown,Denver,,0,7,05-06-2025,\n"
    "Müller,Zürich,8001,1234567.89,-2,11-30-2025,\n";

TEST(OrvexdbImport, LoaderReadsBackEveryField) {
    OrvexdbRig rig;
    auto r = rig.run({"import", "contacts", rig.csv("c.csv", contacts), "--today", "12-22-2026"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out,
              "folder 1 CONTACTS: 3 records (and 1 deleted), 5 fields, record length 47; now the current folder\n");
    EXPECT_EQ(rig.run({"list"}).out,
              "     No  Name      Records  Deleted\n"
              " *    1  CONTACTS        3        1\n")
        << "list counts the records as the import said";

    // This opens the directory afresh in the test process, so what follows sees only what the
    // finished import left on disk.
    auto p = rig.programs();
    auto layout = load_current_folder(p->records);
    ASSERT_TRUE(layout) << layout.error().message;
    EXPECT_EQ(layout->folder_number, 1);
    EXPECT_EQ(layout->data_file_name, "C:CONTACTS.F");
    // Date Created and Deleted are not counted among the five: the date has the fixed slot 21, and
    // slot 6, the first unused one, has width 0.
    EXPECT_EQ(layout->number_of_fields, 5);
    // Text as wide as the longest value or name; money and number fields 8.
    EXPECT_EQ((std::array{layout->widths[1],
                          layout->widths[2],
                          layout->widths[3],
                          layout->widths[4],
                          layout->widths[5],
                          layout->widths[6],
                          layout->widths[21]}),
              (std::array{10, 6, 5, 8, 8, 0, 10}));
    // 10 + 6 + 5 + 8 + 8 for the five fields, plus 10 for the date, gives 47. Zürich fits in 6
    // because widths count stored bytes, one per letter, not the 7 bytes of its UTF-8 form.
    EXPECT_EQ(layout->record_length, 47);
    // Four rows, the deleted one included, plus the header in record 1. CSV row k is therefore
    // record k + 1, which is why the reads below begin at 2.
    EXPECT_EQ(layout->record_count, 5);
    EXPECT_EQ(layout->field_names[1], "Name      ");
    // The kind comes from the name alone: a trailing $ makes money, a trailing # a number, and Zip
    // with neither stays text.
    EXPECT_EQ(field_kind(layout->field_names[4]), FieldKind::Money);
    EXPECT_EQ(field_kind(layout->field_names[5]), FieldKind::Number);
    EXPECT_EQ(field_kind(layout->field_names[3]), FieldKind::Text);

    // Both helpers look at whichever record was read last, so each group of checks must follow its
    // own read.
    auto field = [&](int k) { return std::string(*p->records.field(file_number::data, k)); };
    auto number = [&](int k) { return *decode_double(field(k)); };
    ASSERT_TRUE(p->records.read(file_number::data, 2));
    EXPECT_EQ(field(1), "Smith     ");
    EXPECT_EQ(field(3), "02101");  // a zip stays text, leading zero and all
    EXPECT_EQ(number(4), 12.5);
    EXPECT_EQ(number(5), 3.0);
    EXPECT_EQ(field(21), "01-02-2024");
    ASSERT_TRUE(p->records.read(file_number::data, 3));
    EXPECT_EQ(field(1), "Jones, Ann");
    EXPECT_EQ(number(4), -4.25);
    // Deletion is told from field 21, the same field that holds the date.
    EXPECT_TRUE(is_deleted_record(field(21)));
    ASSERT_TRUE(p->records.read(file_number::data, 4));
    EXPECT_EQ(field(3), "     ");
    EXPECT_EQ(number(4), 0.0);
    ASSERT_TRUE(p->records.read(file_number::data, 5));
    EXPECT_EQ(field(1), "M\x81ller    ");  // code page 437 ü
    EXPECT_EQ(field(2), "Z\x81rich");
    EXPECT_EQ(number(4), 1234567.89);

    // The index lists it, and its memo alarm never comes.
    p->records.close_all();
    ASSERT_TRUE(open_folder_index(p->records));
    EXPECT_EQ(*read_folder_index(p->records), std::vector<std::string>{"CONTACTS"});
    EXPECT_EQ(*read_alarm_time(p->records, 1), "99:99:99");
}

TEST(OrvexdbImport, RowsWithoutDateGetToday) {
    OrvexdbRig rig;
    ASSERT_EQ(rig.run({"import", "A", rig.csv("a.csv", "Name\nx\n"), "--today", "07-04-2026"}).exit_code, 0);
    auto p = rig.programs();
    ASSERT_TRUE(load_current_folder(p->records));
    ASSERT_TRUE(p->records.read(file_number::data, 2));
    EXPECT_EQ(*p->records.field(file_number::data, 21), "07-04-2026");
}

TEST(OrvexdbExport, GivesTheImportedCsvBack) {
    // The text must already be in the form export writes, quotes and number style included (1e+14,
    // not 100000000000000), or the comparison fails though no value was lost.
    const std::string plain =
        "Name,Street,Paid$,Qty#,Date Created\n"
        "Smith,\"1 Main St, Apt 2\",12.5,3,01-02-2024\n"
        "\"Say \"\"hi\"\"\",\"  leading blanks kept\",-0.01,1e+14,12-31-1999\n"
        "Zoë ☺,,0,0,05-06-2025\n";
    OrvexdbRig rig;
    auto r = rig.run({"import", "plain", rig.csv("p.csv", plain)});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    auto e = rig.run({"export", "PLAIN"});
    ASSERT_EQ(e.exit_code, 0) << e.err;
    EXPECT_EQ(e.out, plain);

    // With deleted records: left out, or kept with their Deleted column.
    const std::string with_deleted =
        "Name,Paid$,Date Created,Deleted\n"
        "a,1,01-01-2020,\n"
        "b,2,02-02-2022,yes\n"
        "c,3,03-03-2023,\n";
    ASSERT_EQ(rig.run({"import", "del", rig.csv("d.csv", with_deleted)}).exit_code, 0);
    // Row b returns with 02-02-2022 as well as its yes, so marking a record deleted must leave its
    // date recoverable.
    EXPECT_EQ(rig.run({"export", "del", "--deleted"}).out, with_deleted);
    EXPECT_EQ(rig.run({"export", "del"}).out, "Name,Paid$,Date Created\na,1,01-01-2020\nc,3,03-03-2023\n");
}

}  // namespace
}  // namespace orvex::testing

namespace orvex::testing {
namespace {

TEST(OrvexdbExport, SampleContactsComeBackWhole) {
    OrvexdbRig rig;
    const std::string sample = ORVEX_SOURCE_DIR "/examples/contacts.csv";
    auto r = rig.run({"import", "contacts", sample});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The comparison is with the file's raw bytes, so an edit to the sample must keep to export's
    // own quoting, number style and Deleted column.
    EXPECT_EQ(rig.run({"export", "contacts", "--deleted"}).out, read_host_file(sample));
}

}  // namespace
}  // namespace orvex::testing

namespace orvex::testing {
namespace {

// A folder whose CSV is many times the blocks export writes in: every row comes back, in
// order, on standard output and in a file.
TEST(OrvexdbExport, AFolderOfManyBlocksComesBackWhole) {
    std::string csv = "Name,City,Paid$,Qty#,Date Created\n";
    // The unique customer number exposes a lost, repeated or swapped row, and the different moduli
    // vary the other columns: row 1000 is City 30, 0.25, 23. A fraction of .25 is exact in binary,
    // so rounding cannot disturb the text.
    for (int i = 1; i <= 6000; ++i)
        csv += "Customer " + std::to_string(i) + ",City " + std::to_string(i % 97) + "," + std::to_string(i % 1000) +
               ".25," + std::to_string(i % 977) + ",01-02-2024\n";
    OrvexdbRig rig;
    ASSERT_EQ(rig.run({"import", "big", rig.csv("big.csv", csv)}).exit_code, 0);
    auto e = rig.run({"export", "big"});
    ASSERT_EQ(e.exit_code, 0) << e.err;
    EXPECT_EQ(e.out, csv);
    auto file = rig.dir.root() / "out.csv";
    ASSERT_EQ(rig.run({"export", "big", "-o", file.string()}).exit_code, 0);
    EXPECT_EQ(read_host_file(file), csv);
}

// A number field narrower than its 8 bytes (a data file the suite's editor made wrong) is
// refused before anything is written: the output file keeps what it held.
TEST(OrvexdbExport, AFolderThatCannotBeExportedLeavesTheOutputAsItWas) {
    OrvexdbRig rig;
    // The fixture builds this folder because import gives number fields 8 bytes and so could not
    // produce a Qty# of 4.
    rig.fixture.folder(1, "NARROW", {{"Name", 6}, {"Qty#", 4}}).record({"Smith", "12"}).current();
    rig.fixture.index({"NARROW"});
    rig.fixture.write();
    auto file = rig.dir.root() / "out.csv";
    // The file must exist with known content beforehand; otherwise an export that truncated it
    // before refusing would go unnoticed.
    write_host_file(file, "kept\n");
    auto r = rig.run({"export", "narrow", "-o", file.string()});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "orvexdb: folder NARROW: field 2 \"Qty#\" is narrower than the 8 bytes of a number\n");
    EXPECT_EQ(read_host_file(file), "kept\n");
}

}  // namespace
}  // namespace orvex::testing
