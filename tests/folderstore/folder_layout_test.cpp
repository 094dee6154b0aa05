/*
 * Loads the current folder from NC, C2 and CT2 and checks the layout, the files left open and the
 * data records read through it. The tests with a rig describe folders through rig.fixture, call
 * write(), and then call load_current_folder, which must come before any read of the data file
 * because it opens that file and sets its fields. Record 1 of a data file is the header, so the
 * first record a test adds is record 2 and record_count is one more than the records added. The
 * last test runs the load on a second thread against a held directory lock.
 */
#include "folderstore/folder_layout.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <optional>
#include <thread>

#include "platform/files/directory_lock.h"
#include "platform/numbers/dos_numbers.h"
#include "tests/folderstore/store_rig.h"

namespace orvex::folderstore {
namespace {

using testing::StoreRig;
using testing::Value;

// Every byte of the control files written by hand, so the loader is held to the format itself.
std::string ct2_record(std::initializer_list<const char*> widths, const char* length, const char* fields) {
    std::string r;
    // Each width fills a cell of 4 bytes, blanks on the right. A text of more than 4 characters
    // must not be passed: the subtraction is unsigned and would wrap round.
    for (auto w : widths) r += std::string(w) + std::string(4 - std::string(w).size(), ' ');
    // Room for 20 widths of 4 bytes; the cells not given stay blank and load as width 0.
    r.resize(80, ' ');
    // Appended as they come, so the caller pads both to 4 characters: the record length lies in
    // bytes 81-84 and the number of fields in 85-88.
    r += length;
    r += fields;
    return r;
}

TEST(LoadCurrentFolder, NumberInNcReadsWhateverItsJustification) {
    for (const char* nc : {"3   ", "   3", " 3  ", "3.4 "}) {
        // A new rig for each text, so that no file of the case before can decide the result.
        // Folders 1 and 2 exist as well, so a misread number could name a real folder.
        StoreRig rig;
        rig.fixture.folder(1, "ONE", {{"A", 4}});
        rig.fixture.folder(2, "TWO", {{"A", 4}});
        rig.fixture.folder(3, "MAIL", {{"Name", 20}}).current();
        rig.fixture.nc(nc).write();
        auto layout = load_current_folder(rig.records);
        ASSERT_TRUE(layout) << "NC \"" << nc << "\": " << layout.error().message;
        EXPECT_EQ(layout->folder_number, 3) << nc;
        // Field names start at index 1 and keep the full width of their field, here 4 letters and
        // 16 blanks.
        EXPECT_EQ(layout->field_names[1], "Name                ") << nc;
    }
}

TEST(LoadCurrentFolder, C2NamesTheDataFileWithFillBlanks) {
    StoreRig rig;
    rig.fixture.folder(1, "MAIL", {{"Name", 20}}).record({"Smith"});
    rig.fixture.nc("1   ").c2("C:MAIL    .F").write();
    auto layout = load_current_folder(rig.records);
    ASSERT_TRUE(layout) << layout.error().message;
    // The name is kept as C2 spells it; the blanks are dropped only in folder_name() and
    // short_data_file_name().
    EXPECT_EQ(layout->data_file_name, "C:MAIL    .F");
    EXPECT_EQ(layout->folder_name(), "MAIL");
    EXPECT_EQ(layout->drive_prefix(), "C:");
    EXPECT_EQ(layout->short_data_file_name(), "C:MAIL.F");
    EXPECT_EQ(layout->record_count, 2);
    // Files 1 and 2 stay open for the program; file 3 is free again.
    EXPECT_TRUE(rig.records.is_open(file_number::data));
    EXPECT_TRUE(rig.records.is_open(file_number::layouts));
    EXPECT_FALSE(rig.records.is_open(file_number::control));
}

TEST(LoadCurrentFolder, FieldsLieEndToEndWithTheDateBehindField20) {
    StoreRig rig;
    // The four fields take 20 + 20 + 2 + 8 = 50 bytes and the date 10 more, which gives the record
    // length of 60.
    std::string record = std::string(20, 'a') + std::string(20, 'b') + "cc" + "dddddddd" + "01-02-2025";
    ASSERT_EQ(record.size(), 60u);
    rig.fixture.folder(1, "MAIL", {{"Name", 20}, {"City", 20}, {"St", 2}, {"Paid$", 8}})
        .layout_text(ct2_record({"20", "20", "2", "8"}, "60  ", "4   "))
        .trailing_bytes(record)
        .current();
    rig.fixture.write();
    auto layout = load_current_folder(rig.records);
    ASSERT_TRUE(layout) << layout.error().message;
    EXPECT_EQ(layout->record_length, 60);
    EXPECT_EQ(layout->number_of_fields, 4);
    // Slots 5 to 20 belong to fields the folder does not have and are 0; slot 21 is the date,
    // which number_of_fields does not count.
    EXPECT_EQ((std::array{layout->widths[1],
                          layout->widths[2],
                          layout->widths[3],
                          layout->widths[4],
                          layout->widths[5],
                          layout->widths[20],
                          layout->widths[21]}),
              (std::array{20, 20, 2, 8, 0, 0, 10}));
    EXPECT_EQ(layout->field_names[3], "St");
    EXPECT_EQ(layout->field_names[4], "Paid$   ");

    // field() cuts up the record read last, so this read has to come first. Record 2 is the raw
    // text from above, right behind the header.
    ASSERT_TRUE(rig.records.read(file_number::data, 2));
    EXPECT_EQ(*rig.records.field(file_number::data, 1), std::string(20, 'a'));  // bytes 1-20
    EXPECT_EQ(*rig.records.field(file_number::data, 2), std::string(20, 'b'));  // 21-40
    EXPECT_EQ(*rig.records.field(file_number::data, 3), "cc");                  // 41-42
    EXPECT_EQ(*rig.records.field(file_number::data, 4), "dddddddd");            // 43-50
    // A field of width 0 gives empty text and takes no bytes, which is why field 21 begins at byte
    // 51.
    EXPECT_EQ(*rig.records.field(file_number::data, 5), "");
    EXPECT_EQ(*rig.records.field(file_number::data, 21), "01-02-2025");  // 51-60
}

TEST(LoadCurrentFolder, RecordCountIsFileLengthOverRecordLength) {
    StoreRig rig;
    auto& folder = rig.fixture.folder(1, "MAIL", {{"Name", 20}, {"City", 20}, {"St", 2}, {"Paid$", 8}});
    for (int i = 0; i < 9; ++i) folder.record({"x", "y", "z", 1.0});
    folder.trailing_bytes("partial").current();  // a partial record at the end does not count
    rig.fixture.write();
    // The header and nine records make 10 * 60 = 600 bytes, and "partial" adds 7. 607 / 60 gives
    // 10, the remainder dropped.
    ASSERT_EQ(rig.fixture.read("MAIL.F").size(), 607u);
    auto layout = load_current_folder(rig.records);
    ASSERT_TRUE(layout) << layout.error().message;
    EXPECT_EQ(layout->record_length, 60);
    EXPECT_EQ(layout->record_count, 10);
}

TEST(FieldKind, LastNonBlankCharacterOfTheName) {
    struct Case {
        const char* name;
        FieldKind kind;
    };
    const Case cases[] = {
        {"Paid$   ", FieldKind::Money},
        {"Qty#", FieldKind::Number},
        {"Zip     ", FieldKind::Text},
        {"Total $ ", FieldKind::Money},  // blank inside the name, $ last
        {"$Amount", FieldKind::Text},    // $ not last
        {"        ", FieldKind::Text},
        {"", FieldKind::Text},
    };
    for (const auto& c : cases) EXPECT_EQ(field_kind(c.name), c.kind) << '"' << c.name << '"';
}

TEST(DeletedRecord, FieldTwentyOneBeginsWithTwoStars) {
    EXPECT_TRUE(is_deleted_record("**        "));
    EXPECT_TRUE(is_deleted_record("**-05-2024"));
    // One star is not enough; both of the first two characters must be stars, and what follows
    // them does not matter.
    EXPECT_FALSE(is_deleted_record("*1-05-2024"));
    EXPECT_FALSE(is_deleted_record("01-05-2024"));
    EXPECT_FALSE(is_deleted_record(std::string(10, '\0')));
}

TEST(DeletedRecord, StillCountedInRecordCount) {
    StoreRig rig;
    rig.fixture.folder(1, "MAIL", {{"Name", 20}}).record({"a"}).deleted_record({"b"}).current();
    rig.fixture.write();
    auto layout = load_current_folder(rig.records);
    ASSERT_TRUE(layout);
    // Header, "a" and the deleted "b" make 3. A loop up to record_count therefore meets deleted
    // records and has to test field 21 itself.
    EXPECT_EQ(layout->record_count, 3);
    ASSERT_TRUE(rig.records.read(file_number::data, 3));
    EXPECT_TRUE(is_deleted_record(*rig.records.field(file_number::data, date_field)));
}

TEST(Doubles, NarrowMoneyFieldLoadsButFailsWhenDecoded) {
    StoreRig rig;
    // A stored double takes 8 bytes and this field has room for 4.
    rig.fixture.folder(1, "MAIL", {{"Name", 10}, {"Paid$", 4}}).record({"a", 2.5}).current();
    rig.fixture.write();
    auto layout = load_current_folder(rig.records);
    ASSERT_TRUE(layout) << layout.error().message;
    ASSERT_TRUE(rig.records.read(file_number::data, 2));
    // The loader accepts the narrow field, so whoever decodes a money field must be ready for an
    // error.
    EXPECT_EQ(decode_double(*rig.records.field(file_number::data, 2)).error(), DosError::IllegalFunctionCall);
}

// A command that moves NC and C2 into place under the directory's lock is never seen half
// done: the load waits for the lock, then sees both.
TEST(LoadSequence, WaitsForAChangeOfSeveralFilesUnderWay) {
    StoreRig rig;
    rig.fixture.folder(1, "ONE", {{"Name", 10}}).record({"a"}).current();
    // This folder differs from the first in name and field count, so a load that mixed NC of one
    // with C2 of the other would show.
    rig.fixture.folder(2, "TWO", {{"Name", 20}, {"City", 20}}).record({"b", "c"});
    rig.fixture.write();
    // Taken before NC changes and held until C2 has changed too; otherwise the loader could read
    // between the two writes.
    auto change = DirectoryLock::take(rig.dir.data(), DirectoryLock::Mode::Exclusive);
    ASSERT_TRUE(change.held());
    testing::write_host_file(rig.dir.data() / "NC", "2   ");  // the first of the two moves
    // The loader sends one byte here when it is done, so the test can ask whether it has finished
    // without joining it.
    int done[2];
    ASSERT_EQ(::pipe(done), 0);
    // Set on the loader thread and read only after join(), so it needs no lock of its own.
    std::optional<Result<FolderLayout, LoadError>> layout;
    std::thread loader([&] {
        layout = load_current_folder(rig.records);
        (void)!::write(done[1], "x", 1);
    });
    // Not a timing the test needs: a load that did not wait has said so by now, one that
    // waits has not. (poll's time-out is relative, so a faked clock does not stretch it.)
    pollfd finished{done[0], POLLIN, 0};
    // A result of 0 means the 300 ms ran out with no byte in the pipe: the load is still waiting.
    EXPECT_EQ(::poll(&finished, 1, 300), 0);
    testing::write_host_file(rig.dir.data() / "C2", "C:TWO     .F");
    { auto released = std::move(change); }
    // Must come after the lock is released, since the loader cannot end before that, and before
    // the pipe is closed, since the loader still writes to it.
    loader.join();
    ::close(done[0]);
    ::close(done[1]);
    ASSERT_TRUE(layout && *layout) << layout->error().message;
    EXPECT_EQ((*layout)->folder_number, 2);
    EXPECT_EQ((*layout)->number_of_fields, 2);
    EXPECT_EQ((*layout)->folder_name(), "TWO");
}

}  // namespace
}  // namespace orvex::folderstore
