#pragma once
// reportgen over the headless rig: a data directory built by the folder fixture, a key script,
// and the program's one loop run until the script is used up or the program ends.

#include <string>
#include <string_view>

#include "reportgen/report_program.h"
#include "tests/support/folder_fixture.h"
#include "tests/support/golden.h"
#include "tests/support/test_rig.h"

namespace orvex::reportgen::testing {

using orvex::testing::FieldSpec;
using orvex::testing::FixtureFolder;
using orvex::testing::FolderFixture;
using orvex::testing::TestRig;
using orvex::testing::Value;

struct ReportRun {
    TestRig rig;
    FolderFixture fixture{rig.data_dir()};
    ReportProgram program{rig.system()};

    // Runs the loop over more keys until they are used up (the program then waits) or it
    // ends; with AfterError it stops as soon as the error handler has run, so that the
    // message it showed can be seen before the program goes on.
    enum class Stop { WhenKeysEnd, AfterError };
    void keys(std::string_view script, Stop stop = Stop::WhenKeysEnd);
    const Screen& screen() { return rig.console().screen(); }
    std::string printed() { return rig.printer().bytes(); }
    Resume resume() const { return program.state.resume; }
    int beeps() { return rig.device().beeps(); }
    bool errored = false;
};

// The keys from the first question to the end of Business Format picks: Regular or Condensed
// Print, then "field{Enter}spacing{Enter}" per pick and an empty entry to end.
std::string business_keys(std::string_view order, std::string_view heading, bool condensed, std::string_view picks);

}  // namespace orvex::reportgen::testing
