// tools/make_demo.sh run twice into one directory: the sample folder made afresh and what the
// user made in between kept, or, over folders of the user's own, a fresh directory beside.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "tests/support/folder_fixture.h"
#include "tests/support/test_clock.h"

namespace orvex::testing {
namespace {

int make_demo(const ScratchDirectory& dir) {
    std::string command = std::string("SOURCE_DATE_EPOCH=") + fixed_epoch +
                          " '" ORVEX_SOURCE_DIR "/tools/make_demo.sh' '" ORVEX_BIN_DIR "' '" + dir.root().string() +
                          "' >'" + (dir.root() / "out.txt").string() + "' 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every file under `dir` with its bytes, for "nothing changed" checks.
std::map<std::string, std::string> files_under(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files[std::filesystem::relative(e.path(), dir).string()] = read_host_file(e.path());
    return files;
}

// Run again over a demo the user worked in: the sample folder is made afresh, and what the
// user made (a kept design, a printed job, a file of their own, a switcher list they added
// to) is all still there.
TEST(MakeDemo, RunAgainRenewsTheSampleAndKeepsWhatTheUserMade) {
    ScratchDirectory dir;  // the demo goes into its ORVEX
    ASSERT_EQ(make_demo(dir), 0) << read_host_file(dir.root() / "out.txt");
    auto contacts = read_host_file(dir.data() / "CONTACTS.F");
    ASSERT_FALSE(contacts.empty());
    const std::map<std::string, std::string> made = {
        {"REPORTS/CONTACTS.RPT", "orvex report design 1\nheading \"Contacts\"\nend\n"},
        {"PRINTER/JOB-20260101-120000-1.PRN", "a printed report"},
        {"OTHER.F", "a file made in the demo"},
        {"ORVEX2/QK.ZXZ", "SAY HELLO                MY OWN PROGRAM"},
    };
    for (const auto& [name, bytes] : made) {
        std::filesystem::create_directories((dir.data() / name).parent_path());
        write_host_file(dir.data() / name, bytes);
    }
    write_host_file(dir.data() / "CONTACTS.F", "damaged in the demo");

    ASSERT_EQ(make_demo(dir), 0) << read_host_file(dir.root() / "out.txt");
    for (const auto& [name, bytes] : made) EXPECT_EQ(read_host_file(dir.data() / name), bytes) << name;
    EXPECT_EQ(read_host_file(dir.data() / "CONTACTS.F"), contacts);
    const std::string out = read_host_file(dir.root() / "out.txt");
    for (const std::string& line : {"Renewed the sample data in " + dir.data().string(),
                                    "Kept in " + (dir.data() / "REPORTS").string() + ": 1 report designs",
                                    "Kept in " + (dir.data() / "PRINTER").string() + ": 1 printer jobs"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    EXPECT_EQ(read_host_file(dir.root() / ".last_data_directory"), dir.data().string() + "\n");
}

// A folder of the user's own would be lost with the control files renewed: the directory is
// left whole and the sample made beside it.
TEST(MakeDemo, RunAgainOverFoldersOfTheUsersOwnMakesAFreshDirectoryBeside) {
    ScratchDirectory dir;
    ASSERT_EQ(make_demo(dir), 0) << read_host_file(dir.root() / "out.txt");
    write_host_file(dir.root() / "mine.csv", "Name\nmine\n");
    const std::string import = "'" ORVEX_BIN_DIR "/orvexdb' --dir '" + dir.data().string() + "' import MINE '" +
                               (dir.root() / "mine.csv").string() + "' >/dev/null";
    ASSERT_EQ(std::system(import.c_str()), 0);
    const auto before = files_under(dir.data());

    ASSERT_EQ(make_demo(dir), 0) << read_host_file(dir.root() / "out.txt");
    EXPECT_EQ(files_under(dir.data()), before);
    const auto beside = dir.root() / "ORVEX-2";
    EXPECT_EQ(read_host_file(beside / "CONTACTS.F"), before.at("CONTACTS.F"));
    EXPECT_NE(read_host_file(dir.root() / "out.txt").find("made a fresh one beside it: " + beside.string()),
              std::string::npos)
        << read_host_file(dir.root() / "out.txt");
    EXPECT_EQ(read_host_file(dir.root() / ".last_data_directory"), beside.string() + "\n");
}

// A program on each switcher's list, ready to be started from the demo: its file executable
// where the list says, each list file one record of ten entries.
TEST(MakeDemo, BothSwitchersHaveAProgram) {
    ScratchDirectory dir;
    ASSERT_EQ(make_demo(dir), 0) << read_host_file(dir.root() / "out.txt");
    const auto orvex2 = dir.data() / "ORVEX2";
    EXPECT_EQ(read_host_file(orvex2 / "QK.XZX"), "HELLO       " + std::string(108, '\0'));
    EXPECT_EQ(read_host_file(orvex2 / "QK.ZXZ").substr(0, 25), "SAY HELLO                ");
    EXPECT_EQ(read_host_file(orvex2 / "QK.ZXZ").size(), 250u);
    EXPECT_EQ(read_host_file(dir.data() / "ADVAN").substr(0, 27), "C:CD\\TOOLS                 ");
    EXPECT_EQ(read_host_file(dir.data() / "ADVN").size(), 270u);
    EXPECT_EQ(read_host_file(dir.data() / "ADV"), "GREET       " + std::string(108, '\0'));
    for (const auto& program : {orvex2 / "HELLO", dir.root() / "TOOLS" / "GREET"}) {
        auto perms = std::filesystem::status(program).permissions();
        EXPECT_NE(perms & std::filesystem::perms::owner_exec, std::filesystem::perms::none) << program;
    }
}

}  // namespace
}  // namespace orvex::testing
