#include "folderstore/sorted_order.h"

#include <gtest/gtest.h>

#include "tests/folderstore/store_rig.h"

namespace orvex::folderstore {
namespace {

using testing::StoreRig;
using Entries = std::vector<std::int64_t>;

TEST(SortedOrder, FileNameHasTheBlankOfNumberToText) {
    EXPECT_EQ(sorted_order_file_name(3), "SWAPING 3");
    EXPECT_EQ(sorted_order_file_name(12), "SWAPING 12");
}

TEST(SortedOrder, EntriesOneToNMinusOneFromTheFile) {
    StoreRig rig;
    rig.fixture.folder(7, "SEVEN", {{"A", 4}}).sorted({4, 2, 6, 3, 5});
    rig.fixture.write();
    ASSERT_EQ(rig.fixture.read("SWAPING 7"), "4   2   6   3   5   ");
    auto entries = load_sorted_order(rig.records, 7, 6);
    ASSERT_TRUE(entries);
    EXPECT_EQ(*entries, (Entries{0, 4, 2, 6, 3, 5, 0}));
    EXPECT_FALSE(rig.records.is_open(3));
}

TEST(SortedOrder, ShortOrMissingFileGivesZeros) {
    StoreRig rig;
    rig.fixture.folder(7, "SEVEN", {{"A", 4}}).sorted({4, 2, 6});
    rig.fixture.folder(8, "EIGHT", {{"A", 4}});
    rig.fixture.write();
    EXPECT_EQ(*load_sorted_order(rig.records, 7, 6), (Entries{0, 4, 2, 6, 0, 0, 0}));
    EXPECT_EQ(*load_sorted_order(rig.records, 8, 3), (Entries{0, 0, 0, 0}));
    EXPECT_EQ(*load_sorted_order(rig.records, 8, 0), (Entries{0}));
}

TEST(SortedOrder, NumbersInAnyJustification) {
    StoreRig rig;
    rig.fixture.folder(1, "ONE", {{"A", 4}})
        .sorted_text({"12  ", "  12", " 3.5", "x   ", "-4  ", " 12 ", "1 2 ", "2.5 ", "1e2 ", "9999"});
    rig.fixture.write();
    EXPECT_EQ(*load_sorted_order(rig.records, 1, 11), (Entries{0, 12, 12, 4, 0, -4, 12, 1, 2, 100, 9999, 0}));
}

TEST(SortedOrder, PartialLastRecordReadsItsBytes) {
    StoreRig rig;
    rig.fixture.file("SWAPING 1", "2   3");
    rig.fixture.write();
    EXPECT_EQ(*load_sorted_order(rig.records, 1, 4), (Entries{0, 2, 3, 0, 0}));
}

}  // namespace
}  // namespace orvex::folderstore
