// tools/make_demo.sh run twice into one directory: the sample folder made afresh, the
// reports printed in between kept.

#include <gtest/gtest.h>

#include <cstdlib>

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

TEST(MakeDemo, RunAgainKeepsWhatWasPrinted) {
    ScratchDirectory dir;  // the demo goes into its ORVEX
    ASSERT_EQ(make_demo(dir), 0) << read_host_file(dir.root() / "out.txt");
    auto contacts = read_host_file(dir.data() / "CONTACTS.F");
    ASSERT_FALSE(contacts.empty());
    std::filesystem::create_directory(dir.data() / "PRINTER");
    write_host_file(dir.data() / "PRINTER" / "JOB-20260101-120000-1.PRN", "a printed report");
    write_host_file(dir.data() / "CONTACTS.F", "damaged in the demo");
    write_host_file(dir.data() / "OTHER.F", "a folder made in the demo");

    ASSERT_EQ(make_demo(dir), 0) << read_host_file(dir.root() / "out.txt");
    EXPECT_EQ(read_host_file(dir.data() / "PRINTER" / "JOB-20260101-120000-1.PRN"), "a printed report");
    EXPECT_EQ(read_host_file(dir.data() / "CONTACTS.F"), contacts);
    EXPECT_FALSE(std::filesystem::exists(dir.data() / "OTHER.F"));
    EXPECT_NE(read_host_file(dir.root() / "out.txt")
                  .find("Printed reports kept in " + (dir.data() / "PRINTER").string() + ": 1"),
              std::string::npos)
        << read_host_file(dir.root() / "out.txt");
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
