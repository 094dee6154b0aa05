// Damaged data directories: each gives its typed load error with a one-line message.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "folderstore/folder_layout.h"
#include "tests/folderstore/store_rig.h"

namespace orvex::folderstore {
namespace {

using testing::FolderFixture;
using testing::StoreRig;

// Two sound folders; each case damages what it names.
void sound_directory(FolderFixture& f) {
    f.folder(1, "ONE", {{"Name", 20}, {"City", 20}}).record({"a", "b"});
    // MAIL is folder 2 and the current one, which is why the cases damage folder 2. Its widths 20
    // and 8 plus 10 give a record length of 38, so 37 is the largest length that is still too
    // small.
    f.folder(2, "MAIL", {{"Name", 20}, {"Paid$", 8}}).record({"Smith", 12.5}).current();
}

struct Case {
    const char* what;
    // Runs before the test writes the fixture, so it normally changes only the description of the
    // directory. A case that needs the finished bytes has to call write itself first.
    std::function<void(FolderFixture&)> damage;
    LoadProblem problem;
    DosError dos = DosError::DeviceIoError;  // checked for FileError only
};

// Loading needs a chain of files: NC gives the folder number, CT2 that folder's layout record, C2
// the data file's name, and the data file its header record. With no files at all the error is the
// one for the first link. A raw layout text is 88 characters, twenty widths of 4 and then the
// record length and the number of fields, 4 each; 80 blanks before 1e9 therefore put it in the
// record length.
const Case cases[] = {
    {"no files at all",
     [](FolderFixture& f) { f.without("NC").without("C2").without("CT2").without("MAIL.F").without("ONE.F"); },
     LoadProblem::NoCurrentFolder},
    {"NC missing", [](FolderFixture& f) { f.without("NC"); }, LoadProblem::NoCurrentFolder},
    {"NC names folder 0", [](FolderFixture& f) { f.nc("0   "); }, LoadProblem::NoCurrentFolder},
    {"NC negative", [](FolderFixture& f) { f.nc("-2  "); }, LoadProblem::NoCurrentFolder},
    {"NC not a number", [](FolderFixture& f) { f.nc("\xFF\xFEzz"); }, LoadProblem::NoCurrentFolder},
    {"NC beyond CT2", [](FolderFixture& f) { f.nc("3   "); }, LoadProblem::NoCurrentFolder},
    {"NC huge", [](FolderFixture& f) { f.nc("9e99"); }, LoadProblem::NoCurrentFolder},
    {"CT2 record cut short",
     [](FolderFixture& f) {
         // CT2 has to be written out before it can be read back and cut.
         f.write();
         // Layout records are 88 bytes, so these 148 keep folder 1 whole and leave 60 bytes of
         // folder 2, the current one.
         f.file("CT2", f.read("CT2").substr(0, 88 + 60));
     },
     LoadProblem::NoCurrentFolder},
    {"CT2 empty", [](FolderFixture& f) { f.file("CT2", ""); }, LoadProblem::NoCurrentFolder},
    {"record length 0", [](FolderFixture& f) { f.folder(2).record_length(0); }, LoadProblem::BadRecordLength},
    {"record length negative", [](FolderFixture& f) { f.folder(2).record_length(-60); }, LoadProblem::BadRecordLength},
    {"record length beyond 16 bits",
     [](FolderFixture& f) { f.folder(2).layout_text(std::string(80, ' ') + "1e9 2   "); },
     LoadProblem::BadRecordLength},
    {"record length blank",
     [](FolderFixture& f) { f.folder(2).layout_text(std::string(88, ' ')); },
     LoadProblem::BadRecordLength},
    {"record length below widths plus 10",
     [](FolderFixture& f) { f.folder(2).record_length(37); },
     LoadProblem::RecordLengthTooSmall},
    {"unused fields too wide",
     [](FolderFixture& f) {
         // MAIL uses two fields, yet the width of field 20 still counts: 20 + 8 + 500 + 10 is 538.
         f.folder(2).width(20, 500);
         // 100 would be ample for the used fields, which need 38, so only the unused width can
         // cause the error.
         f.folder(2).record_length(100);
     },
     LoadProblem::RecordLengthTooSmall},
    {"21 fields", [](FolderFixture& f) { f.folder(2).number_of_fields(21); }, LoadProblem::TooManyFields},
    {"negative number of fields",
     [](FolderFixture& f) { f.folder(2).number_of_fields(-1); },
     LoadProblem::TooManyFields},
    {"negative width", [](FolderFixture& f) { f.folder(2).width(5, -3); }, LoadProblem::BadWidth},
    {"width beyond 16 bits",
     [](FolderFixture& f) { f.folder(2).layout_text("1e9 " + std::string(76, ' ') + "60  1   "); },
     LoadProblem::BadWidth},
    {"C2 missing", [](FolderFixture& f) { f.without("C2"); }, LoadProblem::NoDataFileName},
    {"C2 blank", [](FolderFixture& f) { f.c2("C:        .F"); }, LoadProblem::NoDataFileName},
    {"data file missing", [](FolderFixture& f) { f.folder(2).no_data_file(); }, LoadProblem::NoHeaderRecord},
    {"data file shorter than its header",
     [](FolderFixture& f) { f.file("MAIL.F", "Smith"); },
     LoadProblem::NoHeaderRecord},
    {"C2 name with a control character",
     [](FolderFixture& f) { f.c2("C:MA\x01L    .F"); },
     LoadProblem::FileError,
     DosError::BadFileName},
    {"C2 on an unmounted drive",
     [](FolderFixture& f) { f.c2("Q:MAIL    .F"); },
     LoadProblem::FileError,
     DosError::PathNotFound},
};

TEST(DamagedFolder, EachGivesItsTypedErrorAndOneLine) {
    for (const auto& c : cases) {
        StoreRig rig;
        sound_directory(rig.fixture);
        c.damage(rig.fixture);
        rig.fixture.write();
        auto layout = load_current_folder(rig.records);
        // Stops the whole test, later cases included, because the checks below read an error that
        // a successful load does not have.
        ASSERT_FALSE(layout) << c.what;
        EXPECT_EQ(layout.error().problem, c.problem) << c.what << ": " << layout.error().message;
        if (c.problem == LoadProblem::FileError) { EXPECT_EQ(layout.error().dos, c.dos) << c.what; }
        const auto& m = layout.error().message;
        EXPECT_FALSE(m.empty()) << c.what;
        EXPECT_LE(m.size(), 79u) << c.what << ": " << m;
        EXPECT_EQ(m.find('\n'), std::string::npos) << c.what;
    }
}

TEST(DamagedFolder, MessagesNameTheProblem) {
    // The table above expects NoHeaderRecord both for a missing data file and for one that is too
    // short; only the message tells them apart. The texts are compared in full, so a change of
    // wording or of a number in them has to be made here too.
    const std::pair<std::function<void(FolderFixture&)>, std::string_view> messages[] = {
        {[](FolderFixture& f) { f.folder(2).record_length(37); },
         "Folder 2: record length 37 in CT2 is below its widths plus 10 (38)"},
        {[](FolderFixture& f) { f.folder(2).no_data_file(); }, "Data file C:MAIL.F is missing"},
        {[](FolderFixture& f) { f.file("MAIL.F", ""); },
         "Data file C:MAIL.F holds no header record (0 bytes, record length 38)"},
    };
    for (const auto& [damage, message] : messages) {
        StoreRig rig;
        sound_directory(rig.fixture);
        damage(rig.fixture);
        rig.fixture.write();
        EXPECT_EQ(load_current_folder(rig.records).error().message, message);
    }
}

TEST(DamagedFolder, DirectoryInPlaceOfTheDataFile) {
    StoreRig rig;
    sound_directory(rig.fixture);
    // Keeps the fixture from writing a regular MAIL.F, which would stop the directory from being
    // created under that name.
    rig.fixture.folder(2).no_data_file();
    rig.fixture.write();
    std::filesystem::create_directory(rig.dir.data() / "MAIL.F");
    auto layout = load_current_folder(rig.records);
    ASSERT_FALSE(layout);
    // A directory under the data file's name is a file error, unlike a missing file, which counts
    // as having no header record.
    EXPECT_EQ(layout.error().problem, LoadProblem::FileError) << layout.error().message;
}

}  // namespace
}  // namespace orvex::folderstore
