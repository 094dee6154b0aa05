/*
 * Checks the reading of a folder's alarm time from ALRM, where the folder number is also the
 * record number. Records have 19 bytes, with the time in bytes 11 to 18. The file stays open as
 * number 4 between reads.
 */
#include "folderstore/memo_alarm.h"

#include <gtest/gtest.h>

#include "tests/folderstore/store_rig.h"

namespace orvex::folderstore {
namespace {

using testing::StoreRig;

TEST(MemoAlarm, TimeFromBytes11To18OfTheFoldersRecord) {
    StoreRig rig;
    rig.fixture.folder(1, "ONE", {{"A", 4}}).alarm("09:00:00");
    rig.fixture.folder(3, "THREE", {{"A", 4}}).alarm("14:30:00");
    rig.fixture.write();
    ASSERT_EQ(rig.fixture.read("ALRM").size(), 3u * 19);
    EXPECT_EQ(*read_alarm_time(rig.records, 3), "14:30:00");
    EXPECT_TRUE(rig.records.is_open(4));
    EXPECT_EQ(*read_alarm_time(rig.records, 1), "09:00:00");
    EXPECT_EQ(*read_alarm_time(rig.records, 2), "        ");
}

TEST(MemoAlarm, MissingFileOrRecordReadsAsZeroBytes) {
    StoreRig rig;
    rig.fixture.write();
    EXPECT_EQ(*read_alarm_time(rig.records, 2), std::string(8, '\0'));
    // Frees file 4 before ALRM is replaced, so the next read opens the new bytes.
    rig.records.close_all();
    rig.fixture.file("ALRM", std::string(10, ' ') + "14:30");  // cut inside the time
    rig.fixture.write();
    // Five characters of the time are there; the three behind the end read as zero bytes.
    EXPECT_EQ(*read_alarm_time(rig.records, 1), std::string("14:30\0\0\0", 8));
}

}  // namespace
}  // namespace orvex::folderstore
