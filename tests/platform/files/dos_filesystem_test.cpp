// DOS names, drives and directories against a scratch drive tree.

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

#include "platform/files/dos_filesystem.h"
#include "tests/support/test_rig.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;
using testing::TestRig;

// Turns DOS names into host paths and checks the calls built on that: mounting drives, changing
// directories, renaming and deleting by pattern. A name is read against the current drive and that
// drive's own current directory, then matched without regard to case against what the host
// directory holds. In a NameCase row an empty host means that an error is expected; error is
// compared in those rows alone, so its default has no effect in the others.
struct NameCase {
    std::string_view dos_name;
    std::string host;  // relative to the drive root; "" when an error is expected
    DosError error = DosError::IllegalFunctionCall;
};

TEST(DosNames, ResolveAsATable) {
    TestRig rig;
    rig.write_file("SALES.F", "x");
    rig.write_file("ct2", "x");
    // Memo and memo, like key and KEY, must be separate files, so the host's file system has to
    // tell case apart. MEMO has no exact match and takes Memo, as capitals sort before small
    // letters in ASCII; KEY has one and takes it.
    rig.write_file("Memo", "x");
    rig.write_file("memo", "x");
    rig.write_file("key", "x");
    rig.write_file("KEY", "x");
    fs::create_directory(rig.root_dir() / "games");
    const NameCase cases[] = {
        {"C:SALES   .F", "ORVEX/SALES.F"},           // blank fill before the dot
        {"sales.f", "ORVEX/SALES.F"},                // upper-cased
        {"CT2", "ORVEX/ct2"},                        // lower-case host file found
        {"MEMO", "ORVEX/Memo"},                      // several matches: first in sorted order
        {"key", "ORVEX/KEY"},                        // the exact (upper-case) host name first
        {"SWAPING 3", "ORVEX/SWAPING 3"},            // inner blank kept, new name upper case
        {"new.txt  ", "ORVEX/NEW.TXT"},              // trailing blanks are fill
        {"\\GAMES\\X.DAT", "games/X.DAT"},           // from the root, directory case-insensitive
        {"..\\..\\..\\X", "X"},                      // ".." stops at the drive root
        {"C:\\ORVEX\\.\\SALES.F", "ORVEX/SALES.F"},  // "." stays
        {"A\x01.F", "", DosError::BadFileName},      // control character
        {"A/B", "", DosError::BadFileName},          // "/" is no separator
        {"A*.F", "", DosError::BadFileName},         // wildcards name no one file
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
    // The rig's own directory under this root is called ORVEX too, yet the name must lead to "my
    // data", the start directory given here.
    EXPECT_EQ(files->resolve("ORVEX\\C2").value(), rig.root_dir() / "my data" / "C2");
}

TEST(DosNames, DriveSettingAddsMounts) {
    TestRig rig;
    fs::create_directories(rig.root_dir() / "other" / "SUB");
    // A mount is written as a drive letter, "=" and a host directory. This setting names D alone,
    // and C still comes from the start directory.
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
    // replace() changes setting itself, from "D=" to "C=" on the same directory, so after this
    // line it no longer describes D. The start directory does not lie under "other", so this C
    // cannot hold it.
    EXPECT_EQ(DosFileSystem::from_setting(rig.data_dir(), setting.replace(0, 1, "C").c_str()).error(),
              DosError::PathNotFound);  // C mounted where the start directory is not
    // Text without "=" and a directory that does not exist both fail the whole call: no file
    // system comes back with the faulty mount left out.
    EXPECT_FALSE(DosFileSystem::from_setting(rig.data_dir(), "bad"));
    EXPECT_FALSE(DosFileSystem::from_setting(rig.data_dir(), "E=/no/such/dir"));
}

TEST(DosNames, DeleteByPattern) {
    TestRig rig;
    rig.write_file("A1.F", "");
    rig.write_file("a2.f", "");
    rig.write_file("B1.F", "");
    rig.write_file("KEEP", "");
    // "?" stands for one character and case is ignored, so A1.F and a2.f go while B1.F stays.
    ASSERT_TRUE(rig.files().delete_matching("A?.F"));
    EXPECT_FALSE(rig.exists("A1.F"));
    EXPECT_FALSE(rig.exists("a2.f"));
    EXPECT_TRUE(rig.exists("B1.F"));
    EXPECT_EQ(rig.files().delete_matching("Z*").error(), DosError::FileNotFound);
    EXPECT_EQ(rig.files().delete_matching("GONE.F").error(), DosError::FileNotFound);
    // As in DOS, "*.*" also takes names without a dot, so KEEP goes.
    ASSERT_TRUE(rig.files().delete_matching("*.*"));
    EXPECT_FALSE(rig.exists("KEEP"));
    EXPECT_TRUE(fs::exists(rig.data_dir()));  // directories are never deleted by a pattern
}

TEST(DosNames, RenameNeverReplaces) {
    TestRig rig;
    rig.write_file("OLD.F", "old");
    rig.write_file("TAKEN.F", "taken");
    // taken.f meets TAKEN.F because case is ignored for the new name too. Both files are read
    // afterwards, since the host's plain rename() would replace the target without an error.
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
    // A path with a drive letter changes the directory kept for that drive and leaves C current.
    // change_drive below then finds \X already set for D.
    ASSERT_TRUE(f.change_directory("D:\\X"));
    EXPECT_EQ(f.current_drive(), 'C');  // sets D's directory only
    EXPECT_EQ(f.current_directory('D'), "\\X");
    ASSERT_TRUE(f.change_drive('d'));
    EXPECT_EQ(f.current_host_directory(), rig.root_dir() / "d" / "X");
    // D is current by now, and a failed change must leave its directory at \X.
    EXPECT_EQ(f.change_directory("\\NOPE").error(), DosError::PathNotFound);
    EXPECT_EQ(f.current_directory('D'), "\\X");
    EXPECT_EQ(f.change_drive('Q').error(), DosError::PathNotFound);
}

}  // namespace
}  // namespace orvex
