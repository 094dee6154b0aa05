/*
 * Checks how the sorted order of a folder is read from its SWAPING file, a run of 4-byte entries
 * that hold record numbers as text. load_sorted_order takes the folder number and the record count
 * n of the data file. Slot 0 of its result is a 0 that stands for no entry, and slots 1 up to n -
 * 1 follow the file. The folder need not be loaded first.
 */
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
    EXPECT_EQ(*entries, (Entries{0, 4, 2, 6, 3, 5}));
    // The file number used for the read is free again afterwards.
    EXPECT_FALSE(rig.records.is_open(3));
}

TEST(SortedOrder, ShortOrMissingFileGivesZeros) {
    StoreRig rig;
    rig.fixture.folder(7, "SEVEN", {{"A", 4}}).sorted({4, 2, 6});
    rig.fixture.folder(8, "EIGHT", {{"A", 4}});
    rig.fixture.write();
    // The result ends where the file ends: three entries, though 6 records would allow five. With
    // no file, only slot 0 is left.
    EXPECT_EQ(*load_sorted_order(rig.records, 7, 6), (Entries{0, 4, 2, 6}));
    EXPECT_EQ(*load_sorted_order(rig.records, 8, 3), (Entries{0}));
    EXPECT_EQ(*load_sorted_order(rig.records, 8, 0), (Entries{0}));
}

TEST(SortedOrder, NumbersInAnyJustification) {
    StoreRig rig;
    rig.fixture.folder(1, "ONE", {{"A", 4}})
        .sorted_text(
            {"12  ", "  12", " 3.5", "x   ", "-4  ", " 12 ", "1 2 ", "2.5 ", "1e2 ", "9999", "0042", "1:34", "12/4"});
    rig.fixture.write();
    // Halves go to the even number, so 3.5 gives 4 and 2.5 gives 2. Reading stops at the first
    // character that cannot belong to the number: "1:34" gives 1, "x" gives 0. A negative entry
    // stays negative, so callers cannot take entries as valid record numbers.
    EXPECT_EQ(*load_sorted_order(rig.records, 1, 10000),
              (Entries{0, 12, 12, 4, 0, -4, 12, 1, 2, 100, 9999, 42, 1, 12}));
}

// 9,998 entries span more than one of the blocks the records are read in.
TEST(SortedOrder, AFullOrderReadsEveryEntryAcrossBlocks) {
    StoreRig rig;
    std::vector<int> order;
    // Counts down from 9999 to 2, naming each record behind the header once.
    for (int k = 0; k < 9998; ++k) order.push_back(9999 - k);
    rig.fixture.folder(1, "ONE", {{"A", 4}}).sorted(order);
    rig.fixture.write();
    Entries expected{0};
    expected.insert(expected.end(), order.begin(), order.end());
    EXPECT_EQ(*load_sorted_order(rig.records, 1, 9999), expected);
}

TEST(SortedOrder, PartialLastRecordReadsItsBytes) {
    StoreRig rig;
    rig.fixture.file("SWAPING 1", "2   3");
    rig.fixture.write();
    // Five bytes are one whole entry and one byte of the next, which still counts as 3. The folder
    // index, by contrast, drops a partial record.
    EXPECT_EQ(*load_sorted_order(rig.records, 1, 4), (Entries{0, 2, 3}));
}

TEST(SortedOrder, EntryPastTheLastRecordIsZero) {
    StoreRig rig;
    rig.fixture.folder(7, "SEVEN", {{"A", 4}}).sorted({4, 7, 6, 9999, 1});
    rig.fixture.write();
    // Six records in the data file: 7 and 9999 name none of them; the header record stays.
    EXPECT_EQ(*load_sorted_order(rig.records, 7, 6), (Entries{0, 4, 0, 6, 0, 1}));
}

TEST(SortedOrder, SizedFromTheFileAndFourDigitsAtMost) {
    StoreRig rig;
    rig.fixture.folder(1, "ONE", {{"A", 4}}).sorted({3, 2});
    std::string full;
    for (int k = 0; k < 12000; ++k) full += "2   ";
    rig.fixture.file("SWAPING 2", full);
    rig.fixture.write();
    // A data file of a hundred billion records costs the room of the two entries there are.
    auto small = load_sorted_order(rig.records, 1, 100'000'000'000);
    ASSERT_TRUE(small);
    EXPECT_EQ(*small, (Entries{0, 3, 2}));
    // Of the 12,000 entries in the file 9,999 are taken, and slot 0 makes 10,000.
    EXPECT_EQ(load_sorted_order(rig.records, 2, 100'000'000'000)->size(), 10000u);
    // Here the record count is the lower limit: 49 entries and slot 0.
    EXPECT_EQ(load_sorted_order(rig.records, 2, 50)->size(), 50u);
}

}  // namespace
}  // namespace orvex::folderstore
