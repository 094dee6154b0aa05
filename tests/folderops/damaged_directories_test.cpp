// folderops through every damaged and hostile directory: the rename and the delete lists, no
// crash, nothing raw on the terminal, no file changed, and a way out.

#include "folderops/folder_program.h"
#include "tests/support/damaged_directory_run.h"

namespace orvex::folderops::testing {
namespace {

TEST(FolderopsDamagedDirectories, EveryCaseEndsCleanlyAndChangesNothing) {
    orvex::testing::DamagedRunOptions options;
    options.program = "folderops";
    options.scripts = {"R{Esc}", "D{Esc}"};
    options.way_out = "{Esc}N{Esc}{Esc}";
    // A rename killed half-way is finished at start-up, and a missing index is created empty
    // as the suite's programs always did; nothing else changes.
    options.expected = [](std::string_view name, std::string_view change) {
        return (name == "data file under two names" && change == "removed ORVEX/SHOP.F") ||
               (name == "index missing" && change == "created ORVEX/FOLDER1.IDX");
    };
    int cases = orvex::testing::run_through_damaged_directories<FolderProgram>(options);
    EXPECT_GE(cases, 30);
}

}  // namespace
}  // namespace orvex::folderops::testing
