// 100,000 seeded random keys into folderops (renaming and deleting folders as they fall):
// no crash, memory and stack flat, and Esc always gets back to the first question or out.

#include <iostream>

#include "tests/folderops/folderops_rig.h"
#include "tests/support/random_keys.h"

namespace orvex::folderops::testing {
namespace {

class FolderopsLongRun : public FolderopsTest {};

TEST_F(FolderopsLongRun, RandomKeysAlwaysGetBackToTheFirstQuestionOrOut) {
    for (auto name : {"ABC", "MAIL", "SALES", "A1", "B2"}) data_file(name);
    index({"ABC", "MAIL", "", "SALES", "A1", "B2"});
    current("ABC");
    auto back = [](const FolderProgram& p) { return p.state.resume == Resume::OperationChoice; };
    // Esc ends the name entries; the delete confirmation takes only Y or N, and N leads to
    // "Again", which any key but Y ends.
    auto figures = orvex::testing::run_random_keys<FolderProgram>(rig(), 18'2026, 100'000, "{Esc}N{Esc}{Esc}", back);
    EXPECT_LT(figures.heap_growth, 512u * 1024) << "heap grew by " << figures.heap_growth;
    EXPECT_LT(figures.stack_span, 64u * 1024) << "key waits " << figures.stack_span << " bytes apart";
    // The current folder is never deleted, whatever the keys did.
    EXPECT_EQ(c2().substr(0, 2), "C:");
    std::cout << "folderops: " << figures.keys << " random keys, " << figures.escapes << " keys to get back (at most "
              << figures.longest_way_back << " at a time), " << figures.starts << " starts, heap +"
              << figures.heap_growth << " B, key waits within " << figures.stack_span << " B of stack\n";
}

}  // namespace
}  // namespace orvex::folderops::testing
