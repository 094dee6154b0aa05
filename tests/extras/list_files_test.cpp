// List files written in place: a write that fails (a read-only file, a disk that fills up in
// the middle of the record) leaves the file as it was and ends the program with its message.

#include <signal.h>
#include <sys/resource.h>

#include "tests/extras/extras_rig.h"
#include "tests/folderops/immutable_file.h"

namespace orvex::extras::testing {
namespace {

using orvex::folderops::testing::ImmutableFile;

class ListFiles : public ExtrasTest {
protected:
    void expect_ended_with(std::string_view message) {
        EXPECT_FALSE(rig().device().script_done()) << "the key after the failing step is never read";
        EXPECT_EQ(text_at(screen(), 25, 1, static_cast<int>(message.size())), message);
        EXPECT_EQ(lines().back(), lines().front()) << "no command line after the failure";
    }
};

// Files may grow by only `bytes` bytes while the guard lives: a write beyond stops there,
// half done, as on a disk that fills up.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        old_handler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{bytes, before_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        ::signal(SIGXFSZ, old_handler_);
    }

private:
    rlimit before_{};
    sighandler_t old_handler_;
};

TEST_F(ListFiles, ReadOnlyNamesFileDuringAnEasyAdd) {
    easy_lists({"OLD NAME"}, {"OLD.EXE"});
    const std::string names = easy_names();
    ImmutableFile guard(orvex2() / "QK.ZXZ");
    if (!guard.ok()) GTEST_SKIP() << "cannot make a file immutable here";
    run("EA1{Enter}NEW.EXE{Enter}NEW NAME{Enter}x");
    EXPECT_EQ(easy_names(), names);
    EXPECT_EQ(entry_of(easy_programs(), 1, 12), "NEW.EXE     ") << "written at its own stage before";
    expect_ended_with("QK.ZXZ: Permission denied (error 70)");
}

TEST_F(ListFiles, DiskFullHalfWayThroughANewListFile) {
    {
        FileSizeLimit limit(50);
        run("EA1{Enter}NEW.EXE{Enter}x");
    }
    EXPECT_TRUE(std::filesystem::exists(orvex2() / "QK.XZX"));
    EXPECT_EQ(easy_programs(), "") << "cut back to the length it had";
    expect_ended_with("QK.XZX: Device I/O error (error 57)");
}

// The record is overwritten in place up to where the disk filled: the bytes it changed are
// written back.
TEST_F(ListFiles, DiskFullHalfWayThroughAnExistingRecord) {
    easy_lists({"OLD NAME"}, {"OLD.EXE", "SECOND.EXE"});
    const std::string programs = easy_programs();
    {
        FileSizeLimit limit(100);
        run("EA1{Enter}NEW.EXE{Enter}x");
    }
    EXPECT_EQ(easy_programs(), programs);
    expect_ended_with("QK.XZX: Device I/O error (error 57)");
    EXPECT_EQ(program().exit_status, 1);
}

// A list that cannot even be opened ends the program the same way, before anything is written.
TEST_F(ListFiles, ListThatIsADirectory) {
    std::filesystem::create_directory(orvex2() / "QK.ZXZ");
    run("E{Esc}");
    EXPECT_FALSE(rig().device().script_done());
    EXPECT_EQ(text_at(screen(), 25, 1, 41), "QK.ZXZ: Path/File access error (error 75)");
    EXPECT_EQ(program().exit_status, 1);
}

TEST_F(ListFiles, AdvancedAddTakesBackWhatItWroteWhenALaterFileFails) {
    advanced_lists({"Old"}, {"C:CD\\OLD"}, {"OLD.EXE"});
    const std::string paths = rig().read_file("ADVAN"), names = rig().read_file("ADVN"),
                      programs = rig().read_file("ADV");
    ImmutableFile guard(rig().data_dir() / "ADV");
    if (!guard.ok()) GTEST_SKIP() << "cannot make a file immutable here";
    run("AA1{Enter}D{Enter}CD\\NEW{Enter}NEW.EXE{Enter}New{Enter}x");
    EXPECT_EQ(rig().read_file("ADVAN"), paths);
    EXPECT_EQ(rig().read_file("ADVN"), names);
    EXPECT_EQ(rig().read_file("ADV"), programs);
    EXPECT_FALSE(rig().device().script_done());
    EXPECT_EQ(text_at(screen(), 25, 1, 33), "ADV: Permission denied (error 70)");
}

TEST_F(ListFiles, ShortAdvancedListsGrowToOneRecord) {
    rig().write_file("ADVN", "Partial");
    run("AA2{Enter}C{Enter}CD\\X{Enter}X.EXE{Enter}Second{Enter}");
    EXPECT_EQ(rig().read_file("ADVN"),
              "Partial" + std::string(20, '\0') + "Second" + std::string(21, ' ') + std::string(8 * 27, '\0'));
    EXPECT_EQ(rig().read_file("ADV").size(), 120u);
    EXPECT_EQ(rig().read_file("ADVAN").size(), 270u);
}

}  // namespace
}  // namespace orvex::extras::testing
