// A folder's number found from its name: never from bytes that a data record can hold.

#include <gtest/gtest.h>

#include <cstdio>

#include "folderstore/folder_layout.h"
#include "folderstore/memo_alarm.h"
#include "tests/orvexdb/orvexdb_runner.h"

namespace orvex::testing {
namespace {

using namespace folderstore;

std::string month_date(int month) {
    char text[11];
    std::snprintf(text, sizeof text, "%02d-%02d-2026", month, month);
    return text;
}

// Four folders of record lengths 160, 80, 40 and 20 (one text field and Date Created). Wherever
// a data record's Date Created lies where another folder's layout puts field 21 of the header,
// the record is dated with that folder's number as its month (03-03-2026 reads as 3), so a
// number guessed from those bytes names the wrong folder.
struct FourFolders {
    static constexpr int count = 4;
    static constexpr int record_lengths[count] = {160, 80, 40, 20};
    static constexpr const char* names[count] = {"ONE", "TWO", "THREE", "FOUR"};
    static constexpr int records = 8;
    OrvexdbRig rig;

    static std::string date_at(int folder, int record) {
        const int at = (record + 1) * record_lengths[folder - 1] - 10;
        for (int m = 1; m <= count; ++m)
            if (record_lengths[m - 1] - 10 == at) return month_date(m);
        return month_date(12);
    }

    FourFolders() {
        for (int n = 1; n <= count; ++n) {
            std::string csv = "Name,Date Created\n";
            for (int k = 1; k <= records; ++k)
                csv += std::string(static_cast<std::size_t>(record_lengths[n - 1] - 10), 'a' + n) + "," +
                       date_at(n, k) + "\n";
            auto r = rig.run({"import",
                              names[n - 1],
                              rig.csv(std::string(names[n - 1]) + ".csv", csv),
                              "--keep-current",
                              "--today",
                              "01-01-2026"});
            EXPECT_EQ(r.exit_code, 0) << r.err;
        }
        EXPECT_EQ(rig.run({"use", "one"}).exit_code, 0);
    }
};

TEST(OrvexdbFolderNumbers, DatesInDataRecordsNeverNameAFolder) {
    FourFolders f;
    EXPECT_EQ(f.rig.run({"list"}).out,
              "     No  Name      Records  Deleted\n"
              " *    1  ONE             8        0\n"
              "      2  TWO             8        0\n"
              "      3  THREE           8        0\n"
              "      4  FOUR            8        0\n");
    for (int n = 1; n <= FourFolders::count; ++n) {
        SCOPED_TRACE(FourFolders::names[n - 1]);
        auto use = f.rig.run({"use", FourFolders::names[n - 1]});
        ASSERT_EQ(use.exit_code, 0) << use.err;
        auto p = f.rig.programs();
        auto layout = load_current_folder(p->records);
        ASSERT_TRUE(layout) << layout.error().message;
        EXPECT_EQ(layout->folder_number, n);
        EXPECT_EQ(layout->record_length, FourFolders::record_lengths[n - 1]);

        auto exported = f.rig.run({"export", FourFolders::names[n - 1]});
        ASSERT_EQ(exported.exit_code, 0) << exported.err;
        std::string expected = "Name,Date Created\n";
        for (int k = 1; k <= FourFolders::records; ++k)
            expected += std::string(static_cast<std::size_t>(FourFolders::record_lengths[n - 1] - 10), 'a' + n) + "," +
                        FourFolders::date_at(n, k) + "\n";
        EXPECT_EQ(exported.out, expected);

        // The alarm lands in the folder's own ALRM record, the sorted order in its own file.
        ASSERT_EQ(f.rig.run({"alarm", FourFolders::names[n - 1], "10:00:0" + std::to_string(n)}).exit_code, 0);
        auto alarm = read_alarm_time(p->records, n);
        ASSERT_TRUE(alarm);
        EXPECT_EQ(*alarm, "10:00:0" + std::to_string(n));
        ASSERT_EQ(f.rig.run({"sort", FourFolders::names[n - 1], "1"}).exit_code, 0);
        EXPECT_TRUE(std::filesystem::exists(f.rig.dir.data() / ("SWAPING " + std::to_string(n))));
    }
}

// A directory the earlier orvexdb made has no FOLDERS.MAP: the number in the header record is
// taken where one layout alone can hold it, and the folder tool's rename does not lose it.
TEST(OrvexdbFolderNumbers, DirectoryMadeBeforeTheMapStillResolves) {
    FourFolders f;
    const auto data = f.rig.dir.data();
    std::filesystem::remove(data / "FOLDERS.MAP");
    // A rename as the folder tool makes it: the data file and the index record only.
    std::filesystem::rename(data / "THREE.F", data / "TRES.F");
    auto index = read_host_file(data / "FOLDER1.IDX");
    index.replace(16, 8, "TRES    ");
    write_host_file(data / "FOLDER1.IDX", index);
    EXPECT_EQ(f.rig.run({"list"}).out,
              "     No  Name      Records  Deleted\n"
              " *    1  ONE             8        0\n"
              "      2  TWO             8        0\n"
              "      3  TRES            8        0\n"
              "      4  FOUR            8        0\n");
}

// Header bytes that two layouts can read as their own mark: the number is asked for, never
// guessed, and once named it holds.
TEST(OrvexdbFolderNumbers, AFolderTwoLayoutsCouldOwnIsNamedByTheUser) {
    OrvexdbRig rig;
    // ONE: record length 30, so its field 21 lies at byte 20. TWO: record length 20, and its first
    // data record holds "1" blank-filled at byte 20, as if it were ONE's mark.
    ASSERT_EQ(
        rig.run({"import", "one", rig.csv("a.csv", "Name\n" + std::string(20, 'a') + "\n"), "--today", "01-01-2026"})
            .exit_code,
        0);
    ASSERT_EQ(rig.run({"import",
                       "two",
                       rig.csv("b.csv", "Name\n1\n" + std::string(10, 'b') + "\n"),
                       "--keep-current",
                       "--today",
                       "01-01-2026"})
                  .exit_code,
              0);
    EXPECT_EQ(rig.run({"export", "two"}).exit_code, 0);  // the map knows it
    std::filesystem::remove(rig.dir.data() / "FOLDERS.MAP");
    auto r = rig.run({"export", "two"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "orvexdb: folder TWO could be folder 1 or 2 by its header record: name its layout with `orvexdb "
              "number TWO N` (N its record in CT2)\n");

    EXPECT_EQ(rig.run({"number", "two", "3"}).err, "orvexdb: CT2 holds layouts 1 to 2, not 3\n");
    EXPECT_EQ(rig.run({"number", "two", "1"}).exit_code, 0);  // layout 1 does fit the file's length
    EXPECT_EQ(rig.run({"number", "two", "2"}).out, "folder TWO is folder 2\n");
    EXPECT_EQ(rig.run({"export", "two"}).out, "Name,Date Created\n1,01-01-2026\nbbbbbbbbbb,01-01-2026\n");
    // ONE is the current folder: NC tells its number.
    EXPECT_EQ(rig.run({"list"}).out,
              "     No  Name      Records  Deleted\n"
              " *    1  ONE             1        0\n"
              "      2  TWO             2        0\n");
}

// A folder the suite made, neither current nor marked: one clear line, nothing guessed.
TEST(OrvexdbFolderNumbers, AnUnmarkedFolderIsNotGuessed) {
    OrvexdbRig rig;
    rig.fixture.folder(1, "MAIL", {{"Name", 10}}).record({"x"}).current();
    rig.fixture.folder(2, "OTHER", {{"Name", 10}}).record({"y"});
    rig.fixture.index({"MAIL", "OTHER"});
    rig.fixture.write();
    auto r = rig.run({"export", "other"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err,
              "orvexdb: cannot tell which layout in CT2 belongs to folder OTHER (it was not made by orvexdb and is "
              "not the current folder): name its layout with `orvexdb number OTHER N` (N its record in CT2)\n");
    ASSERT_EQ(rig.run({"number", "other", "2"}).exit_code, 0);
    auto again = rig.run({"export", "other"});
    EXPECT_EQ(again.out, "Name,Date Created\ny,01-15-2026\n") << again.err;
}

}  // namespace
}  // namespace orvex::testing
