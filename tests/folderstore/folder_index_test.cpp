/*
 * Checks FOLDER1.IDX as a row of 8-byte records, one padded folder name in each. The tests that
 * use the disk describe the file through rig.fixture, call write(), and open the index before they
 * read or change records. Record numbers start at 1 while the vector from read_folder_index starts
 * at 0, so record 3 is names[2].
 */
#include "folderstore/folder_index.h"

#include <gtest/gtest.h>

#include "tests/folderstore/store_rig.h"

namespace orvex::folderstore {
namespace {

using testing::StoreRig;

// The first record equal to the padded name in all 8 characters, as a rename or a delete looks
// it up.
Result<std::optional<std::int64_t>> first_record_named(RecordFiles& records, std::string_view name) {
    // A read error leaves here through TRY, so an empty optional in the result means just that no
    // record matched.
    auto names = TRY(read_folder_index(records));
    for (std::size_t k = 0; k < names.size(); ++k)
        if (names[k] == pad_folder_name(name)) return std::optional<std::int64_t>(static_cast<std::int64_t>(k) + 1);
    return std::optional<std::int64_t>();
}

TEST(FolderNames, PaddedAndDataFileName) {
    EXPECT_EQ(pad_folder_name("MAIL"), "MAIL    ");
    EXPECT_EQ(pad_folder_name(""), "        ");
    // A longer name is cut to 8 characters, so ABCDEFGHIJ and ABCDEFGH stand for the same folder.
    EXPECT_EQ(pad_folder_name("ABCDEFGHIJ"), "ABCDEFGH");
    // The fill blanks stay inside the name: 2 characters of drive, 8 of name and 2 of ending make
    // 12.
    EXPECT_EQ(folder_data_file_name("C:", "SALES"), "C:SALES   .F");
    EXPECT_EQ(folder_data_file_name("D:", "ABCDEFGH"), "D:ABCDEFGH.F");
}

TEST(FolderIndex, WholeRecordsOnlyAndFreeSlotsKept) {
    StoreRig rig;
    rig.fixture.file("FOLDER1.IDX", "MAIL    abc     ABCD");  // 20 bytes: 2 records
    rig.fixture.write();
    ASSERT_TRUE(open_folder_index(rig.records));
    EXPECT_EQ(*read_folder_index(rig.records), (std::vector<std::string>{"MAIL    ", "abc     "}));
    EXPECT_EQ(folder_index_record_count(20), 2);
    EXPECT_EQ(*first_record_named(rig.records, "ABC"), std::nullopt);  // stored in small letters
    EXPECT_EQ(*first_record_named(rig.records, "MAIL"), 1);
}

TEST(FolderIndex, FirstMatchChangedInPlaceOthersKeepTheirPlace) {
    StoreRig rig;
    rig.fixture.index({"ABC", "", "XYZ", "ABC"});
    rig.fixture.write();
    ASSERT_TRUE(open_folder_index(rig.records));
    auto k = first_record_named(rig.records, "ABC");
    ASSERT_TRUE(k && *k);
    EXPECT_EQ(**k, 1);
    ASSERT_TRUE(write_folder_index_record(rig.records, **k, std::string(free_slot)));
    ASSERT_TRUE(write_folder_index_record(rig.records, 3, "NEW"));
    // Bytes 1-16 are the two free slots, 17-24 the new name with its padding, and 25-32 the second
    // ABC, which freeing record 1 must not touch.
    EXPECT_EQ(rig.fixture.read("FOLDER1.IDX"), "                NEW     ABC     ");
    auto names = read_folder_index(rig.records);
    EXPECT_TRUE(is_free_slot((*names)[0]));
    EXPECT_TRUE(is_free_slot((*names)[1]));
    // Never a new record: the index only changes in place.
    EXPECT_EQ(write_folder_index_record(rig.records, 5, "MORE").error(), DosError::BadRecordNumber);
    // Record 0 is refused like record 5, and the size below is still 4 * 8 = 32.
    EXPECT_EQ(write_folder_index_record(rig.records, 0, "MORE").error(), DosError::BadRecordNumber);
    EXPECT_EQ(rig.fixture.read("FOLDER1.IDX").size(), 32u);
}

TEST(FolderIndex, MissingIndexIsCreatedEmpty) {
    StoreRig rig;
    rig.fixture.write();
    ASSERT_TRUE(open_folder_index(rig.records));
    EXPECT_TRUE(read_folder_index(rig.records)->empty());
    EXPECT_EQ(*first_record_named(rig.records, "MAIL"), std::nullopt);
}

}  // namespace
}  // namespace orvex::folderstore
