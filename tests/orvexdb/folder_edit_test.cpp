// orvexdb edit, add and set, run as a user runs them: a fake editor (sed, or a small shell
// script) changes the file, and the data directory is read back byte for byte and through the
// readers the programs use.

#include <gtest/gtest.h>

#include "folderstore/folder_layout.h"
#include "folderstore/sorted_order.h"
#include "tests/orvexdb/orvexdb_runner.h"

namespace orvex::testing {
namespace {

using namespace folderstore;
using Entries = std::vector<std::int64_t>;

// Name 5 wide, City 6, Paid$ 8, Date Created 10: records of 29 bytes. In the edit file the
// three comment lines come first, the header is line 4 and record No n is on line 4 + n.
const std::string people =
    "Name,City,Paid$,Date Created\n"
    "Smith,Boston,12.5,01-02-2024\n"
    "Jones,Salem,3,02-03-2024\n"
    "Brown,Denver,0,03-04-2024\n";

struct EditRig : OrvexdbRig {
    EditRig() {
        auto r = run({"import", "people", csv("p.csv", people)});
        EXPECT_EQ(r.exit_code, 0) << r.err;
    }
    // orvexdb edit PEOPLE with VISUAL set, the temporary file under the scratch directory.
    RunResult edit(const std::string& visual, std::vector<std::string> options = {},
                   const std::string& answers = "") const {
        std::vector<std::string> args{"edit", "people", "--today", "06-07-2026"};
        args.insert(args.end(), options.begin(), options.end());
        return run(args, {{"VISUAL", visual}, {"TMPDIR", dir.root().string()}}, answers);
    }
    std::string exported() const { return run({"export", "people", "--deleted"}).out; }
    // The edited files kept in the scratch directory's private directories.
    std::vector<std::filesystem::path> kept_files() const {
        std::vector<std::filesystem::path> files;
        for (const auto& d : std::filesystem::directory_iterator(dir.root()))
            if (d.path().filename().string().starts_with("orvexdb-edit-"))
                for (const auto& f : std::filesystem::directory_iterator(d.path())) files.push_back(f.path());
        return files;
    }
};

const std::string header = "Name,City,Paid$,Date Created,Deleted\n";

TEST(OrvexdbEdit, EditScripts) {
    struct Case {
        const char* what;
        std::string visual;
        std::vector<std::string> options;
        int exit_code;
        std::string out;      // standard output
        std::string err;      // a part of standard error
        std::string records;  // export --deleted afterwards ("" = the directory byte for byte as it was)
        bool kept_file = false;
    };
    const Case cases[] = {
        {"one field changed in place",
         "sed -i s/^2,Jones,Salem/2,Jones,Lynn/",
         {},
         0,
         "folder PEOPLE: 1 record changed\n",
         "",
         header + "Smith,Boston,12.5,01-02-2024,\nJones,Lynn,3,02-03-2024,\nBrown,Denver,0,03-04-2024,\n"},
        {"two rows added, one with its own date and one dated today",
         "sed -i -e '$a ,Green,Exeter,7,12-24-2025' -e '$a ,White,,,'",
         {},
         0,
         "folder PEOPLE: 2 records added (No 4-5)\n",
         "",
         header + "Smith,Boston,12.5,01-02-2024,\nJones,Salem,3,02-03-2024,\nBrown,Denver,0,03-04-2024,\n"
                  "Green,Exeter,7,12-24-2025,\nWhite,,0,06-07-2026,\n"},
        {"a row taken out is marked deleted, its date kept",
         "sed -i /^1,/d",
         {},
         0,
         "folder PEOPLE: 1 record marked deleted\n",
         "",
         header + "Smith,Boston,12.5,01-02-2024,yes\nJones,Salem,3,02-03-2024,\nBrown,Denver,0,03-04-2024,\n"},
        {"a value wider than its field is refused",
         "sed -i s/Boston/Providence/",
         {},
         1,
         "",
         ":8:3: \"Providence\" has 10 characters; field 2 City holds 6 (--widen widens the field)\n",
         "",
         true},
        {"--widen widens the field instead",
         "sed -i s/Boston/Providence/",
         {"--widen"},
         0,
         "folder PEOPLE: 1 record changed; field 2 City widened to 10 (record length 33)\n",
         "",
         header + "Smith,Providence,12.5,01-02-2024,\nJones,Salem,3,02-03-2024,\nBrown,Denver,0,03-04-2024,\n"},
        {"a date that does not exist",
         "sed -i s/03-04-2024/02-30-2024/",
         {},
         1,
         "",
         ":10:5: Date Created \"02-30-2024\" is not a date: February 2024 has 29 days\n",
         "",
         true},
        {"a bad money value", "sed -i s/,12.5,/,12.5.0,/", {}, 1, "", ":8:4: \"12.5.0\" is not a number", "", true},
        {"the editor ends with an error",
         "sh -c 'sed -i s/Smith/Smyth/ \"$1\"; exit 3' sh",
         {},
         1,
         "",
         "the editor sh ended with exit status 3; nothing changed, and the edited file is kept in ",
         "",
         true},
        {"the editor is killed",
         "sh -c 'sed -i s/Smith/Smyth/ \"$1\"; kill -9 $$' sh",
         {},
         1,
         "",
         "the editor sh was ended by signal 9; nothing changed",
         "",
         true},
        {"the editor changes nothing", "true", {}, 0, "no changes\n", "", ""},
        {"a value written another way is no change", "sed -i s/,12.5,/,12.50,/", {}, 0, "no changes\n", "", ""},
    };
    for (const auto& c : cases) {
        EditRig rig;
        auto before = rig.snapshot();
        auto r = rig.edit(c.visual, c.options, "n\n");
        EXPECT_EQ(r.exit_code, c.exit_code) << c.what << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.what;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.what << ": " << r.err;
        if (c.records.empty())
            EXPECT_EQ(rig.snapshot(), before) << c.what;
        else
            EXPECT_EQ(rig.exported(), c.records) << c.what;
        EXPECT_EQ(rig.kept_files().size(), c.kept_file ? 1u : 0u) << c.what;
    }
}

// In place: only the changed record's bytes differ, the others and CT2 stay as they were.
TEST(OrvexdbEdit, AChangeRewritesOnlyItsRecord) {
    EditRig rig;
    auto data = rig.fixture.read("PEOPLE.F");
    auto ct2 = rig.fixture.read("CT2");
    ASSERT_EQ(rig.edit("sed -i s/^2,Jones/2,Jonas/").exit_code, 0);
    auto expected = data;
    expected.replace(2 * 29, 5, "Jonas");  // record 3 is data record 2
    EXPECT_EQ(rig.fixture.read("PEOPLE.F"), expected);
    EXPECT_EQ(rig.fixture.read("CT2"), ct2);
}

// --widen lays every record out again and CT2 with it; the programs' loader reads the result.
TEST(OrvexdbEdit, WideningRewritesTheLayoutAndEveryRecord) {
    EditRig rig;
    ASSERT_EQ(rig.edit("sed -i s/Boston/Providence/", {"--widen"}).exit_code, 0);
    auto p = rig.programs();
    auto layout = load_current_folder(p->records);
    ASSERT_TRUE(layout) << layout.error().message;
    EXPECT_EQ((std::array{layout->widths[1], layout->widths[2], layout->widths[3]}), (std::array{5, 10, 8}));
    EXPECT_EQ(layout->record_length, 33);
    EXPECT_EQ(layout->record_count, 4);
    EXPECT_EQ(layout->field_names[2], "City      ");
    ASSERT_TRUE(p->records.read(file_number::data, 4));
    EXPECT_EQ(*p->records.field(file_number::data, 2), "Denver    ");
    EXPECT_EQ(*p->records.field(file_number::data, 21), "03-04-2024");
}

TEST(OrvexdbEdit, ProblemsWithTheRowsAreNamedWhereTheyStand) {
    struct Case {
        const char* what;
        std::string visual;
        std::string problem;
    };
    const Case cases[] = {
        {"a changed header",
         "sed -i s/^No,Name,City/No,Name,Town/",
         ":7:3: the header row must stay No,Name,City,Paid$,Date Created"},
        {"a record named twice", "sed -i '$a 1,Smith,Boston,1,'", ":11:1: record 1 is in the file twice\n"},
        {"a number that is no record", "sed -i s/^3,/9,/", ":10:1: No \"9\" is not a record of folder PEOPLE"},
        {"a value too few", "sed -i s/,0,03-04-2024/,03-04-2024/", ":10:5: 4 values, but the header row has 5"},
    };
    for (const auto& c : cases) {
        EditRig rig;
        auto before = rig.snapshot();
        auto r = rig.edit(c.visual, {}, "n\n");
        EXPECT_EQ(r.exit_code, 1) << c.what;
        EXPECT_NE(r.err.find(c.problem), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(rig.snapshot(), before) << c.what;
    }
}

// The first edit has a bad date; the problem comes back at the top of the file, and the second
// edit, which corrects it, lands.
TEST(OrvexdbEdit, EditAgainShowsTheProblemsThenLands) {
    EditRig rig;
    auto editor = rig.dir.root() / "editor.sh";
    auto seen = rig.dir.root() / "seen.csv";
    // The second run keeps the file as it is given, then corrects the date.
    write_host_file(editor,
                    "if [ -e '" + seen.string() + "' ]; then cp \"$1\" '" + seen.string() +
                        "'; sed -i /^1,/s/13-01-2024/12-01-2024/ \"$1\"\n"
                        "else sed -i -e s/01-02-2024/13-01-2024/ -e s/Salem/Lynn/ \"$1\"; touch '" +
                        seen.string() + "'; fi\n");
    auto r = rig.edit("sh '" + editor.string() + "'", {}, "y\n");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "folder PEOPLE: 2 records changed\n");
    EXPECT_NE(r.err.find("Edit again? (y/n)"), std::string::npos) << r.err;
    auto second = read_host_file(seen);
    // The problem's line is the one the row has in the file as the editor shows it again.
    EXPECT_TRUE(
        second.starts_with("# 1 problem; nothing has been written yet:\n"
                           "#  line 8, column 5: Date Created \"13-01-2024\" is not a date: there is no "
                           "month 13\n"))
        << second;
    EXPECT_NE(second.find("\n1,Smith,Boston,12.5,13-01-2024\n2,Jones,Lynn,"), std::string::npos) << second;
    EXPECT_EQ(rig.exported(),
              header + "Smith,Boston,12.5,12-01-2024,\nJones,Lynn,3,02-03-2024,\nBrown,Denver,0,03-04-2024,\n");
    EXPECT_TRUE(rig.kept_files().empty());
}

// The editor gets its words as a shell user expects them, and a file no one else can read.
TEST(OrvexdbEdit, TheEditorGetsAPrivateFileAfterItsOwnWords) {
    EditRig rig;
    auto editor = rig.dir.root() / "my editor.sh";
    auto seen = rig.dir.root() / "seen.txt";
    write_host_file(editor,
                    "for a; do echo \"[$a]\"; done > '" + seen.string() +
                        "'\n"
                        "for a; do file=$a; done; stat -c %a \"$file\" \"$(dirname \"$file\")\" >> '" +
                        seen.string() + "'\n");
    // The file's own argument comes last.
    auto r = rig.edit("sh '" + editor.string() + "' \"two words\"");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    auto lines = read_host_file(seen);
    EXPECT_TRUE(lines.starts_with("[two words]\n[" + rig.dir.root().string() + "/orvexdb-edit-")) << lines;
    EXPECT_NE(lines.find("/PEOPLE.CSV]\n600\n700\n"), std::string::npos) << lines;
}

// Changed records keep their numbers, so the order sorted before still puts them where they
// were; new records are not in it, which the summary says, and sort alone sorts again.
TEST(OrvexdbEdit, TheSortedOrderStaysValidAndSortRemembersItsField) {
    EditRig rig;
    ASSERT_EQ(rig.run({"sort", "people", "Name", "--descending"}).exit_code, 0);
    auto p = rig.programs();
    auto order = [&](std::int64_t count) { return *load_sorted_order(p->records, 1, count); };
    ASSERT_EQ(order(4), (Entries{0, 2, 3, 4}));

    auto r = rig.edit("sed -i -e s/^1,Smith/1,Adams/ -e '$a ,Young,,,'");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(
        r.out,
        "folder PEOPLE: 1 record changed, 1 added (No 4)\nsorted order is now out of date: orvexdb sort PEOPLE\n");
    EXPECT_EQ(order(5), (Entries{0, 2, 3, 4})) << "the new record has no place yet";
    EXPECT_EQ(rig.fixture.read("PEOPLE.F").substr(29, 5), "Adams");

    auto sorted = rig.run({"sort", "people"});
    ASSERT_EQ(sorted.exit_code, 0) << sorted.err;
    EXPECT_EQ(sorted.out, "folder PEOPLE sorted by field 1, descending into \"SWAPING 1\"\n");
    EXPECT_EQ(order(5), (Entries{0, 5, 3, 4, 2}));

    // A change outside the sorted field leaves the order up to date.
    EXPECT_EQ(rig.run({"set", "people", "2", "City=Lynn"}).out, "folder PEOPLE: 1 record changed\n");
}

TEST(OrvexdbSort, WithoutAFieldNeedsOneRemembered) {
    EditRig rig;
    auto r = rig.run({"sort", "people"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err,
              "orvexdb: folder PEOPLE has not been sorted by orvexdb yet; name the field: orvexdb sort PEOPLE FIELD\n");
}

// A second edit, an import, a delete-record or a number while an edit is open is refused; the lock goes
// when the edit ends, even when it is killed.
TEST(OrvexdbEdit, OneEditAtATime) {
    EditRig rig;
    auto seen = rig.dir.root() / "second.txt";
    auto second = "'" ORVEX_BIN_DIR "/orvexdb' --dir '" + rig.dir.data().string() + "' ";
    auto editor = rig.dir.root() / "editor.sh";
    write_host_file(editor,
                    "{ " + second + "edit people; echo $?; " + second + "import other '" + rig.csv("o.csv", "A\nb\n") +
                        "'; echo $?; " + second + "delete-record people 1; echo $?; " + second +
                        "number people 1; echo $?; } > '" + seen.string() + "' 2>&1\n");
    auto r = rig.edit("sh '" + editor.string() + "'");
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "no changes\n");
    auto refusal = [](const std::string& doing) {
        return "orvexdb: another orvexdb is changing this data directory (edit PEOPLE, process " + doing;
    };
    auto lines = read_host_file(seen);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 8) << lines;
    for (std::size_t at = 0, n = 0; n < 4; ++n) {
        at = lines.find(refusal(""), at);
        ASSERT_NE(at, std::string::npos) << lines;
        at = lines.find("); try again when it has ended\n1\n", at);
        ASSERT_NE(at, std::string::npos) << lines;
    }
    EXPECT_FALSE(std::filesystem::exists(rig.dir.data() / "ORVEXDB.LCK"));
    EXPECT_EQ(rig.run({"list"}).out.find("OTHER"), std::string::npos);

    // orvexdb itself killed while its editor runs: the lock is free again at once.
    auto killed = rig.edit("sh -c 'kill -9 $PPID'");
    EXPECT_NE(killed.exit_code, 0);
    EXPECT_EQ(rig.run({"import", "other", rig.csv("o.csv", "A\nb\n")}).exit_code, 0);
}

TEST(OrvexdbAddAndSet, ChangeOneRecordFromTheCommandLine) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int exit_code;
        std::string said;     // standard output, or standard error on a refusal
        std::string records;  // export --deleted afterwards ("" = the directory byte for byte as it was)
    };
    const std::string kept = "Smith,Boston,12.5,01-02-2024,\nJones,Salem,3,02-03-2024,\nBrown,Denver,0,03-04-2024,\n";
    const Case cases[] = {
        {"add by names and numbers; fields not given empty, dated today",
         {"add", "people", "name=Green", "3=$1,234.50"},
         0,
         "folder PEOPLE: 1 record added (No 4)\n",
         header + kept + "Green,,1234.5,06-07-2026,\n"},
        {"add with its own date",
         {"add", "people", "Name=Green", "Date Created=2025-12-24"},
         0,
         "folder PEOPLE: 1 record added (No 4)\n",
         header + kept + "Green,,0,12-24-2025,\n"},
        {"set in place",
         {"set", "people", "2", "City=Lynn", "Paid$=(4)"},
         0,
         "folder PEOPLE: 1 record changed\n",
         header + "Smith,Boston,12.5,01-02-2024,\nJones,Lynn,-4,02-03-2024,\nBrown,Denver,0,03-04-2024,\n"},
        {"set with --widen",
         {"set", "people", "1", "City=Providence", "--widen"},
         0,
         "folder PEOPLE: 1 record changed; field 2 City widened to 10 (record length 33)\n",
         header + "Smith,Providence,12.5,01-02-2024,\nJones,Salem,3,02-03-2024,\nBrown,Denver,0,03-04-2024,\n"},
        {"set to what it holds", {"set", "people", "1", "Paid$=12.50"}, 0, "no changes\n", ""},
        {"too wide, and a bad money value: both named",
         {"set", "people", "1", "City=Providence", "Paid$=lots"},
         1,
         "orvexdb: City=Providence: \"Providence\" has 10 characters; field 2 City holds 6 (--widen widens the "
         "field)\nPaid$=lots: \"lots\" is not a number in the money field 3 Paid$\n",
         ""},
        {"a field the folder lacks",
         {"add", "people", "Zip=1"},
         1,
         "orvexdb: folder PEOPLE has no field \"Zip\"\n",
         ""},
        {"no FIELD=VALUE", {"set", "people", "1", "Boston"}, 1, "orvexdb: \"Boston\" is not FIELD=VALUE\n", ""},
        {"a record the folder lacks",
         {"set", "people", "4", "City=Lynn"},
         1,
         "orvexdb: folder PEOPLE has data records 1 to 3, not 4\n",
         ""},
        {"bytes of a value never reach the terminal raw",
         {"set", "people", "1", "Paid$=\x1b[2J"},
         1,
         "orvexdb: Paid$=\\x1b[2J: \"\\x1b[2J\" is not a number in the money field 3 Paid$\n",
         ""},
    };
    for (const auto& c : cases) {
        EditRig rig;
        auto before = rig.snapshot();
        auto args = c.args;
        args.insert(args.end(), {"--today", "06-07-2026"});
        auto r = rig.run(args);
        EXPECT_EQ(r.exit_code, c.exit_code) << c.what << ": " << r.err;
        EXPECT_EQ(c.exit_code == 0 ? r.out : r.err, c.said) << c.what;
        if (c.records.empty())
            EXPECT_EQ(rig.snapshot(), before) << c.what;
        else
            EXPECT_EQ(rig.exported(), c.records) << c.what;
    }
}

TEST(OrvexdbAddAndSet, ADeletedRecordIsNotSet) {
    EditRig rig;
    ASSERT_EQ(rig.run({"delete-record", "people", "2"}).exit_code, 0);
    EXPECT_EQ(rig.run({"set", "people", "2", "City=Lynn"}).err, "orvexdb: record 2 of folder PEOPLE is deleted\n");
}

TEST(OrvexdbAddAndSet, ANewRecordKeepsEachFieldInItsPlace) {
    OrvexdbRig rig;
    // A money field narrower than its 8-byte number, as a damaged layout may give it: its 0 is
    // cut to the field, not written over the next one.
    rig.fixture.folder(1, "MAIL", {{"Name", 4}, {"Pay$", 4}, {"City", 6}}).record({"Ann", "", "Lynn"}).current();
    rig.fixture.index({"MAIL"});
    rig.fixture.write();
    auto r = rig.run({"add", "mail", "Name=Al", "--today", "06-07-2026"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(rig.fixture.read("MAIL.F").substr(48), std::string("Al  \0\0\0\0      06-07-2026", 24));
}

}  // namespace
}  // namespace orvex::testing
