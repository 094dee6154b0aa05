// Numbers, DOS names and record files against a scratch drive tree.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sys/stat.h>

#include "platform/dos_filesystem.h"
#include "platform/dos_numbers.h"
#include "platform/recordfile.h"
#include "tests/support/test_rig.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;
using testing::TestRig;

TEST(NumberFromText, ReadsAsTheSuiteDoes) {
    struct Case {
        std::string_view text;
        double value;
    } cases[] = {
        {"3   ", 3},       // trailing fill of a fixed-width field
        {"   3", 3},       // leading blanks skipped
        {"12  ", 12},
        {"", 0},           // empty field
        {"abc", 0},        // not a number at all
        {"-1.5e2", -150},  // sign, point and exponent
        {"1,000", 1},      // stops at the comma
        {"  +7.25x", 7.25},
        {".5", 0.5},
        {"1E", 1},         // an exponent without digits is not read
        {"2D2", 200},
        {"-", 0},
        {std::string_view("\0\0\0\0", 4), 0},  // past-end bytes of a short file
        {"1e999", 1.7976931348623157e308},      // held at the largest double
    };
    for (const auto& c : cases) EXPECT_EQ(number_from_text(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberToText, SignPositionAndNoPointForWholeNumbers) {
    EXPECT_EQ("SWAPING" + number_to_text(std::int64_t{3}), "SWAPING 3");
    EXPECT_EQ(number_to_text(12.0), " 12");
    EXPECT_EQ(number_to_text(-4.0), "-4");
    EXPECT_EQ(number_to_text(0.0), " 0");
    EXPECT_EQ(number_to_text(2.5), " 2.5");
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double in;
        std::int64_t out;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {2.5001, 3}, {0.5, 0}, {1.5, 2}, {7, 7}};
    for (const auto& c : cases) EXPECT_EQ(round_half_even(c.in), c.out) << c.in;
    EXPECT_EQ(round_half_even(std::nan("")), 0);
}

TEST(BinaryDouble, EightBytesLittleEndianAndShortFieldsRefused) {
    EXPECT_EQ(double_from_field(field_from_double(1234.5)).value(), 1234.5);
    EXPECT_EQ(double_from_field(std::string("\0\0\0\0\0\0\xf0\x3f", 8)).value(), 1.0);
    EXPECT_EQ(double_from_field("1234567").error(), DosError::IllegalFunctionCall);
}

struct NameCase {
    std::string_view dos_name;
    std::string host;  // relative to the drive root; "" when an error is expected
    DosError error = DosError::IllegalFunctionCall;
};

TEST(DosNames, ResolveAsATable) {
    TestRig rig;
    rig.write_file("SALES.F", "x");
    rig.write_file("ct2", "x");
    rig.write_file("Memo", "x");
    rig.write_file("memo", "x");
    rig.write_file("key", "x");
    rig.write_file("KEY", "x");
    fs::create_directory(rig.root_dir() / "games");
    const NameCase cases[] = {
        {"C:SALES   .F", "ORVEX/SALES.F"},          // blank fill before the dot
        {"sales.f", "ORVEX/SALES.F"},               // upper-cased
        {"CT2", "ORVEX/ct2"},                       // lower-case host file found
        {"MEMO", "ORVEX/Memo"},                     // several matches: first in sorted order
        {"key", "ORVEX/KEY"},                       // the exact (upper-case) host name first
        {"SWAPING 3", "ORVEX/SWAPING 3"},           // inner blank kept, new name upper case
        {"new.txt  ", "ORVEX/NEW.TXT"},             // trailing blanks are fill
        {"\\GAMES\\X.DAT", "games/X.DAT"},         // from the root, directory case-insensitive
        {"..\\..\\..\\X", "X"},                     // ".." stops at the drive root
        {"C:\\ORVEX\\.\\SALES.F", "ORVEX/SALES.F"}, // "." stays
        {"A\x01.F", "", DosError::BadFileName},     // control character
        {"A/B", "", DosError::BadFileName},         // "/" is no separator
        {"A*.F", "", DosError::BadFileName},        // wildcards name no one file
        {"", "", DosError::BadFileName},
        {"D:X", "", DosError::PathNotFound},        // unmounted drive
        {"\\NONE\\X", "", DosError::PathNotFound},  // missing directory
    };
    for (const auto& c : cases) {
        auto r = rig.files().resolve(c.dos_name);
        if (c.host.empty()) {
            ASSERT_FALSE(r) << c.dos_name;
            EXPECT_EQ(r.error(), c.error) << c.dos_name;
        } else {
            ASSERT_TRUE(r) << c.dos_name;
            EXPECT_EQ(*r, rig.root_dir() / c.host) << c.dos_name;
        }
    }
}

TEST(DosNames, StartDirectoryIsOrvexWhateverItsHostName) {
    TestRig rig;
    fs::create_directory(rig.root_dir() / "my data");
    auto files = DosFileSystem::from_setting(rig.root_dir() / "my data", nullptr);
    ASSERT_TRUE(files);
    EXPECT_EQ(files->current_directory('C'), "\\ORVEX");
    EXPECT_EQ(files->current_host_directory(), rig.root_dir() / "my data");
    EXPECT_EQ(files->resolve("C:\\ORVEX\\NC").value(), rig.root_dir() / "my data" / "NC");
    ASSERT_TRUE(files->change_directory("\\"));
    EXPECT_EQ(files->resolve("ORVEX\\C2").value(), rig.root_dir() / "my data" / "C2");
}

TEST(DosNames, DriveSettingAddsMounts) {
    TestRig rig;
    fs::create_directories(rig.root_dir() / "other" / "SUB");
    std::string setting = "D=" + (rig.root_dir() / "other").string();
    auto files = DosFileSystem::from_setting(rig.data_dir(), setting.c_str());
    ASSERT_TRUE(files);
    EXPECT_EQ(files->current_drive(), 'C');
    EXPECT_EQ(files->resolve("D:\\SUB\\F").value(), rig.root_dir() / "other" / "SUB" / "F");
    // C given its own mount: the start directory is found inside it.
    std::string c_setting = "C=" + rig.root_dir().string();
    auto own_c = DosFileSystem::from_setting(rig.data_dir(), c_setting.c_str());
    ASSERT_TRUE(own_c);
    EXPECT_EQ(own_c->current_directory('C'), "\\ORVEX");
    EXPECT_EQ(DosFileSystem::from_setting(rig.data_dir(), setting.replace(0, 1, "C").c_str()).error(),
              DosError::PathNotFound);  // C mounted where the start directory is not
    EXPECT_FALSE(DosFileSystem::from_setting(rig.data_dir(), "bad"));
    EXPECT_FALSE(DosFileSystem::from_setting(rig.data_dir(), "E=/no/such/dir"));
}

TEST(DosNames, DeleteByPattern) {
    TestRig rig;
    rig.write_file("A1.F", "");
    rig.write_file("a2.f", "");
    rig.write_file("B1.F", "");
    rig.write_file("KEEP", "");
    ASSERT_TRUE(rig.files().delete_matching("A?.F"));
    EXPECT_FALSE(rig.exists("A1.F"));
    EXPECT_FALSE(rig.exists("a2.f"));
    EXPECT_TRUE(rig.exists("B1.F"));
    EXPECT_EQ(rig.files().delete_matching("Z*").error(), DosError::FileNotFound);
    EXPECT_EQ(rig.files().delete_matching("GONE.F").error(), DosError::FileNotFound);
    ASSERT_TRUE(rig.files().delete_matching("*.*"));
    EXPECT_FALSE(rig.exists("KEEP"));
    EXPECT_TRUE(fs::exists(rig.data_dir()));  // directories are never deleted by a pattern
}

TEST(DosNames, RenameNeverReplaces) {
    TestRig rig;
    rig.write_file("OLD.F", "old");
    rig.write_file("TAKEN.F", "taken");
    EXPECT_EQ(rig.files().rename("OLD.F", "taken.f").error(), DosError::FileAlreadyExists);
    EXPECT_EQ(rig.read_file("OLD.F"), "old");
    EXPECT_EQ(rig.read_file("TAKEN.F"), "taken");
    EXPECT_EQ(rig.files().rename("MISSING.F", "X.F").error(), DosError::FileNotFound);
    EXPECT_EQ(rig.files().rename("OLD.F", "BAD\x07.F").error(), DosError::BadFileName);
    ASSERT_TRUE(rig.files().rename("old.f", "NEW     .F"));
    EXPECT_EQ(rig.read_file("NEW.F"), "old");
    EXPECT_FALSE(rig.exists("OLD.F"));
}

TEST(DosNames, DirectoriesPerDrive) {
    TestRig rig;
    fs::create_directories(rig.root_dir() / "GAMES" / "SUB");
    fs::create_directories(rig.root_dir() / "d" / "X");
    ASSERT_TRUE(rig.files().mount('D', rig.root_dir() / "d"));
    DosFileSystem& f = rig.files();
    ASSERT_TRUE(f.change_directory("\\GAMES\\SUB"));
    EXPECT_EQ(f.current_directory('C'), "\\GAMES\\SUB");
    ASSERT_TRUE(f.change_directory(".."));
    EXPECT_EQ(f.current_directory('C'), "\\GAMES");
    ASSERT_TRUE(f.change_directory("D:\\X"));
    EXPECT_EQ(f.current_drive(), 'C');  // sets D's directory only
    EXPECT_EQ(f.current_directory('D'), "\\X");
    ASSERT_TRUE(f.change_drive('d'));
    EXPECT_EQ(f.current_host_directory(), rig.root_dir() / "d" / "X");
    EXPECT_EQ(f.change_directory("\\NOPE").error(), DosError::PathNotFound);
    EXPECT_EQ(f.current_directory('D'), "\\X");
    EXPECT_EQ(f.change_drive('Q').error(), DosError::PathNotFound);
}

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
    ASSERT_TRUE(r.read(1, 3));  // partial last record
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

// A new file in a directory that takes none is refused as such (70), not reported missing.
TEST(RecordFiles, NewFileWhereNoneMayBeCreatedIsPermissionDenied) {
    DosFileSystem files;
    if (!files.mount('S', "/sys")) GTEST_SKIP() << "no /sys here";  // refuses new files, root or not
    RecordFiles r(files);
    EXPECT_EQ(r.open("S:\\NEWFILE", 1, 10).error(), DosError::PermissionDenied);
}

TEST(TestRigTest, GivesAFreshTreeAndAWorkingSystem) {
    fs::path root;
    {
        TestRig rig("Y");
        root = rig.root_dir();
        EXPECT_EQ(rig.files().current_host_directory(), rig.data_dir());
        rig.write_file("NC", " 1");
        auto& sys = rig.system();
        ASSERT_TRUE(sys.records.open("NC", 3, 2));
        ASSERT_TRUE(sys.printer.print("hi", LineEnd::Yes));
        sys.close_all();
        EXPECT_EQ(rig.printer().jobs(), std::vector<std::string>{"hi\r\n"});
        ASSERT_TRUE(sys.commands.run("CD \\"));
        ASSERT_TRUE(sys.commands.run("EDIT X"));
        EXPECT_EQ(rig.commands().programs(), std::vector<std::string>{"EDIT X"});
        EXPECT_EQ(rig.files().current_directory('C'), "\\");
        EXPECT_EQ(rig.console().wait_key(), Key::character('Y'));
        EXPECT_EQ(rig.console().date_text(), "06-15-1991");
    }
    EXPECT_FALSE(fs::exists(root));
}

}  // namespace
}  // namespace orvex
