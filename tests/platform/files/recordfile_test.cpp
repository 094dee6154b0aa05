// Record files against a scratch drive tree.

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

#include "platform/files/dos_filesystem.h"
#include "platform/files/recordfile.h"
#include "tests/support/test_rig.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;
using testing::TestRig;

TEST(RecordFiles, ReadsPastTheEndAsZerosWithoutGrowing) {
    TestRig rig;
    rig.write_file("DATA", "AAAABBBBCC");  // two records of 4 and a partial third
    RecordFiles& r = rig.records();
    ASSERT_TRUE(r.open("DATA", 1, 4));
    const int widths[] = {2, 2};
    ASSERT_TRUE(r.map_fields(1, widths));
    ASSERT_TRUE(r.read(1, 2));
    EXPECT_EQ(r.field(1, 1).value(), "BB");
    std::string_view first = r.field(1, 1).value();  // a view of the buffer follows later reads
    ASSERT_TRUE(r.read(1, 3));                       // partial last record
    EXPECT_EQ(r.field(1, 1).value(), "CC");
    EXPECT_EQ(first, "CC");
    EXPECT_EQ(r.field(1, 2).value(), std::string_view("\0\0", 2));
    ASSERT_TRUE(r.read(1, 9));
    EXPECT_EQ(r.field(1, 1).value(), std::string_view("\0\0", 2));
    EXPECT_EQ(r.length(1).value(), 10);  // reading did not grow the file

    ASSERT_TRUE(r.fill_field(1, 1, "x"));
    ASSERT_TRUE(r.fill_field(1, 2, "long"));
    ASSERT_TRUE(r.write(1, 5));
    EXPECT_EQ(r.length(1).value(), 20);
    r.close(1);
    EXPECT_EQ(rig.read_file("DATA"), std::string("AAAABBBBCC") + std::string(6, '\0') + "x lo");
}

// Cutting a file back: never grows it, and reads afterwards see the shorter file.
TEST(RecordFiles, TruncateCutsBackOnly) {
    TestRig rig;
    rig.write_file("LIST", "AAAABBBB");
    RecordFiles& r = rig.records();
    ASSERT_TRUE(r.open("LIST", 1, 4));
    const int whole[] = {4};
    ASSERT_TRUE(r.map_fields(1, whole));
    ASSERT_TRUE(r.read(1, 2));
    ASSERT_TRUE(r.truncate(1, 20));
    EXPECT_EQ(r.length(1).value(), 8) << "a longer length leaves the file as it is";
    ASSERT_TRUE(r.truncate(1, 4));
    EXPECT_EQ(r.length(1).value(), 4);
    ASSERT_TRUE(r.read(1, 2));
    EXPECT_EQ(r.field(1, 1).value(), std::string_view("\0\0\0\0", 4));
    EXPECT_EQ(r.truncate(3, 0).error(), DosError::BadFileNumber);
    r.close(1);
    EXPECT_EQ(rig.read_file("LIST"), "AAAA");
}

TEST(RecordFiles, ReadsInOrderAcrossReadAheadBlocksAndSeeWrites) {
    TestRig rig;
    std::string bytes;
    for (int k = 1; k <= 1000; ++k) {  // 100 000 bytes: several read-ahead blocks
        std::string record = std::to_string(k);
        record.resize(99, '.');
        bytes += record + "|";
    }
    rig.write_file("BIG", bytes.substr(0, bytes.size() - 50));  // the last record half there
    RecordFiles& r = rig.records();
    ASSERT_TRUE(r.open("BIG", 1, 100));
    ASSERT_TRUE(r.open("BIG", 2, 100));  // the same file under a second number
    const int whole[] = {100};
    ASSERT_TRUE(r.map_fields(1, whole));
    ASSERT_TRUE(r.map_fields(2, whole));
    for (int k = 1; k < 1000; ++k) {
        ASSERT_TRUE(r.read(1, k));
        ASSERT_EQ(r.field(1, 1).value(), bytes.substr(static_cast<size_t>(k - 1) * 100, 100)) << k;
    }
    ASSERT_TRUE(r.read(1, 1000));
    EXPECT_EQ(r.field(1, 1).value(), bytes.substr(99900, 50) + std::string(50, '\0'));
    for (int k : {700, 3, 656}) {  // out of order
        ASSERT_TRUE(r.read(1, k));
        EXPECT_EQ(r.field(1, 1).value(), bytes.substr(static_cast<size_t>(k - 1) * 100, 100)) << k;
    }
    ASSERT_TRUE(r.read(1, 656));  // the same record again, as a report's header at every page
    EXPECT_EQ(r.field(1, 1).value(), bytes.substr(65500, 100));
    ASSERT_TRUE(r.read(1, 4));
    ASSERT_TRUE(r.fill_field(2, 1, "changed"));
    ASSERT_TRUE(r.write(2, 5));
    ASSERT_TRUE(r.read(1, 5));  // in order, but the write came after the block was read
    EXPECT_EQ(r.field(1, 1).value().substr(0, 8), "changed ");
    ASSERT_TRUE(r.write(2, 656));
    ASSERT_TRUE(r.read(1, 656));  // read again after a write: from the file
    EXPECT_EQ(r.field(1, 1).value().substr(0, 8), "changed ");
}

// A report in sorted order: records in a scattered order, past the end, and after writes
// made under another file number (which grows the file).
TEST(RecordFiles, ReadsOutOfOrderAsASortedReportDoes) {
    TestRig rig;
    std::string bytes;
    for (int k = 1; k <= 1000; ++k) {
        std::string record = std::to_string(k);
        record.resize(99, '.');
        bytes += record + "|";
    }
    bytes.resize(bytes.size() - 50);  // the last record half there
    rig.write_file("BIG", bytes);
    RecordFiles& r = rig.records();
    ASSERT_TRUE(r.open("BIG", 1, 100));
    ASSERT_TRUE(r.open("BIG", 2, 100));
    const int whole[] = {100};
    ASSERT_TRUE(r.map_fields(1, whole));
    ASSERT_TRUE(r.map_fields(2, whole));
    auto expected = [&](int k) {
        std::string e = static_cast<size_t>(k - 1) * 100 < bytes.size()
                            ? bytes.substr(static_cast<size_t>(k - 1) * 100, 100)
                            : "";
        e.resize(100, '\0');
        return e;
    };
    for (int i = 0; i < 1000; ++i) {
        const int k = (i * 379) % 1000 + 1;  // every record once, scattered
        ASSERT_TRUE(r.read(1, k));
        ASSERT_EQ(r.field(1, 1).value(), expected(k)) << k;
        if (i % 97 == 0) {  // the header record between, as at every page
            ASSERT_TRUE(r.read(1, 1));
            ASSERT_EQ(r.field(1, 1).value(), expected(1));
        }
    }
    for (int k : {1001, 5000, 999, 1000}) {
        ASSERT_TRUE(r.read(1, k));
        EXPECT_EQ(r.field(1, 1).value(), expected(k)) << k;
    }
    ASSERT_TRUE(r.fill_field(2, 1, "grown"));
    ASSERT_TRUE(r.write(2, 1002));
    ASSERT_TRUE(r.fill_field(2, 1, "changed"));
    ASSERT_TRUE(r.write(2, 17));
    for (int k : {1002, 300, 17}) {
        ASSERT_TRUE(r.read(1, k));
        const std::string_view shown = r.field(1, 1).value();
        if (k == 1002)
            EXPECT_EQ(shown.substr(0, 6), "grown ");
        else if (k == 17)
            EXPECT_EQ(shown.substr(0, 8), "changed ");
        else
            EXPECT_EQ(shown, expected(k));
    }
}

TEST(RecordFiles, ReadInPlaceGivesTheRecordAndKeepsTheBuffer) {
    TestRig rig;
    rig.write_file("DATA", "AAAABBBBCC");
    RecordFiles& r = rig.records();
    ASSERT_TRUE(r.open("DATA", 1, 4));
    const int widths[] = {4};
    ASSERT_TRUE(r.map_fields(1, widths));
    ASSERT_TRUE(r.read(1, 1));
    struct Case {
        std::int64_t record;
        std::string_view bytes;
    } cases[] = {
        {2, "BBBB"},
        {1, "AAAA"},
        {3, std::string_view("CC\0\0", 4)},    // the file holds it in part
        {7, std::string_view("\0\0\0\0", 4)},  // past the end
        {2, "BBBB"},
    };
    for (const Case& c : cases) {
        auto bytes = r.read_in_place(1, c.record);
        ASSERT_TRUE(bytes) << c.record;
        EXPECT_EQ(*bytes, c.bytes) << c.record;
    }
    EXPECT_EQ(r.field(1, 1).value(), "AAAA") << "the buffer holds what read() put there";
    EXPECT_EQ(r.read_in_place(1, 0).error(), DosError::BadRecordNumber);
    EXPECT_EQ(r.read_in_place(2, 1).error(), DosError::BadFileNumber);
}

TEST(RecordFiles, ErrorsCarryTheirNumbers) {
    TestRig rig;
    RecordFiles& r = rig.records();
    EXPECT_EQ(r.read(2, 1).error(), DosError::BadFileNumber);
    EXPECT_EQ(r.open("X", 6, 10).error(), DosError::BadFileNumber);
    ASSERT_TRUE(r.open("new", 2, 10));
    EXPECT_TRUE(rig.exists("NEW"));  // created empty, upper case
    EXPECT_EQ(r.length(2).value(), 0);
    EXPECT_EQ(r.open("OTHER", 2, 10).error(), DosError::BadFileMode);
    EXPECT_EQ(r.read(2, 0).error(), DosError::BadRecordNumber);
    EXPECT_EQ(r.write(2, -3).error(), DosError::BadRecordNumber);
    EXPECT_EQ(r.read(2, INT64_MAX).error(), DosError::BadRecordNumber);
    const int too_wide[] = {6, 5};
    EXPECT_EQ(r.map_fields(2, too_wide).error(), DosError::FieldOverflow);
    EXPECT_EQ(r.field(2, 1).error(), DosError::IllegalFunctionCall);
    EXPECT_EQ(r.open("C:\\ORVEX", 3, 10).error(), DosError::PathFileAccessError);
    EXPECT_EQ(r.open("D:X", 3, 10).error(), DosError::PathNotFound);
    ASSERT_TRUE(r.sync(2));
    r.close_all();
    EXPECT_FALSE(r.is_open(2));
}

TEST(RecordFiles, ReadOnlyFileReadsButRefusesWrites) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    TestRig rig;
    rig.write_file("RO", "abcd");
    ::chmod((rig.data_dir() / "RO").c_str(), 0444);
    RecordFiles& r = rig.records();
    ASSERT_TRUE(r.open("RO", 1, 4));
    ASSERT_TRUE(r.read(1, 1));
    EXPECT_EQ(r.write(1, 1).error(), DosError::PermissionDenied);
}

TEST(RecordFiles, MissingFileOpenedForReadingReadsEmptyAndIsNotCreated) {
    TestRig rig;
    RecordFiles& r = rig.records();
    ASSERT_TRUE(r.open("SWAPING 3", 3, 4, RecordFiles::OpenFor::Reading));
    const int four[] = {4};
    ASSERT_TRUE(r.map_fields(3, four));
    ASSERT_TRUE(r.read(3, 2));
    EXPECT_EQ(r.field(3, 1).value(), std::string_view("\0\0\0\0", 4));
    EXPECT_EQ(r.length(3).value(), 0);
    EXPECT_EQ(r.read(3, 0).error(), DosError::BadRecordNumber);
    EXPECT_EQ(r.write(3, 1).error(), DosError::PermissionDenied);
    r.close(3);
    EXPECT_FALSE(rig.exists("SWAPING 3"));
    EXPECT_TRUE(fs::is_empty(rig.data_dir()));

    // An existing file opened for reading reads as before and is never written.
    rig.write_file("DATA", "abcd");
    ASSERT_TRUE(r.open("DATA", 1, 4, RecordFiles::OpenFor::Reading));
    ASSERT_TRUE(r.map_fields(1, four));
    ASSERT_TRUE(r.read(1, 1));
    EXPECT_EQ(r.field(1, 1).value(), "abcd");
    EXPECT_EQ(r.write(1, 2).error(), DosError::PermissionDenied);
    EXPECT_EQ(r.length(1).value(), 4);
}

// A new file in a directory that takes none is refused as such (70), not reported missing.
TEST(RecordFiles, NewFileWhereNoneMayBeCreatedIsPermissionDenied) {
    DosFileSystem files;
    if (!files.mount('S', "/sys")) GTEST_SKIP() << "no /sys here";  // refuses new files, root or not
    RecordFiles r(files);
    EXPECT_EQ(r.open("S:\\NEWFILE", 1, 10).error(), DosError::PermissionDenied);
}

}  // namespace
}  // namespace orvex
