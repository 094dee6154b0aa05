// reportgen through every damaged and hostile directory: a sorted printed report and a screen
// report each time, no crash, nothing raw on the terminal, no file changed, and a way out.

#include <gtest/gtest.h>

#include "reportgen/report_program.h"
#include "tests/support/damaged_directory_run.h"

namespace orvex::reportgen::testing {
namespace {

TEST(ReportgenDamagedDirectories, EveryCaseEndsCleanlyAndChangesNothing) {
    orvex::testing::DamagedRunOptions options;
    options.program = "reportgen";
    options.scripts = {
        // Presorted, all three fields picked, all records, on the printer.
        "YP{Enter}{Enter}{Enter}1{Enter}1{Enter}2{Enter}1{Enter}3{Enter}1{Enter}{Enter}AP",
        // As stored, a selection on the money field, on the screen.
        "YA{Enter}{Enter}{Enter}1{Enter}1{Enter}2{Enter}1{Enter}{Enter}S2{Enter}1{Enter}{Enter}S{Enter}{Enter}",
    };
    // Esc starts over from every input stage and ends the program at its first question; the
    // order question and the output choice take only their own keys.
    options.way_out = "{Esc}{Esc}A{Esc}{Esc}S{Esc}{Esc}{Esc}";
    // A report design run is kept in REPORTS/ on purpose; nothing else changes.
    options.expected = [](std::string_view, std::string_view change) {
        return change == "created ORVEX/REPORTS" || change.starts_with("created ORVEX/REPORTS/") ||
               change.starts_with("changed ORVEX/REPORTS/");
    };
    int cases = orvex::testing::run_through_damaged_directories<ReportProgram>(options);
    EXPECT_GE(cases, 30);
}

}  // namespace
}  // namespace orvex::reportgen::testing
