// A second name for a file and the removal of one name: the errors rename gives, the entry
// removed and no other, and what a file system without hard links reports.

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

#include "platform/files/dos_filesystem.h"
#include "tests/support/test_rig.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;
using testing::TestRig;

// Gives a file a second DOS name and takes single names away, then looks at the host directory to
// see what changed. Case is ignored, blanks before the dot are dropped and ".." stops at the
// drive's root. The link and unlink calls underneath can be replaced through set_name_calls, which
// brings out errors a scratch directory would not give. inode_of returns 0 when lstat fails, so
// equal numbers mean one file only where they are not 0.
ino_t inode_of(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(SecondNames, BothNamesHoldTheSameData) {
    TestRig rig;
    rig.write_file("old.f", "data");
    ASSERT_TRUE(rig.files().add_name("OLD.F", "NEW     .F"));
    EXPECT_EQ(rig.read_file("old.f"), "data");
    EXPECT_EQ(rig.read_file("NEW.F"), "data");
    // Equal inode numbers show one file with two entries; a copy would pass the two reads above as
    // well.
    EXPECT_EQ(inode_of(rig.data_dir() / "old.f"), inode_of(rig.data_dir() / "NEW.F"));
}

TEST(SecondNames, RefusedAsRenameRefuses) {
    TestRig rig;
    rig.write_file("OLD.F", "old");
    rig.write_file("TAKEN.F", "taken");
    struct Case {
        std::string_view existing, new_name;
        DosError error;
    } cases[] = {
        {"OLD.F", "taken.f", DosError::FileAlreadyExists},  // never replaces, in any case
        {"OLD.F", "old.f", DosError::FileAlreadyExists},    // the same name
        {"MISSING.F", "X.F", DosError::FileNotFound},
        {"MISSING.F", "TAKEN.F", DosError::FileNotFound},  // the missing file is told first
        {"OLD.F", "BAD\x07.F", DosError::BadFileName},     // a control code
        {"OLD.F", "PO\tST.F", DosError::BadFileName},
        {"OLD.F", "A/B.F", DosError::BadFileName},  // no host separator in a name
        {"OLD.F", "NOWHERE\\X.F", DosError::PathNotFound},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rig.files().add_name(c.existing, c.new_name).error(), c.error) << c.existing << " -> " << c.new_name;
    EXPECT_EQ(rig.read_file("OLD.F"), "old");
    EXPECT_EQ(rig.read_file("TAKEN.F"), "taken");
    // Counting the entries shows that no refused call left a new name behind, such as X.F.
    EXPECT_EQ(std::distance(fs::directory_iterator(rig.data_dir()), fs::directory_iterator()), 2);
}

TEST(SecondNames, NeverOutsideTheDrive) {
    TestRig rig;
    rig.write_file("OLD.F", "old");
    // The first ".." goes from the start directory to the drive's root; the other two have nowhere
    // to go, so the name lands in the root.
    ASSERT_TRUE(rig.files().add_name("OLD.F", "..\\..\\..\\UP.F"));
    EXPECT_TRUE(fs::exists(rig.root_dir() / "UP.F")) << "\"..\" stops at the drive's root";
    EXPECT_FALSE(fs::exists(rig.root_dir().parent_path() / "UP.F"));
}

TEST(SecondNames, RemoveTakesExactlyTheOneEntry) {
    TestRig rig;
    rig.write_file("OLD.F", "data");
    // A neighbour whose name begins with OLD.F: a match on the start of the name would take it
    // too.
    rig.write_file("OLD.FX", "other");
    ASSERT_TRUE(rig.files().add_name("OLD.F", "NEW.F"));
    ASSERT_TRUE(rig.files().remove_name("old.f"));
    EXPECT_FALSE(rig.exists("OLD.F"));
    EXPECT_EQ(rig.read_file("NEW.F"), "data");
    EXPECT_EQ(rig.read_file("OLD.FX"), "other");
    EXPECT_EQ(rig.files().remove_name("OLD.F").error(), DosError::FileNotFound);
    // NEW.F fits this pattern and must still be there at the end: remove_name takes one plain
    // name, unlike delete_matching.
    EXPECT_EQ(rig.files().remove_name("*.F").error(), DosError::BadFileName) << "no pattern";
    EXPECT_EQ(rig.files().remove_name("NE\x0bW.F").error(), DosError::BadFileName);
    EXPECT_EQ(rig.read_file("NEW.F"), "data");
}

TEST(SecondNames, WithoutHardLinksTheCallerIsToldToRename) {
    struct Case {
        int err;
        DosError error;
    } cases[] = {
        {EPERM, DosError::IllegalFunctionCall},       // FAT and the like
        {EOPNOTSUPP, DosError::IllegalFunctionCall},  // some network mounts
        {EXDEV, DosError::IllegalFunctionCall},
        {EMLINK, DosError::IllegalFunctionCall},
        {ENOSPC, DosError::DiskFull},  // a real failure stays what it is
        {EACCES, DosError::PermissionDenied},
    };
    for (const auto& c : cases) {
        TestRig rig;
        rig.write_file("OLD.F", "old");
        // Fails as link() does, with errno set and -1 returned, so each error can be tried on any
        // host. IllegalFunctionCall is the sign to rename instead; a full disk or a refused
        // permission must not be mistaken for it.
        rig.files().set_name_calls({.link = [&](const char*, const char*) {
            errno = c.err;
            return -1;
        }});
        EXPECT_EQ(rig.files().add_name("OLD.F", "NEW.F").error(), c.error) << "errno " << c.err;
        EXPECT_FALSE(rig.exists("NEW.F"));
        EXPECT_EQ(rig.read_file("OLD.F"), "old");
    }
}

TEST(SecondNames, FailedRemovalKeepsTheName) {
    TestRig rig;
    rig.write_file("OLD.F", "old");
    // This replacement touches no file, so the name must remain and the EIO must reach the caller
    // as DeviceIoError.
    rig.files().set_name_calls({.unlink = [](const char*) {
        errno = EIO;
        return -1;
    }});
    EXPECT_EQ(rig.files().remove_name("OLD.F").error(), DosError::DeviceIoError);
    EXPECT_EQ(rig.read_file("OLD.F"), "old");
}

}  // namespace
}  // namespace orvex
