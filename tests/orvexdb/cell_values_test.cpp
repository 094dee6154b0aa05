// Values as spreadsheets write them, imported by the real orvexdb and read back through the
// record files the programs use: what each accepted form is stored as.

#include <gtest/gtest.h>

#include "folderstore/folder_layout.h"
#include "folderstore/record_writers.h"
#include "platform/numbers/dos_numbers.h"
#include "tests/orvexdb/orvexdb_runner.h"

namespace orvex::testing {
namespace {

using namespace folderstore;

// Imports "HEADER\nVALUE\n" and returns field `field` of the one data record.
std::string stored(OrvexdbRig& rig, const std::string& header, const std::string& value, int field,
                   std::vector<std::string> options = {}) {
    auto file = rig.csv("in.csv", header + "\n" + value + "\n");
    std::vector<std::string> args{"import", "x", file};
    args.insert(args.end(), options.begin(), options.end());
    auto r = rig.run(args);
    EXPECT_EQ(r.exit_code, 0) << header << " / " << value << ": " << r.err;
    auto p = rig.programs();
    if (!load_current_folder(p->records) || !p->records.read(file_number::data, 2)) return "(not loaded)";
    return std::string(*p->records.field(file_number::data, field));
}

TEST(OrvexdbCellValues, DatesAreStoredAsMonthDayYear) {
    struct Case {
        const char* given;
        const char* stored;
    } cases[] = {
        {"03-15-2024", "03-15-2024"},    // the suite's own form
        {"2024-01-31", "01-31-2024"},    // ISO, as spreadsheets export dates
        {" 2024-02-29 ", "02-29-2024"},  // a leap day, blanks around
        {"02-29-2000", "02-29-2000"},    // a century divisible by 400 is a leap year
        {"12-31-9999", "12-31-9999"},
        {"", "07-04-2026"},  // none given: --today
    };
    for (const auto& c : cases) {
        OrvexdbRig rig;
        EXPECT_EQ(stored(rig, "Name,Date Created", std::string("x,") + c.given, date_field, {"--today", "2026-07-04"}),
                  c.stored)
            << c.given;
    }
}

TEST(OrvexdbCellValues, NumbersAsSpreadsheetsWriteThem) {
    struct Case {
        const char* given;
        double value;
    } cases[] = {
        {"12.50", 12.5},
        {"\"1,234.50\"", 1234.5},  // thousands separator (quoted, as a comma inside a value must be)
        {"\"12,000\"", 12000},
        {"\"1,234,567.89\"", 1234567.89},
        {"$12.50", 12.5},  // currency sign
        {"\"$1,234\"", 1234},
        {"-$12.50", -12.5},  // minus before or after the sign
        {"$-12.50", -12.5},
        {"(12.50)", -12.5},  // accountants' negatives
        {"($12.50)", -12.5},
        {"\"(1,000)\"", -1000},
        {"+3", 3},
        {".5", 0.5},
        {"1e3", 1000},
        {" 7 ", 7},
        {"", 0},
    };
    for (const char* header : {"Paid$", "Qty#"})
        for (const auto& c : cases) {
            OrvexdbRig rig;
            auto bytes = stored(rig, header, c.given, 1);
            EXPECT_EQ(bytes, encode_double(c.value)) << header << " " << c.given << " -> " << *decode_double(bytes);
        }
}

TEST(OrvexdbCellValues, TransliterationWritesTheNearestText) {
    OrvexdbRig rig;
    auto file = rig.csv("in.csv",
                        "Name,Note,Paid$\n"
                        "Łódź,“quoted” – 5 €,1\n"  // two cells changed; ó is code page 437
                        "Müller,plain,2\n"         // ü is code page 437: not counted
                        "Ærø,…,3\n");
    auto r = rig.run({"import", "x", file, "--transliterate"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out,
              "folder 1 X: 3 records (and 0 deleted), 3 fields, record length 40; "
              "4 cells transliterated to code page 437; now the current folder\n");
    auto p = rig.programs();
    ASSERT_TRUE(load_current_folder(p->records));
    auto row = [&](int k) {
        EXPECT_TRUE(p->records.read(file_number::data, k));
        return std::string(*p->records.field(file_number::data, 1)) + "|" +
               std::string(*p->records.field(file_number::data, 2));
    };
    EXPECT_EQ(row(2),
              "L\xA2"
              "dz  |\"quoted\" - 5 EUR");
    EXPECT_EQ(row(3), "M\x81ller|plain           ");
    EXPECT_EQ(row(4), "\x92ro   |...             ");  // Æ is code page 437, ø is not
}

}  // namespace
}  // namespace orvex::testing
