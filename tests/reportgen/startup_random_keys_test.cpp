// 100,000 seeded random keys into reportgen: no crash, memory and stack flat, and Esc always
// gets back to the first question or out.

#include <gtest/gtest.h>

#include <iostream>

#include "tests/reportgen/design_session.h"
#include "tests/support/folder_fixture.h"
#include "tests/support/random_keys.h"

namespace orvex::reportgen::testing {
namespace {

TEST(ReportgenLongRun, RandomKeysAlwaysGetBackToTheFirstQuestion) {
    orvex::testing::TestRig rig;
    FolderFixture fixture(rig.data_dir());
    write_seven_field_folder(fixture);
    write_twelve_field_folder(fixture);
    fixture.write();
    auto back = [](const ReportProgram& p) { return p.state.resume == Resume::FirstQuestion; };
    // Esc starts over from every input stage; the order question and the output choice take
    // only their own keys, so A and S (a screen report, which Esc ends) lead on from them.
    auto figures = orvex::testing::run_random_keys<ReportProgram>(
        rig, 18'2026, 100'000, "{Esc}A{Esc}S{Esc}{Esc}{Esc}{Esc}", back);
    EXPECT_LT(figures.heap_growth, 512u * 1024) << "heap grew by " << figures.heap_growth;
    EXPECT_LT(figures.stack_span, 64u * 1024) << "key waits " << figures.stack_span << " bytes apart";
    std::cout << "reportgen: " << figures.keys << " random keys, " << figures.escapes << " keys to get back (at most "
              << figures.longest_way_back << " at a time), " << figures.starts << " starts, heap +"
              << figures.heap_growth << " B, key waits within " << figures.stack_span << " B of stack\n";
}

}  // namespace
}  // namespace orvex::reportgen::testing
