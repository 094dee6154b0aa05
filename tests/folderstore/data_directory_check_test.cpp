// The check every program makes before it starts: on the helper's own, and the real programs
// started where they do not belong, on a pseudo-terminal as a user would start them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "folderstore/data_directory_check.h"
#include "tests/support/folder_fixture.h"
#include "tests/support/pty_session.h"

namespace orvex::folderstore::testing {
namespace {

using orvex::testing::PtyOptions;
using orvex::testing::PtySession;
using orvex::testing::ScratchDirectory;
using orvex::testing::write_host_file;

std::vector<std::string> files_in(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DataDirectoryCheck, NamesWhatIsMissingAsTheProgramsWouldLookItUp) {
    struct Case {
        std::vector<std::string> present;
        std::vector<std::string> missing;
    } cases[] = {
        {{}, {"NC", "C2", "CT2"}},
        {{"NC", "C2", "CT2"}, {}},
        {{"nc", "c2", "Ct2"}, {}},  // found case-insensitively, as the programs open them
        {{"NC"}, {"C2", "CT2"}},
        {{"NC", "C2", "FOLDER1.IDX"}, {"CT2"}},
    };
    for (const auto& c : cases) {
        ScratchDirectory dir;
        for (const auto& name : c.present) write_host_file(dir.data() / name, "");
        auto files = DosFileSystem::from_setting(dir.data(), nullptr).value();
        EXPECT_EQ(missing_data_directory_files(files), c.missing) << ::testing::PrintToString(c.present);
        EXPECT_EQ(not_a_data_directory(files, "x").has_value(), !c.missing.empty());
    }
}

TEST(DataDirectoryCheck, ADirectoryOfThatNameIsNoControlFile) {
    ScratchDirectory dir;
    write_host_file(dir.data() / "NC", "1   ");
    write_host_file(dir.data() / "C2", "C:MAIL    .F");
    std::filesystem::create_directory(dir.data() / "CT2");
    auto files = DosFileSystem::from_setting(dir.data(), nullptr).value();
    EXPECT_EQ(not_a_data_directory(files, "reportgen"),
              "reportgen: " + dir.data().string() +
                  " is not a data directory (it has no CT2); make one with \"orvexdb init\" (or a sample one "
                  "with \"make demo\" in the source tree, or with make_demo.sh in /usr/share/doc/orvex-tools "
                  "when installed) and start reportgen there");
}

// A data directory with no folder yet (as `orvexdb init` makes it) is told from one whose
// CT2 or index names a folder, which each of the programs can work on.
TEST(DataDirectoryCheck, NoFolderYetIsAnEmptyCt2AndIndex) {
    const std::string layout(88, ' ');
    struct Case {
        std::string ct2, index;
        bool refused;
    } cases[] = {
        {"", "", true},                    // as init leaves it
        {"", "        ", true},            // the one folder deleted: a free slot
        {std::string(87, ' '), "", true},  // no whole layout record
        {layout, "", false},               // a layout: reportgen and extras can load it
        {"", "MAIL    ", false},           // a name: folderops can rename it
    };
    for (const auto& c : cases) {
        ScratchDirectory dir;
        for (auto name : {"NC", "C2"}) write_host_file(dir.data() / name, "");
        write_host_file(dir.data() / "CT2", c.ct2);
        write_host_file(dir.data() / "FOLDER1.IDX", c.index);
        auto files = DosFileSystem::from_setting(dir.data(), nullptr).value();
        EXPECT_EQ(start_refusal(files, "x").has_value(), c.refused) << c.ct2.size() << " [" << c.index << "]";
    }
}

// After `orvexdb init` each program names the step that makes a folder, before it touches the
// terminal, and creates nothing.
TEST(DataDirectoryCheck, ProgramsStartedAfterInitNameTheNextStep) {
    ScratchDirectory dir;
    const std::string init = "'" ORVEX_BIN_DIR "/orvexdb' --dir '" + dir.data().string() + "' init >/dev/null";
    ASSERT_EQ(std::system(init.c_str()), 0);
    const auto made = files_in(dir.data());
    std::istringstream programs(ORVEX_CHECKED_PROGRAMS);
    for (std::string program; programs >> program;) {
        PtyOptions options;
        options.cwd = dir.data();
        auto s = PtySession::start(program, {}, options);
        ASSERT_TRUE(s) << program;
        EXPECT_EQ(s->wait_for_exit(), 1) << program << s->screen_text();
        EXPECT_EQ(s->output(),
                  program + ": No current folder: " + dir.data().string() +
                      " holds no folder yet; make one with \"orvexdb import NAME FILE.csv\" and start " + program +
                      " again\r\n")
            << program;
        EXPECT_EQ(files_in(dir.data()), made) << program;
        EXPECT_TRUE(s->modes_restored()) << program;
    }
}

// Every full-screen program that is built, started in an empty directory and in one that has
// only some of the control files: one line, status 1, nothing created, the terminal untouched.
TEST(DataDirectoryCheck, ProgramsStartedOutsideADataDirectoryCreateNothing) {
    std::istringstream programs(ORVEX_CHECKED_PROGRAMS);
    int started = 0;
    for (std::string program; programs >> program; ++started) {
        for (std::vector<std::string> present : {std::vector<std::string>{}, std::vector<std::string>{"C2", "NC"}}) {
            ScratchDirectory dir;
            for (const auto& name : present) write_host_file(dir.data() / name, "");
            PtyOptions options;
            options.cwd = dir.data();
            auto s = PtySession::start(program, {}, options);
            ASSERT_TRUE(s) << program;
            EXPECT_EQ(s->wait_for_exit(), 1) << program << s->screen_text();
            // The bytes as sent: the line is longer than the terminal is wide.
            EXPECT_EQ(s->output().find(program + ": " + dir.data().string() + " is not a data directory"), 0u)
                << program << s->output();
            EXPECT_NE(s->output().find("orvexdb init"), std::string::npos) << s->output();
            EXPECT_EQ(files_in(dir.data()), present) << program;
            EXPECT_TRUE(s->modes_restored()) << program;
        }
    }
    EXPECT_GE(started, 2);
}

}  // namespace
}  // namespace orvex::folderstore::testing
