// The command interpreter against a scratch drive tree: in-process drive and CD commands,
// host programs found the DOS way and run without a shell.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include "platform/commands/host_command_interpreter.h"
#include "tests/support/golden.h"
#include "tests/support/test_rig.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;
using testing::TestRig;

struct CountingHandover final : TerminalHandover {
    int released = 0, reclaimed = 0;
    void release() override { ++released; }
    void reclaim() override { ++reclaimed; }
};

void write_script(const fs::path& p, const std::string& body) {
    std::ofstream(p) << "#!/bin/sh\n" << body;
    fs::permissions(p, fs::perms::owner_all);
}

class CommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(rig.root_dir() / "GAMES" / "SUB");
        fs::create_directories(rig.root_dir() / "X");
        fs::create_directories(rig.root_dir() / "d" / "TOOLS");
        ASSERT_TRUE(rig.files().mount('D', rig.root_dir() / "d"));
        bin = rig.root_dir() / "bin";
        fs::create_directories(bin);
        old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", (bin.string() + ":/usr/bin:/bin").c_str(), 1);
        // Each stand-in writes its name, arguments and directory to RAN in the directory it
        // was started in.
        const std::string record = "echo \"$(basename \"$0\") $*\" > RAN; pwd >> RAN\n";
        write_script(bin / "vim", record);
        write_script(rig.data_dir() / "hello.exe", record);
        write_script(rig.data_dir() / "WANDER", "out=\"$PWD/RAN\"; pwd > \"$out\"; cd /; pwd >> \"$out\"\n");
    }
    void TearDown() override { ::setenv("PATH", old_path.c_str(), 1); }

    std::string last_row_text() {
        // The message is written with a line end, so it stands on the row above the cursor.
        int row = rig.console().screen().cursor_row() - 1;
        std::string text = testing::row_text(rig.console().screen(), row);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    }

    TestRig rig;
    CountingHandover handover;
    HostCommandInterpreter commands{rig.files(), rig.console(), handover};
    fs::path bin;
    std::string old_path;
};

TEST_F(CommandsTest, DriveAndDirectoryCommandsStayInForce) {
    struct Case {
        const char* line;
        char drive;           // current drive afterwards
        const char* c_dir;    // C's directory afterwards
        const char* d_dir;    // D's directory afterwards
        const char* message;  // on the screen, or "" for none
    } cases[] = {
        {"CD\\GAMES", 'C', "\\GAMES", "\\", ""},
        {"cd sub", 'C', "\\GAMES\\SUB", "\\", ""},
        {"CD..", 'C', "\\GAMES", "\\", ""},
        {"CHDIR \\", 'C', "\\", "\\", ""},
        {"CD ..", 'C', "\\", "\\", ""},  // never above the root
        {"D:", 'D', "\\", "\\", ""},
        {"CD C:\\X", 'D', "\\X", "\\", ""},  // sets C's directory, stays on D
        {"CD TOOLS", 'D', "\\X", "\\TOOLS", ""},
        {"c:", 'C', "\\X", "\\TOOLS", ""},
        {"Q:", 'C', "\\X", "\\TOOLS", "Invalid drive specification"},
        {"CD Q:\\", 'C', "\\X", "\\TOOLS", "Invalid drive specification"},
        {"CD \\NOWHERE", 'C', "\\X", "\\TOOLS", "Invalid directory"},
        {"CD", 'C', "\\X", "\\TOOLS", "C:\\X"},  // shows where it stands
        {"CD D:", 'C', "\\X", "\\TOOLS", "D:\\TOOLS"},
        {"CD \\ORVEX", 'C', "\\ORVEX", "\\TOOLS", ""},
    };
    for (const auto& c : cases) {
        rig.console().clear_screen();
        ASSERT_TRUE(commands.run(c.line)) << c.line;
        EXPECT_EQ(rig.files().current_drive(), c.drive) << c.line;
        EXPECT_EQ(rig.files().current_directory('C'), c.c_dir) << c.line;
        EXPECT_EQ(rig.files().current_directory('D'), c.d_dir) << c.line;
        std::string shown = *c.message ? last_row_text() : testing::row_text(rig.console().screen(), 1);
        if (*c.message)
            EXPECT_EQ(shown, c.message) << c.line;
        else
            EXPECT_EQ(shown, std::string(80, ' ')) << c.line;
    }
    EXPECT_EQ(handover.released, 0);  // no child for any of these
}

TEST_F(CommandsTest, ProgramsAreFoundTheDosWayAndRunWithoutAShell) {
    struct Case {
        const char* line;
        const char* ran;  // first line of RAN: program name and arguments; "" when none runs
    } cases[] = {
        {"HELLO a  b", "hello.exe a b"},                   // current directory, .EXE added, blanks split
        {"hello.EXE", "hello.exe "},                       // the name as given, any case
        {"VIM.EXE notes.txt", "vim notes.txt"},            // on PATH, lower case, no DOS extension
        {"vim $(touch PWNED);x", "vim $(touch PWNED);x"},  // shell characters stay text
        {"NOSUCH", ""},
        {"", ""},
        {std::string_view("\0\0", 2).data(), ""},  // zero bytes: nothing
    };
    for (const auto& c : cases) {
        fs::remove(rig.data_dir() / "RAN");
        rig.console().clear_screen();
        int before = handover.released;
        ASSERT_TRUE(commands.run(c.line)) << c.line;
        std::string ran = rig.read_file("RAN");
        std::string first = ran.substr(0, ran.find('\n'));
        EXPECT_EQ(first, c.ran) << c.line;
        if (*c.ran) {
            EXPECT_EQ(ran.substr(ran.find('\n') + 1), rig.data_dir().string() + "\n") << c.line;
            EXPECT_EQ(handover.released, before + 1) << c.line;
            EXPECT_EQ(handover.reclaimed, handover.released) << c.line;
        } else {
            EXPECT_EQ(handover.released, before) << c.line;
        }
    }
    EXPECT_FALSE(rig.exists("PWNED"));
    rig.console().clear_screen();
    ASSERT_TRUE(commands.run("NOSUCH.EXE"));
    EXPECT_EQ(last_row_text(), "Bad command or file name");

    // A DOS program file marked runnable that the host cannot run.
    rig.write_file("OLD.EXE", "MZ\x90\x00");
    fs::permissions(rig.data_dir() / "OLD.EXE", fs::perms::owner_all);
    rig.console().clear_screen();
    ASSERT_TRUE(commands.run("OLD"));
    EXPECT_EQ(last_row_text(), "Bad command or file name");
}

TEST_F(CommandsTest, AChildChangingItsDirectoryDoesNotMoveTheProgram) {
    fs::path before = fs::current_path();
    ASSERT_TRUE(commands.run("WANDER"));
    EXPECT_EQ(rig.read_file("RAN"), rig.data_dir().string() + "\n/\n");
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_EQ(rig.files().current_directory('C'), "\\ORVEX");
}

TEST_F(CommandsTest, ChildRunsInTheCurrentDosDirectory) {
    write_script(rig.root_dir() / "GAMES" / "PLAY.COM", "pwd > RAN\n");
    ASSERT_TRUE(commands.run("CD \\GAMES"));
    ASSERT_TRUE(commands.run("PLAY"));
    EXPECT_EQ(rig.read_file("../GAMES/RAN"), (rig.root_dir() / "GAMES").string() + "\n");
}

TEST_F(CommandsTest, CommandStartsTheUsersShell) {
    write_script(bin / "myshell", "echo shell \"$*\" > RAN\n");
    const char* old = std::getenv("SHELL");
    std::string saved = old ? old : "";
    ::setenv("SHELL", (bin / "myshell").c_str(), 1);
    ASSERT_TRUE(commands.run("COMMAND"));
    EXPECT_EQ(rig.read_file("RAN"), "shell \n");
    fs::remove(rig.data_dir() / "RAN");
    ASSERT_TRUE(commands.run("command.com /C DEL *.*"));  // switches are not handed to a shell
    EXPECT_EQ(rig.read_file("RAN"), "shell \n");
    ::setenv("SHELL", saved.c_str(), 1);
}

}  // namespace
}  // namespace orvex
