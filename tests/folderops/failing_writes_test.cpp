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
    // The program stopped at the failing step with its reason on row 25, and the next key
    // (the script's last) ended it: no "Again".
    void expect_ended(std::string_view reason) {
        EXPECT_TRUE(rig().device().script_done());
        EXPECT_EQ(row(25), std::string(reason) + std::string(80 - reason.size(), ' '));
        EXPECT_NE(text_at(screen(), 23, 24, 37), "      Again Yes or No ( Y - N )      ");
        EXPECT_EQ(screen().foreground(), 15);
        EXPECT_EQ(screen().background(), 1);
    }
    static constexpr std::string_view not_renamed = "FOLDER NOT RENAMED (ERROR 70: PERMISSION DENIED) - PRESS ANY KEY";
};

TEST_F(FailingWrites, ReadOnlyIndexDuringARename) {
    ImmutableFile guard(rig().data_dir() / "FOLDER1.IDX");
    if (!guard.ok()) GTEST_SKIP() << "cannot make a file immutable here";
    EXPECT_EQ(run("RABC{Enter}XYZ{Enter}Y"), 1);
    expect_ended(not_renamed);
    expect_as_before();
}

TEST_F(FailingWrites, ReadOnlyC2DuringARenameOfTheCurrentFolder) {
    ImmutableFile guard(rig().data_dir() / "C2");
    if (!guard.ok()) GTEST_SKIP() << "cannot make a file immutable here";
    EXPECT_EQ(run("RABC{Enter}XYZ{Enter}Y"), 1);
    expect_ended(not_renamed);
    expect_as_before();
}

TEST_F(FailingWrites, ReadOnlyIndexDuringADelete) {
    ImmutableFile guard(rig().data_dir() / "FOLDER1.IDX");
    if (!guard.ok()) GTEST_SKIP() << "cannot make a file immutable here";
    EXPECT_EQ(run("DMAIL{Enter}YY"), 1);
    expect_ended("FOLDER NOT DELETED (ERROR 70: PERMISSION DENIED) - PRESS ANY KEY");
    expect_as_before();
}

// C2 or the index that cannot be opened at the start: nothing to show or change, so the
// program says which file it could not read, ends at the next key, and says so by its exit
// status.
TEST_F(FailingWrites, FileThatCannotBeOpenedEndsTheStartWithItsReason) {
    for (const char* file : {"FOLDER1.IDX", "C2"}) {
        fresh_rig();
        std::filesystem::remove(rig().data_dir() / file);
        std::filesystem::create_directory(rig().data_dir() / file);
        EXPECT_EQ(run("r"), 1) << file;
        expect_ended("CANNOT READ " + std::string(file) + " (ERROR 75: PATH/FILE ACCESS ERROR) - PRESS ANY KEY");
        EXPECT_EQ(row(13).find("ename Folder"), std::string::npos);  // no choice box
    }
}

}  // namespace
}  // namespace orvex::folderops::testing
