// A rename looked at after each of its steps, as a kill there would leave the files: the index
// and C2 always name a data file that exists and holds the folder's data. Also the file systems
// without hard links, and an old name that cannot be removed.

#include <cerrno>

#include "tests/folderops/folderops_rig.h"
#include "tests/folderops/immutable_file.h"

namespace orvex::folderops::testing {
namespace {

const std::string again = "      Again Yes or No ( Y - N )      ";

std::string trimmed(std::string_view name) {
    auto end = name.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view{} : name.substr(0, end + 1));
}

class KillPoints : public FolderopsTest {
protected:
    void SetUp() override {
        for (auto name : {"ABC", "MAIL", "SALES"}) data_file(name);
        index({"ABC", "MAIL", "", "SALES"});
        current("ABC");
    }

    // Runs the script, checking the files at every point the rename reaches.
    void run_watched(std::string_view keys, int slot, std::string_view folder) {
        rig().keys(keys);
        FolderProgram program(rig().system());
        program.at_rename_point = [&](RenamePoint point) {
            points.push_back(point);
            if (kill_safe) expect_consistent(points.size(), slot, folder);
            if (look) look(point);
        };
        run_program(program, rig().console());
        rig().system().close_all();
    }

    // Every name the index and C2 hold names an existing data file, and the folder's own
    // record (1-based slot) names a file holding its data.
    void expect_consistent(size_t step, int slot, std::string_view folder) {
        const std::string idx = index_bytes();
        for (size_t k = 0; k + 8 <= idx.size(); k += 8) {
            std::string name = trimmed(std::string_view(idx).substr(k, 8));
            if (!name.empty()) {
                EXPECT_TRUE(rig().exists(name + ".F")) << "step " << step << ": index names " << name;
            }
        }
        std::string own = trimmed(std::string_view(idx).substr((slot - 1) * 8, 8));
        EXPECT_EQ(rig().read_file(own + ".F"), contents_of(folder)) << "step " << step;
        const std::string current_folder = c2();
        ASSERT_EQ(current_folder.size(), 12u);
        std::string in_c2 = trimmed(std::string_view(current_folder).substr(2, 8));
        EXPECT_TRUE(rig().exists(in_c2 + ".F")) << "step " << step << ": C2 names " << in_c2;
    }

    // A file system that cannot give a file a second name.
    void without_hard_links() {
        rig().files().set_name_calls({.link = [](const char*, const char*) {
            errno = EXDEV;
            return -1;
        }});
    }

    std::vector<RenamePoint> points;
    std::function<void(RenamePoint)> look;
    bool kill_safe = true;
};

TEST_F(KillPoints, CurrentFolderKeepsANamedFileAtEveryStep) {
    look = [&](RenamePoint point) {
        // Both names hold the data until every record names the new one.
        EXPECT_EQ(rig().exists("ABC.F"), point != RenamePoint::OldNameRemoved);
        EXPECT_TRUE(rig().exists("XYZ.F"));
    };
    run_watched("RABC{Enter}XYZ{Enter}", 1, "ABC");
    EXPECT_EQ(points,
              (std::vector{RenamePoint::DataFileNamed,
                           RenamePoint::IndexRecordWritten,
                           RenamePoint::CurrentFolderWritten,
                           RenamePoint::OldNameRemoved}));
    EXPECT_EQ(c2(), "C:XYZ     .F");
    EXPECT_EQ(index_bytes(), padded("XYZ") + padded("MAIL") + padded("") + padded("SALES"));
    EXPECT_EQ(text_at(screen(), 23, 24, 37), again);
}

TEST_F(KillPoints, OtherFolderAndLooseFileKeepANamedFileAtEveryStep) {
    run_watched("RMAIL{Enter}POST{Enter}", 2, "MAIL");
    EXPECT_EQ(points,
              (std::vector{RenamePoint::DataFileNamed, RenamePoint::IndexRecordWritten, RenamePoint::OldNameRemoved}));
    EXPECT_FALSE(rig().exists("MAIL.F"));
    EXPECT_EQ(rig().read_file("POST.F"), contents_of("MAIL"));

    fresh_rig();
    points.clear();
    data_file("LOOSE");
    run_watched("RLOOSE{Enter}FOUND{Enter}", 1, "ABC");
    EXPECT_EQ(points, (std::vector{RenamePoint::DataFileNamed, RenamePoint::OldNameRemoved}));
    EXPECT_FALSE(rig().exists("LOOSE.F"));
    EXPECT_EQ(rig().read_file("FOUND.F"), contents_of("LOOSE"));
}

TEST_F(KillPoints, WithoutHardLinksTheFileIsRenamedFirst) {
    without_hard_links();
    kill_safe = false;  // the window this file system leaves: the index still names ABC here
    look = [&](RenamePoint point) {
        if (point == RenamePoint::DataFileNamed) { EXPECT_FALSE(rig().exists("ABC.F")); }
    };
    run_watched("RABC{Enter}XYZ{Enter}", 1, "ABC");
    EXPECT_EQ(
        points,
        (std::vector{RenamePoint::DataFileNamed, RenamePoint::IndexRecordWritten, RenamePoint::CurrentFolderWritten}));
    EXPECT_FALSE(rig().exists("ABC.F"));
    EXPECT_EQ(rig().read_file("XYZ.F"), contents_of("ABC"));
    EXPECT_EQ(c2(), "C:XYZ     .F");
    EXPECT_EQ(index_bytes(), padded("XYZ") + padded("MAIL") + padded("") + padded("SALES"));
    EXPECT_EQ(text_at(screen(), 23, 24, 37), again);
}

TEST_F(KillPoints, WithoutHardLinksTheErrorsAreTheSame) {
    without_hard_links();
    run("RABC{Enter}MAIL{Enter}");
    EXPECT_EQ(text_at(screen(), 25, 1, 49), "FOLDER ALREADY EXISTS, PLEASE CHOOSE ANOTHER NAME");
    EXPECT_EQ(rig().read_file("ABC.F"), contents_of("ABC"));
    EXPECT_EQ(rig().read_file("MAIL.F"), contents_of("MAIL"));
}

TEST_F(KillPoints, WithoutHardLinksAFailedWriteRenamesBack) {
    ImmutableFile guard(rig().data_dir() / "FOLDER1.IDX");
    if (!guard.ok()) GTEST_SKIP() << "cannot make a file immutable here";
    without_hard_links();
    EXPECT_EQ(run("RABC{Enter}XYZ{Enter}Y"), 1);
    EXPECT_EQ(row(25).substr(0, 30), "FOLDER NOT RENAMED (ERROR 70: ") << "the program ended at the failed write";
    EXPECT_EQ(rig().read_file("ABC.F"), contents_of("ABC"));
    EXPECT_FALSE(rig().exists("XYZ.F"));
    EXPECT_EQ(index_bytes(), padded("ABC") + padded("MAIL") + padded("") + padded("SALES"));
    EXPECT_EQ(c2(), "C:ABC     .F");
}

TEST_F(KillPoints, OldNameThatCannotBeRemovedIsLeftAndTheProgramGoesOn) {
    rig().files().set_name_calls({.unlink = [](const char*) {
        errno = EIO;
        return -1;
    }});
    run_watched("RABC{Enter}XYZ{Enter}", 1, "ABC");
    EXPECT_EQ(
        points,
        (std::vector{RenamePoint::DataFileNamed, RenamePoint::IndexRecordWritten, RenamePoint::CurrentFolderWritten}));
    EXPECT_EQ(c2(), "C:XYZ     .F");
    EXPECT_EQ(index_bytes(), padded("XYZ") + padded("MAIL") + padded("") + padded("SALES"));
    EXPECT_EQ(rig().read_file("XYZ.F"), contents_of("ABC"));
    EXPECT_EQ(rig().read_file("ABC.F"), contents_of("ABC")) << "the leftover name";
    EXPECT_EQ(text_at(screen(), 23, 24, 37), again);

    // The user deletes the leftover name like any file outside the index; the folder keeps its data.
    run("DABC{Enter}Y");
    EXPECT_FALSE(rig().exists("ABC.F"));
    EXPECT_EQ(rig().read_file("XYZ.F"), contents_of("ABC"));
    EXPECT_EQ(index_bytes(), padded("XYZ") + padded("MAIL") + padded("") + padded("SALES"));
    EXPECT_EQ(text_at(screen(), 23, 24, 37), again);
}

}  // namespace
}  // namespace orvex::folderops::testing
