// orvexdb print: a saved printer job drawn as PDF pages.

#include "tests/orvexdb/orvexdb_runner.h"
#include "tests/support/label_templates.h"
#include "tests/support/pdf_reader.h"

namespace orvex::testing {
namespace {

namespace fs = std::filesystem;

// Runs orvexdb on files written into the rig's own folder and checks the exit status, the output
// and what is left on disk. A print test first writes a job, then runs the command on it, then
// reads the PDF back as lines or words, so the drawing is checked as well as the summary. Runs
// that fail must end with status 1 and name the trouble on stderr. The label tests set
// ORVEX_LABEL_TEMPLATES for each run, which decides the sheets that can be named.
TEST(OrvexdbPrint, SavedJobBecomesItsPdfBesideIt) {
    OrvexdbRig rig;
    fs::path job = rig.dir.root() / "JOB-19910615-120000-1.PRN";
    // The literal is cut after \x1b because a hex escape takes in every hex digit that follows it,
    // and E and F are hex digits. The codes before the first line end print nothing, so the page
    // opens with an empty line and "Page 1" is its second, index 1.
    std::string bytes =
        "\x1b"
        "E\x12\r\nPage 1\r\n\x1b"
        "F";
    for (int i = 0; i < 70; ++i) bytes += "line " + std::to_string(i) + "\r\n";
    write_host_file(job, bytes);

    RunResult r = rig.run({"print", job.string()});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    fs::path pdf = rig.dir.root() / "JOB-19910615-120000-1.PDF";
    EXPECT_EQ(r.out, pdf.string() + ": 2 pages\n");
    auto pages = pdf_pages(pdf);
    // An ASSERT, because the indexing below would run past the end if a page were missing.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0][1], "Page 1");
    EXPECT_EQ(pages[1][0], "line 64");

    fs::path other = rig.dir.root() / "other.pdf";
    r = rig.run({"print", job.string(), "-o", other.string()});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(pdf_pages(other).size(), 2u);
}

TEST(OrvexdbPrint, WithLpThePdfGoesToTheSpoolerTitledAndOnItsPaper) {
    OrvexdbRig rig;
    fs::path job = rig.dir.root() / "JOB-19910615-120000-1.PRN";
    write_host_file(job, "Page 1\r\n");
    // A stand-in `lp` first on PATH, keeping its arguments one a line and what it was given.
    fs::path bin = rig.dir.root() / "bin";
    fs::create_directories(bin);
    // The script finds its own folder through $0, so ARGS and SPOOLED land beside it whatever the
    // working directory is. It refuses only when -d closed are its first two arguments; any other
    // call falls through to exit 0. Each call writes both files anew.
    write_host_file(bin / "lp",
                    "#!/bin/sh\n"
                    "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/ARGS\"\n"
                    "cat > \"$(dirname \"$0\")/SPOOLED\"\n"
                    "[ \"$1\" = -d ] && [ \"$2\" = closed ] && echo lp: queue closed >&2 && exit 1\n"
                    "exit 0\n");
    // Without the execute permission the search along PATH would pass over this file.
    fs::permissions(bin / "lp", fs::perms::owner_all);
    // The script's folder comes first so that its lp is found before a real one; the system
    // folders stay on the path because the script itself calls dirname and cat.
    const std::map<std::string, std::string> env{{"PATH", bin.string() + ":/usr/bin:/bin"}, {"PAPERSIZE", "a4"}};

    RunResult r = rig.run({"print", job.string(), "--lp"}, env, "");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const fs::path pdf = rig.dir.root() / "JOB-19910615-120000-1.PDF";
    EXPECT_EQ(r.out, pdf.string() + ": 1 page\n" + pdf.string() + " handed to the spooler (the default queue, A4)\n");
    // With no queue named, no -d is passed at all. The title is the job's file name without its
    // extension, and the medium follows PAPERSIZE.
    EXPECT_EQ(read_host_file(bin / "ARGS"), "-t\nJOB-19910615-120000-1\n-o\nmedia=A4\n");
    // The spooler must be given the very bytes of the PDF on disk.
    EXPECT_EQ(read_host_file(bin / "SPOOLED"), read_host_file(pdf));

    r = rig.run({"print", job.string(), "-d", "closed"}, env, "");  // a queue implies --lp
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, pdf.string() + ": 1 page\n");  // the PDF is still there
    EXPECT_NE(r.err.find("lp: queue closed\n"), std::string::npos) << r.err;
    // Both messages are wanted: the line lp itself wrote to stderr, and orvexdb's own naming the
    // file and the queue.
    EXPECT_NE(r.err.find("orvexdb: the spooler refused " + pdf.string() + " for queue closed\n"), std::string::npos)
        << r.err;

    // What was drawn before the spooler refused is told escaped, as every summary is.
    fs::path odd = rig.dir.root() / "J\x1b[2J.PRN";
    write_host_file(odd, "Page 1\r\n");
    r = rig.run({"print", odd.string(), "-d", "closed"}, env, "");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, (rig.dir.root() / "J\\x1b[2J.PDF").string() + ": 1 page\n");
}

TEST(OrvexdbPrint, MissingOrUnreadableJobIsOneLineAndNoPdf) {
    OrvexdbRig rig;
    fs::path folder = rig.dir.root() / "FOLDER.PRN";
    fs::create_directories(folder);
    // The last case has two faults, a job that does not exist and an output folder that does not
    // exist. The message must be about the job, so the job has to be read before the output is
    // opened.
    struct Case {
        std::vector<std::string> args;
        std::string message_start;
    } cases[] = {
        {{"print", (rig.dir.root() / "NONE.PRN").string()},
         "orvexdb: cannot read " + (rig.dir.root() / "NONE.PRN").string() + ": No such file"},
        {{"print", folder.string()}, "orvexdb: cannot read " + folder.string() + ": not a file"},
        {{"print", (rig.dir.root() / "NONE.PRN").string(), "-o", (rig.dir.root() / "no-dir" / "x.pdf").string()},
         "orvexdb: cannot read"},
    };
    for (const auto& c : cases) {
        RunResult r = rig.run(c.args);
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_TRUE(r.err.starts_with(c.message_start)) << r.err;
        // Counting line ends catches a second message after the expected one, which the check of
        // the beginning would let through.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    fs::path job = rig.dir.root() / "J.PRN";
    write_host_file(job, "x\r\n");
    // Here the job can be read, so the missing output folder is what gets reported.
    RunResult r = rig.run({"print", job.string(), "-o", (rig.dir.root() / "no-dir" / "x.pdf").string()});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(r.err.starts_with("orvexdb: cannot write ")) << r.err;
    r = rig.run({"print", job.string(), "-o", job.string()});  // never over the job itself
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(read_host_file(job), "x\r\n");
    // J.PDF is the name used when -o is left out; a run that fails on its -o path must not fall
    // back to it.
    EXPECT_FALSE(fs::exists(rig.dir.root() / "J.PDF"));
}

// Three 3-line labels as the printed report makes them.
const std::string mail_job =
    " Ann Lee\r\n 1 Main St\r\n Boston MA 02101\r\n\r\n\r\n\r\n"
    " Bo Park\r\n 9 Elm Rd\r\n Salem OR 97301\r\n\r\n\r\n\r\n"
    " Cy Young\r\n 22 Oak Ave\r\n Portland ME 04101\r\n\r\n\r\n\r\n\r\n";

TEST(OrvexdbPrint, LabelsOntoTheNamedSheetFromTheCellAsked) {
    OrvexdbRig rig;
    LabelTemplates templates;
    // Printing starts in cell 6, the last on a Test L-2 sheet. Ann fills it, and Bo and Cy go on
    // to a second sheet, hence 2 sheets for 3 labels.
    const std::map<std::string, std::string> env{{"ORVEX_LABEL_TEMPLATES", templates.path().string()},
                                                 {"ORVEX_LABELS_START", "6"}};
    fs::path job = rig.dir.root() / "MAIL.PRN";
    write_host_file(job, mail_job);
    // The sheet is asked for in small letters and reported under its template's own spelling, so
    // names match whatever their case.
    RunResult r = rig.run({"print", job.string(), "--labels", "test l-2"}, env, "");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    fs::path pdf = rig.dir.root() / "MAIL.PDF";
    EXPECT_EQ(r.out, pdf.string() + ": 2 sheets of Test L-2, 3 labels\n");
    auto pages = pdf_words(pdf);
    ASSERT_EQ(pages.size(), 2u);
    // A4 is 210 mm wide: 210 / 25.4 * 72 = 595.28 points.
    EXPECT_NEAR(pages[0].width, 595.28, 0.01);  // the sheet's A4, not the job's paper
    ASSERT_FALSE(pages[0].words.empty());
    EXPECT_EQ(pages[0].words[0].text, "Ann");  // the last cell of the first sheet
    EXPECT_EQ(pages[1].words[0].text, "Bo");
    EXPECT_EQ(read_host_file(job), mail_job);

    // Without --labels a job stays on continuous pages, ORVEX_LABELS or not.
    auto plain = env;
    // The copy keeps ORVEX_LABELS_START as well, so neither variable may turn a plain print into
    // labels. The job's 19 lines then fit one page.
    plain["ORVEX_LABELS"] = "Test 5160";
    r = rig.run({"print", job.string()}, plain, "");
    EXPECT_EQ(r.out, pdf.string() + ": 1 page\n");
}

TEST(OrvexdbPrint, AnUnusableSheetIsOneLineAndNoPdf) {
    OrvexdbRig rig;
    LabelTemplates templates, damaged("<Glabels-templates><Template brand=\"Test\"");
    fs::path job = rig.dir.root() / "MAIL.PRN";
    write_host_file(job, mail_job);
    // The first two cases ask for the same sheet and differ only in the templates folder: with
    // none there the advice is to install them, with some there the name is what is wrong. The
    // last asks for cell 31 of a sheet of 30, one past the end.
    struct Case {
        fs::path templates;
        std::vector<std::string> extra;
        std::string says;
    } cases[] = {
        {rig.dir.root() / "none", {"--labels", "Avery 5160"}, "install the Debian package glabels-data"},
        {templates.path(), {"--labels", "Avery 5160"}, "no label sheet is named \"Avery 5160\""},
        {damaged.path(), {"--labels", "Test 5160"}, "test-templates.xml is damaged: line 1: "},
        {templates.path(),
         {"--labels", "Test 5160", "--labels-start", "31"},
         "the first label's cell must be 1 to 30 on a sheet of Test 5160, not \"31\""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"print", job.string()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        RunResult r = rig.run(args, {{"ORVEX_LABEL_TEMPLATES", c.templates.string()}}, "");
        EXPECT_EQ(r.exit_code, 1) << c.says;
        EXPECT_TRUE(r.err.starts_with("orvexdb: ")) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.out, "");
        // The sheet and the start cell have to be settled before the PDF is created, or a refused
        // run would leave a file behind.
        EXPECT_FALSE(fs::exists(rig.dir.root() / "MAIL.PDF"));
        EXPECT_EQ(read_host_file(job), mail_job);
    }
}

TEST(OrvexdbLabels, ListsTheSheetsWithEveryWord) {
    OrvexdbRig rig;
    LabelTemplates templates;
    const std::map<std::string, std::string> env{{"ORVEX_LABEL_TEMPLATES", templates.path().string()}};
    // Both words must match, in any case and not in the same place: "ADDRESS" is found in the
    // description and "letter" in the paper US-Letter.
    RunResult r = rig.run({"labels", "ADDRESS", "letter"}, env, "");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out,
              "Test 5160                  30 per sheet, 66.7 x 25.4 mm (2.625 x 1 in), US-Letter: Address Labels\n"
              "Test 15160                 30 per sheet, 66.7 x 25.4 mm (2.625 x 1 in), US-Letter: Address Labels\n");
    r = rig.run({"labels", "disc"}, env, "");
    EXPECT_EQ(r.out,
              "Test Disc                   2 per sheet, 116.0 x 116.0 mm (4.567 x 4.567 in) disc, A4: CD Labels\n");
    // A search that finds nothing is a failure with status 1, not an empty list.
    r = rig.run({"labels", "nothing"}, env, "");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, "orvexdb: no label sheet holds \"nothing\" in its name, description or paper\n");
}

}  // namespace
}  // namespace orvex::testing
