// The files a rename killed between its steps leaves, and folderops started again on them:
// the data file's extra name goes, and C2 follows the index.

#include <filesystem>

#include "tests/folderops/folderops_rig.h"

namespace orvex::folderops::testing {
namespace {

namespace fs = std::filesystem;

class RenameRecovery : public FolderopsTest {
protected:
    void SetUp() override {
        for (auto name : {"ABC", "MAIL"}) data_file(name);
    }
    void second_name(const char* existing, const char* extra) {
        fs::create_hard_link(rig().data_dir() / existing, rig().data_dir() / extra);
    }
};

TEST_F(RenameRecovery, ExtraNameOfAnIndexedDataFileGoesAtStartUp) {
    struct Case {
        const char* killed_after;
        const char* old_name;  // ABC renamed to XYZ, or MAIL to POST
        const char* new_name;
        std::vector<std::string> index;
        const char* c2;
        const char* c2_after;
        const char* gone;  // the name that loses its file
    };
    const Case cases[] = {
        {"the new name was added", "ABC.F", "XYZ.F", {"ABC", "MAIL"}, "ABC", "ABC", "XYZ.F"},
        {"the index was written", "ABC.F", "XYZ.F", {"XYZ", "MAIL"}, "ABC", "XYZ", "ABC.F"},
        {"C2 was written", "ABC.F", "XYZ.F", {"XYZ", "MAIL"}, "XYZ", "XYZ", "ABC.F"},
        {"another folder's index record was written", "MAIL.F", "POST.F", {"ABC", "POST"}, "ABC", "ABC", "MAIL.F"},
    };
    for (const Case& c : cases) {
        fresh_rig();
        second_name(c.old_name, c.new_name);
        index(c.index);
        current(c.c2);
        const std::string index_before = index_bytes();
        const std::string data = rig().read_file(c.old_name);

        EXPECT_EQ(run("{Esc}"), 0) << c.killed_after;
        EXPECT_FALSE(rig().exists(c.gone)) << c.killed_after;
        const char* kept = std::string_view(c.gone) == c.old_name ? c.new_name : c.old_name;
        EXPECT_EQ(rig().read_file(kept), data) << c.killed_after;
        EXPECT_EQ(c2(), "C:" + padded(c.c2_after) + ".F") << c.killed_after;
        EXPECT_EQ(index_bytes(), index_before) << c.killed_after;
        EXPECT_EQ(rig().read_file(std::string_view(c.old_name) == "ABC.F" ? "MAIL.F" : "ABC.F"),
                  contents_of(std::string_view(c.old_name) == "ABC.F" ? "MAIL" : "ABC"));
    }
}

// Only a second name of an indexed folder's own file goes: a loose data file, a copy, a
// symbolic link and two names of which neither is indexed all stay.
TEST_F(RenameRecovery, OtherFilesAreLeftAlone) {
    index({"ABC", "MAIL"});
    current("ABC");
    data_file("LOOSE");
    rig().write_file("COPY.F", contents_of("ABC"));
    fs::create_symlink("ABC.F", rig().data_dir() / "LINK.F");
    data_file("ONE");
    second_name("ONE.F", "TWO.F");
    second_name("MAIL.F", "mail2.txt");
    EXPECT_EQ(run("{Esc}"), 0);
    for (const char* name : {"ABC.F", "MAIL.F", "LOOSE.F", "COPY.F", "LINK.F", "ONE.F", "TWO.F", "mail2.txt"})
        EXPECT_TRUE(rig().exists(name) || fs::is_symlink(rig().data_dir() / name)) << name;
    EXPECT_EQ(c2(), "C:ABC     .F");
}

}  // namespace
}  // namespace orvex::folderops::testing
