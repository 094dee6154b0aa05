// The editor's command line split as a shell splits it, and which editor is chosen.

#include "orvexdb/editor_command.h"

#include <gtest/gtest.h>

#include "tests/support/folder_fixture.h"

namespace orvex::orvexdb {
namespace {

using Words = std::vector<std::string>;

TEST(EditorCommand, SplitsWordsAsAShellDoes) {
    struct Case {
        const char* line;
        Words words;
    };
    const Case cases[] = {
        {"vi", {"vi"}},
        {"  code  --wait\t-n ", {"code", "--wait", "-n"}},        // blanks and tabs between words
        {"'/opt/My Editor/ed' -x", {"/opt/My Editor/ed", "-x"}},  // single quotes keep everything
        {R"("a \"b\" \\ \n $HOME")", {R"(a "b" \ \n $HOME)"}},    // double quotes: \" \\ only; nothing expanded
        {R"(my\ editor it\'s)", {"my editor", "it's"}},           // a backslash keeps the next character
        {"emacs -nw''x\"y\"", {"emacs", "-nwxy"}},                // quotes join into the word
        {"ed ''", {"ed", ""}},                                    // an empty quoted word stays a word
        {"vim; rm -rf ~", {"vim;", "rm", "-rf", "~"}},            // no shell: ; and ~ are plain characters
    };
    for (const auto& c : cases) {
        auto words = command_words(c.line);
        ASSERT_TRUE(words) << c.line << ": " << words.error();
        EXPECT_EQ(*words, c.words) << c.line;
    }
    for (const char* unclosed : {"vi 'x", "vi \"x", "vi \"x\\\""}) EXPECT_FALSE(command_words(unclosed)) << unclosed;
}

TEST(EditorCommand, VisualThenEditorThenSensibleEditorThenVi) {
    testing::ScratchDirectory dir;
    auto bin = dir.root() / "bin";
    std::filesystem::create_directories(bin);
    testing::write_host_file(bin / "sensible-editor", "#!/bin/sh\n");
    std::filesystem::permissions(bin / "sensible-editor", std::filesystem::perms::owner_all);
    auto with_it = bin.string();
    auto without = (dir.root() / "none").string();
    struct Case {
        const char *visual, *editor;
        std::string path;
        Words words;
    };
    const Case cases[] = {
        {"code --wait", "nano", without, {"code", "--wait"}},
        {"", "nano -w", without, {"nano", "-w"}},
        {"  ", "nano", without, {"nano"}},
        {nullptr, nullptr, "/x:" + with_it, {"sensible-editor"}},
        {nullptr, nullptr, without, {"vi"}},
    };
    for (const auto& c : cases) {
        auto words = editor_words(c.visual, c.editor, c.path.c_str());
        ASSERT_TRUE(words) << (c.visual ? c.visual : "(unset)");
        EXPECT_EQ(*words, c.words) << (c.visual ? c.visual : "(unset)");
    }
    auto bad = editor_words("vi 'x", nullptr, without.c_str());
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error(), "cannot use $VISUAL: an unclosed ' in \"vi 'x\"");
}

}  // namespace
}  // namespace orvex::orvexdb
