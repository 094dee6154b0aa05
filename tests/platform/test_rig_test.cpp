// The rig every platform test stands on.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/files/dos_filesystem.h"
#include "platform/files/recordfile.h"
#include "tests/support/test_rig.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;
using testing::TestRig;

TEST(TestRigTest, GivesAFreshTreeAndAWorkingSystem) {
    // Declared outside the inner block so that the path outlives the rig and can be checked after
    // its destruction.
    fs::path root;
    {
        // The "Y" is the key that wait_key() hands out further down.
        TestRig rig("Y");
        root = rig.root_dir();
        EXPECT_EQ(rig.files().current_host_directory(), rig.data_dir());
        rig.write_file("NC", " 1");
        auto& sys = rig.system();
        ASSERT_TRUE(sys.records.open("NC", 3, 2));
        ASSERT_TRUE(sys.printer.print("hi", LineEnd::Yes));
        // Runs before the print jobs are read; the job then holds the text with the CR LF that
        // LineEnd::Yes added.
        sys.close_all();
        EXPECT_EQ(rig.printer().jobs(), std::vector<std::string>{"hi\r\n"});
        // CD changes the rig's current directory and is not recorded as a program, so programs()
        // lists EDIT X alone.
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
