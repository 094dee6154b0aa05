// A write refused half-way through a rename or a delete: the program ends, and the files are
// as they were before the change began. An immutable file stands in for a read-only index or
// C2; where the file system cannot mark one, the tests skip.

#include "tests/folderops/immutable_file.h"
#include "tests/folderops/folderops_rig.h"

namespace orvex::folderops::testing {
namespace {

class FailingWrites : public FolderopsTest {
protected:
    void SetUp() override {
        for (auto name : {"ABC", "MAIL"}) data_file(name);
        index({"ABC", "MAIL"});
        current("ABC");
    }
    void expect_as_before() {
        EXPECT_EQ(rig().read_file("ABC.F"), contents_of("ABC"));
        EXPECT_EQ(rig().read_file("MAIL.F"), contents_of("MAIL"));
        EXPECT_FALSE(rig().exists("XYZ.F"));
        EXPECT_EQ(index_bytes(), padded("ABC") + padded("MAIL"));
        EXPECT_EQ(c2(), "C:ABC     .F");
    }
    // The program ended at the failing step: no "Again", and the key after it never read.
    void expect_ended() {
        EXPECT_FALSE(rig().device().script_done());
        EXPECT_NE(text_at(screen(), 23, 24, 37), "      Again Yes or No ( Y - N )      ");
        EXPECT_EQ(screen().foreground(), 15);
        EXPECT_EQ(screen().background(), 1);
    }
};

TEST_F(FailingWrites, ReadOnlyIndexDuringARename) {
    ImmutableFile guard(rig().data_dir() / "FOLDER1.IDX");
    if (!guard.ok()) GTEST_SKIP() << "cannot make a file immutable here";
    run("RABC{Enter}XYZ{Enter}Y");
    expect_ended();
    expect_as_before();
}

TEST_F(FailingWrites, ReadOnlyC2DuringARenameOfTheCurrentFolder) {
    ImmutableFile guard(rig().data_dir() / "C2");
    if (!guard.ok()) GTEST_SKIP() << "cannot make a file immutable here";
    run("RABC{Enter}XYZ{Enter}Y");
    expect_ended();
    expect_as_before();
}

TEST_F(FailingWrites, ReadOnlyIndexDuringADelete) {
    ImmutableFile guard(rig().data_dir() / "FOLDER1.IDX");
    if (!guard.ok()) GTEST_SKIP() << "cannot make a file immutable here";
    run("DMAIL{Enter}YY");
    expect_ended();
    expect_as_before();
}

// C2 or the index that cannot be opened at the start: nothing to show or change, so the
// program ends at once, and says so by its exit status.
TEST_F(FailingWrites, IndexThatCannotBeOpenedEndsTheStart) {
    std::filesystem::remove(rig().data_dir() / "FOLDER1.IDX");
    std::filesystem::create_directory(rig().data_dir() / "FOLDER1.IDX");
    rig().keys("r");
    EXPECT_EQ(run_folderops(rig().system()), 1);
    expect_ended();
    EXPECT_EQ(row(13).find("ename Folder"), std::string::npos);  // no choice box
}

}  // namespace
}  // namespace orvex::folderops::testing
