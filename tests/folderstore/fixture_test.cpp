// The test fixture writes the suite's formats byte for byte; other tests rely on it.

#include <gtest/gtest.h>

#include "tests/support/folder_fixture.h"

namespace orvex::testing {
namespace {

// Folder 2 is the one set up, so the records of folder 1 in CT2 and ALRM have to come out blank.
TEST(FolderFixture, WritesEveryFileByteForByte) {
    ScratchDirectory dir;
    FolderFixture f(dir.data());
    f.folder(2, "MAIL", {{"Name", 6}, {"Paid$", 8}})
        .record({"Smith", 1.0}, "03-04-2025")
        .deleted_record({"Jones", Value::raw("ab")})
        .sorted({3, 2})
        .alarm("14:30:00")
        .current();
    f.index({"MAIL", "", "ABCDEFGHIJ"});
    f.write();

    EXPECT_EQ(f.read("NC"), "2   ");
    EXPECT_EQ(f.read("C2"), "C:MAIL    .F");
    // A CT2 record takes 88 bytes: 20 widths of 4 characters, then the record length and the
    // number of fields.
    std::string blank(88, ' ');
    std::string layout = "6   8   ";
    for (int k = 3; k <= 20; ++k) layout += "0   ";
    // 6 + 8 for the two fields and 10 for the date make 24; the date is not counted as a field.
    layout += "24  2   ";
    EXPECT_EQ(f.read("CT2"), blank + layout);
    // The header record with the field names comes first, so Smith is record 2.
    EXPECT_EQ(f.read("MAIL.F"),
              std::string("Name  Paid$   ") + std::string(10, ' ') + "Smith " + std::string("\0\0\0\0\0\0\xF0\x3F", 8) +
                  "03-04-2025" + "Jones " + std::string("ab\0\0\0\0\0\0", 8) + "**        ");
    EXPECT_EQ(f.read("SWAPING 2"), "3   2   ");
    EXPECT_EQ(f.read("ALRM"), std::string(19, ' ') + std::string(10, ' ') + "14:30:00 ");
    EXPECT_EQ(f.read("FOLDER1.IDX"), "MAIL            ABCDEFGH");
}

}  // namespace
}  // namespace orvex::testing
