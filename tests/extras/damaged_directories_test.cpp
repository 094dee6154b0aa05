// extras through every damaged and hostile directory: the easy switcher, and the advanced one
// running its first entry, no crash, nothing raw on the terminal, no file changed, and a way
// out.

#include "extras/extras_program.h"
#include "tests/support/damaged_directory_run.h"

namespace orvex::extras::testing {
namespace {

TEST(ExtrasDamagedDirectories, EveryCaseEndsCleanlyAndChangesNothing) {
    orvex::testing::DamagedRunOptions options;
    options.program = "extras";
    options.scripts = {"E{Esc}", "AR1{Enter}{Esc}", "EH{Esc}{Esc}"};
    const std::string add_done = "{Esc}{Enter}1{Enter}{Enter}{Enter}{Enter}{Enter}";
    options.way_out = "{Esc}{Esc}" + add_done + add_done + "{Esc}";
    // Where ORVEX2 cannot be entered (it is missing, or on a drive that is not there), the easy switcher reads its list in \ORVEX, which
    // creates it there empty as the suite's switcher did.
    options.expected = [](std::string_view name, std::string_view change) {
        return (name == "ORVEX2 missing" || name == "ORVEX2 a file" || name == "C2 drive not mounted") &&
               change == "created ORVEX/QK.ZXZ";
    };
    int cases = orvex::testing::run_through_damaged_directories<ExtrasProgram>(options);
    EXPECT_GE(cases, 30);
}

}  // namespace
}  // namespace orvex::extras::testing
