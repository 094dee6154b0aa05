// 100,000 seeded random keys into extras: no crash, memory and stack flat, and Esc always gets
// back to the start prompt or out.

#include <iostream>
#include <string>

#include "tests/extras/extras_rig.h"
#include "tests/support/random_keys.h"

namespace orvex::extras::testing {
namespace {

class ExtrasLongRun : public ExtrasTest {};

TEST_F(ExtrasLongRun, RandomKeysAlwaysGetBackToTheStartPromptOrOut) {
    easy_lists({"Notes", "Sheet"}, {"NOTES.EXE", "SHEET.COM"});
    advanced_lists({"Editor"}, {"C:\\ORVEX"}, {"EDIT.EXE"});
    auto back = [](const ExtrasProgram& p) { return p.state.resume == Resume::StartKey; };
    // Esc leaves every key wait; the advanced add takes Esc as a character of its read lines
    // and has no way out but its five entries: a bad place asks again, then place 1 and four
    // empty entries end it.
    const std::string add_done = "{Esc}{Enter}1{Enter}{Enter}{Enter}{Enter}{Enter}";
    auto figures = orvex::testing::run_random_keys<ExtrasProgram>(
        rig(), 18'2026, 100'000, add_done + add_done + add_done + "{Esc}", back);
    EXPECT_LT(figures.heap_growth, 512u * 1024) << "heap grew by " << figures.heap_growth;
    EXPECT_LT(figures.stack_span, 64u * 1024) << "key waits " << figures.stack_span << " bytes apart";
    std::cout << "extras: " << figures.keys << " random keys, " << figures.escapes << " keys to get back (at most "
              << figures.longest_way_back << " at a time), " << figures.starts << " starts, heap +"
              << figures.heap_growth << " B, key waits within " << figures.stack_span << " B of stack\n";
}

}  // namespace
}  // namespace orvex::extras::testing
