// orvexdb print: a saved printer job drawn as PDF pages.

#include "tests/orvexdb/orvexdb_runner.h"
#include "tests/support/pdf_reader.h"

namespace orvex::testing {
namespace {

namespace fs = std::filesystem;

TEST(OrvexdbPrint, SavedJobBecomesItsPdfBesideIt) {
    OrvexdbRig rig;
    fs::path job = rig.dir.root() / "JOB-19910615-120000-1.PRN";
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
    write_host_file(bin / "lp",
                    "#!/bin/sh\n"
                    "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/ARGS\"\n"
                    "cat > \"$(dirname \"$0\")/SPOOLED\"\n"
                    "[ \"$1\" = -d ] && [ \"$2\" = closed ] && echo lp: queue closed >&2 && exit 1\n"
                    "exit 0\n");
    fs::permissions(bin / "lp", fs::perms::owner_all);
    const std::map<std::string, std::string> env{{"PATH", bin.string() + ":/usr/bin:/bin"}, {"PAPERSIZE", "a4"}};

    RunResult r = rig.run({"print", job.string(), "--lp"}, env, "");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    const fs::path pdf = rig.dir.root() / "JOB-19910615-120000-1.PDF";
    EXPECT_EQ(r.out, pdf.string() + ": 1 page\n" + pdf.string() + " handed to the spooler (the default queue, A4)\n");
    EXPECT_EQ(read_host_file(bin / "ARGS"), "-t\nJOB-19910615-120000-1\n-o\nmedia=A4\n");
    EXPECT_EQ(read_host_file(bin / "SPOOLED"), read_host_file(pdf));

    r = rig.run({"print", job.string(), "-d", "closed"}, env, "");  // a queue implies --lp
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.out, pdf.string() + ": 1 page\n");  // the PDF is still there
    EXPECT_NE(r.err.find("lp: queue closed\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("orvexdb: the spooler refused " + pdf.string() + " for queue closed\n"), std::string::npos)
        << r.err;
}

TEST(OrvexdbPrint, MissingOrUnreadableJobIsOneLineAndNoPdf) {
    OrvexdbRig rig;
    fs::path folder = rig.dir.root() / "FOLDER.PRN";
    fs::create_directories(folder);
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
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    fs::path job = rig.dir.root() / "J.PRN";
    write_host_file(job, "x\r\n");
    RunResult r = rig.run({"print", job.string(), "-o", (rig.dir.root() / "no-dir" / "x.pdf").string()});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_TRUE(r.err.starts_with("orvexdb: cannot write ")) << r.err;
    r = rig.run({"print", job.string(), "-o", job.string()});  // never over the job itself
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(read_host_file(job), "x\r\n");
    EXPECT_FALSE(fs::exists(rig.dir.root() / "J.PDF"));
}

}  // namespace
}  // namespace orvex::testing
