// Printed Business Format reports from program start, checked as the printer's bytes.

#include <gtest/gtest.h>

#include <filesystem>

#include <cmath>
#include <fstream>

#include "platform/printer/job_renderer.h"
#include "tests/support/pdf_reader.h"

#include "reportgen/output/page_header.h"
#include "tests/reportgen/output_rig.h"

namespace orvex::reportgen::testing {
namespace {

namespace fs = std::filesystem;

std::string line(std::string_view text) { return std::string(text) + "\r\n"; }
std::string blanks(int n) { return std::string(n, ' '); }

// The page header as the printer gets it.
std::string page_header(int page, std::string_view heading, std::string_view column_line, bool condensed = false) {
    std::string out = line(
        "\x1b"
        "E"
        "\x12");
    out += line("Page " + std::to_string(page) + " " + blanks(53) + "Date 06-15-1991");
    out += line("");
    out += line(blanks(static_cast<int>(std::lrint(40 - heading.size() / 2.0))) + std::string(heading));
    out +=
        "\x1b"
        "F";
    if (condensed) out += line("\x0f");
    out += line(column_line);
    out += line(std::string(condensed ? 130 : 80, '_'));
    // The rule of 80 fills the line: the printer's own line end follows it, then the rule's,
    // which leaves an empty line under it (the rule of 130 stays under 132).
    if (!condensed) out += line("");
    return out;
}

// SALES: Name (10), City (8), Paid$ (8), Qty# (8).
FixtureFolder& sales(ReportRun& run) {
    return run.fixture.folder(1, "SALES", {{"Name", 10}, {"City", 8}, {"Paid$", 8}, {"Qty#", 8}});
}

const std::string name_paid_qty = "1{Enter}2{Enter}3{Enter}1{Enter}4{Enter}1{Enter}";
const std::string sales_columns = "Name      " + blanks(2) + "Paid$   " + blanks(1) + "Qty#    " + blanks(1);

TEST(PrintedReport, BusinessFormatSkipsDeletedRecordsAndTotalsMoneyAndNumbers) {
    ReportRun run;
    sales(run)
        .record({"Smith", "Boston", 12.5, 3})
        .deleted_record({"Gone", "Nowhere", 99.0, 99})
        .record({"jones", "Salem", 1234.5, 12})
        .current();
    run.fixture.write();
    run.keys(business_keys("A", "Sales", false, name_paid_qty) + "AP");

    std::string expected = page_header(1, "Sales", sales_columns);
    expected += line("Smith     " + blanks(2) + "$      12.50" + " " + "           3" + " ");
    expected += line("jones     " + blanks(2) + "$   1,234.50" + " " + "          12" + " ");
    expected += line("");
    expected += line("Number totaled =  2 ");
    expected += line("");
    expected += line("Paid$   " + blanks(7) + "$   1,247.00");
    expected += line("Qty#    " + blanks(7) + "          15");
    EXPECT_EQ(run.printed(), expected);
    ASSERT_EQ(run.rig.printer().jobs().size(), 1u);  // one job, ended with the report
    EXPECT_EQ(run.rig.printer().jobs_cut_short(), 0);
    EXPECT_EQ(run.rig.printer().job_names(), std::vector<std::string>{"Sales"});  // for the spooler's queue
    EXPECT_EQ(run.resume(), Resume::FirstQuestion);                               // started over
}

TEST(PrintedReport, HeadingIsCentredWithHalvesToEven) {
    EXPECT_EQ(heading_indent(65), 8);   // 7.5
    EXPECT_EQ(heading_indent(21), 30);  // 29.5
    EXPECT_EQ(heading_indent(23), 28);  // 28.5
    EXPECT_EQ(heading_indent(0), 40);
}

TEST(PrintedReport, HeaderOnlyFolderPrintsZeroTotals) {
    ReportRun run;
    sales(run).current();
    run.fixture.write();
    run.keys(business_keys("A", "", false, "3{Enter}1{Enter}") + "AP");
    std::string expected = page_header(1, "", "Paid$    ");
    expected += line("") + line("Number totaled =  0 ") + line("");
    expected += line("Paid$   " + blanks(7) + "$       0.00");
    EXPECT_EQ(run.printed(), expected);
}

TEST(PrintedReport, MillionsArePrintedWholeAfterAPercentSignAndTotalsStayExact) {
    ReportRun run;
    // Single precision would print 1,234,567.50 as .50 only by luck and lose cents in the total.
    sales(run)
        .record({"Big", "", 1234567.51, 1})
        .record({"Bigger", "", 16777216.01, 1})
        .record({"Small", "", 524288.01, 1})
        .current();
    run.fixture.write();
    run.keys(business_keys("A", "", false, "3{Enter}1{Enter}4{Enter}1{Enter}") + "AP");
    std::string printed = run.printed();
    EXPECT_NE(printed.find(line("$%1,234,567.51            1 ")), std::string::npos) << printed;
    EXPECT_NE(printed.find(line("$%16,777,216.01            1 ")), std::string::npos) << printed;
    EXPECT_NE(printed.find(line("$ 524,288.01            1 ")), std::string::npos) << printed;
    EXPECT_NE(printed.find(line("Paid$   " + blanks(7) + "$%18,536,071.53")), std::string::npos) << printed;
    EXPECT_NE(printed.find(line("Qty#    " + blanks(7) + "           3")), std::string::npos) << printed;
}

TEST(PrintedReport, TotalsForEveryNumericPickEvenBeyondTheNumberOfFields) {
    ReportRun run;
    // Paid$ picked twice in a folder of four fields: five picks, five columns, two money totals.
    sales(run).record({"Ann", "", 10.0, 2}).current();
    run.fixture.write();
    run.keys(business_keys(
                 "A", "", false, "1{Enter}1{Enter}3{Enter}1{Enter}4{Enter}1{Enter}3{Enter}1{Enter}2{Enter}1{Enter}") +
             "AP");
    std::string printed = run.printed();
    std::string total = line("Paid$   " + blanks(7) + "$      10.00");
    size_t first = printed.find(total);
    ASSERT_NE(first, std::string::npos) << printed;
    EXPECT_NE(printed.find(total, first + 1), std::string::npos) << printed;
    EXPECT_NE(printed.find(line("Qty#    " + blanks(7) + "           2")), std::string::npos);
}

// Lines that start a page: ESC E DC2. Returns the text before each page header.
std::vector<std::string> pages(const std::string& printed) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t next = printed.find(
            "\x1b"
            "E",
            start + 1);
        out.push_back(printed.substr(start, next == std::string::npos ? std::string::npos : next - start));
        if (next == std::string::npos) return out;
        start = next;
    }
}

int count_of(const std::string& text, std::string_view what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(PrintedReport, PageBreakAfter56BodyLinesCountingOnlyPrintedRecords) {
    ReportRun run;
    FixtureFolder& folder = sales(run);
    folder.deleted_record({"Gone", "", 0.0, 0});
    for (int i = 1; i <= 60; ++i) {
        folder.record({"R" + std::to_string(i), "", 1.0, 1});
        if (i == 30) folder.deleted_record({"Gone", "", 0.0, 0});
    }
    folder.current();
    run.fixture.write();
    run.keys(business_keys("A", "Head", false, "1{Enter}1{Enter}") + "AP");
    auto p = pages(run.printed());
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(count_of(p[0], "\r\nR"), 56);
    EXPECT_TRUE(p[0].ends_with(line("R56" + blanks(8)) + line("") + line("") + line("")))
        << p[0].substr(p[0].size() - 60);
    EXPECT_TRUE(p[1].starts_with(page_header(2, "Head", "Name      " + blanks(1)) + line("R57" + blanks(8))));
    EXPECT_EQ(count_of(p[1], "\r\nR"), 4);
    EXPECT_NE(p[1].find(line("Number totaled =  60 ")), std::string::npos);
}

TEST(PrintedReport, TwoLineLayoutBreaksAfter27Records) {
    ReportRun run;
    // A name line of 82 characters, which still leaves room (no NO ROOM question).
    FixtureFolder& folder = run.fixture.folder(1, "WIDE", {{"Name", 30}, {"Street", 50}});
    for (int i = 1; i <= 30; ++i) folder.record({"N" + std::to_string(i), "S" + std::to_string(i)});
    folder.current();
    run.fixture.write();
    run.keys(business_keys("A", "", false, "1{Enter}1{Enter}2{Enter}1{Enter}"));
    ASSERT_EQ(run.program.state.design.two_line_flag, TwoLineFlag::TwoLines) << screen_picture(run.screen());
    run.keys("AP");
    auto p = pages(run.printed());
    ASSERT_EQ(p.size(), 2u);
    // Each body line of 82 characters goes on over two printer lines.
    std::string record27 = line(std::string("N27") + blanks(28) + "S27" + blanks(46)) + line(blanks(2));
    EXPECT_TRUE(p[0].ends_with(record27 + line("") + line("") + line("") + line(""))) << p[0].substr(p[0].size() - 200);
    EXPECT_EQ(count_of(p[0], "\r\nN"), 27);
    EXPECT_EQ(count_of(p[1], "\r\nN2") + count_of(p[1], "\r\nN3"), 3);
}

TEST(PrintedReport, EveryPageIs66PrinterLinesAsOnContinuousPaper) {
    // 7 header lines + 56 body lines + 3 empty; with the two-line flag the column line wraps
    // too: 8 + 2 x 27 + 4. Each page from its ESC "E" to the next.
    struct Case {
        const char* what;
        std::vector<FieldSpec> fields;
        int two_line_flag;
        size_t full_pages;
    } cases[] = {
        {"one-line layout", {{"Name", 10}, {"City", 8}}, 1, 1},
        {"two-line layout", {{"Name", 30}, {"Street", 50}}, 2, 2},
    };
    for (const auto& c : cases) {
        ReportRun run;
        FixtureFolder& folder = run.fixture.folder(1, "PAGES", c.fields);
        for (int i = 1; i <= 60; ++i) folder.record({"N" + std::to_string(i), "S" + std::to_string(i)});
        folder.current();
        run.fixture.write();
        run.keys(business_keys("A", "Pages", false, "1{Enter}1{Enter}2{Enter}1{Enter}"));
        ASSERT_EQ(run.program.state.design.two_line_flag, TwoLineFlag{c.two_line_flag}) << c.what;
        run.keys("AP");
        auto p = pages(run.printed());
        ASSERT_EQ(p.size(), c.full_pages + 1) << c.what;
        for (size_t page = 0; page < c.full_pages; ++page)
            EXPECT_EQ(count_of(p[page], "\r\n"), 66) << c.what << ", page " << page + 1;

        // Drawn as PDF pages, each printed page is one sheet, its header at the top.
        orvex::testing::ScratchDirectory dir;
        fs::path pdf = dir.root() / "report.pdf";
        {
            std::ofstream out(pdf, std::ios::binary);
            JobRenderer renderer(Paper::Letter, [&](std::string_view bytes) -> Result<void> {
                out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
                return {};
            });
            ASSERT_TRUE(renderer.feed(run.printed()));
            ASSERT_TRUE(renderer.finish());
        }
        auto sheets = orvex::testing::pdf_pages(pdf);
        ASSERT_EQ(sheets.size(), c.full_pages + 1) << c.what;
        for (size_t page = 0; page < sheets.size(); ++page)
            EXPECT_TRUE(sheets[page][1].starts_with("Page " + std::to_string(page + 1) + " ")) << c.what << page;
        // The first record under the header's 7 lines (8 where the column line goes on).
        EXPECT_EQ(sheets[0][6 + c.two_line_flag], "N1" + blanks(c.fields[0].width - 1) + "S1") << c.what;
    }
}

TEST(PrintedReport, CondensedPrintCodesWidthsAndTheFullFieldWidths) {
    ReportRun run;
    run.fixture.folder(1, "CLIENTS", {{"Company", 20}, {"Balance$", 8}})
        .record({"Acme Desert Supplies", 250.0})
        .current();
    run.fixture.write();
    run.keys(business_keys("A", "Clients", true, "1{Enter}3{Enter}2{Enter}1{Enter}") + "AP");
    // The work sheet's condensed scaling does not reach the printer: 20 characters of the name.
    std::string expected = page_header(1, "Clients", "Company             " + blanks(3) + "Balance$" + blanks(1), true);
    expected += line("Acme Desert Supplies" + blanks(3) + "$     250.00" + blanks(1));
    expected += line("") + line("Number totaled =  1 ") + line("");
    expected += line("Balance$" + blanks(7) + "$     250.00");
    expected += line("\x12");
    EXPECT_EQ(run.printed(), expected);
    EXPECT_EQ(run.rig.printer().line_width(), 80);  // back to Regular at the end
}

TEST(PrintedReport, CondensedLinesWrapAt132) {
    ReportRun run;
    FixtureFolder& folder = run.fixture.folder(1, "WIDE", {{"A", 60}, {"B", 60}, {"C", 20}});
    folder.record({std::string(60, 'a'), std::string(60, 'b'), std::string(20, 'c')}).current();
    run.fixture.write();
    run.keys(business_keys("A", "", true, "1{Enter}1{Enter}2{Enter}1{Enter}3{Enter}1{Enter}") + "AP");
    std::string body = std::string(60, 'a') + " " + std::string(60, 'b') + " " + std::string(10, 'c');
    EXPECT_NE(run.printed().find(line(body) + line(std::string(10, 'c') + " ")), std::string::npos);
}

TEST(PrintedReport, AllTwentyOnePicksMakeOneBodyLinePerRecord) {
    ReportRun run;
    std::vector<FieldSpec> fields;
    std::vector<Value> values;
    std::string columns, body;
    for (char name = 'A'; name <= 'T'; ++name) {
        fields.push_back({std::string(1, name), 1});
        values.emplace_back(std::string(1, static_cast<char>(name + 32)));
        columns += std::string(1, name) + " ";
        body += std::string(1, static_cast<char>(name + 32)) + " ";
    }
    run.fixture.folder(1, "TWENTY", fields).record(values, "03-15-1991").current();
    run.fixture.write();
    // Fields 1-20 and the date, each with the automatic spacing of 1: the 21st pick ends the
    // picks by itself.
    std::string keys = "YA{Enter}{Enter}{Enter}";
    for (int field = 1; field <= 21; ++field) keys += std::to_string(field) + "{Enter}{Enter}";
    run.keys(keys);
    ASSERT_EQ(run.resume(), Resume::AllSelect);
    run.keys("AP");
    std::string expected = page_header(1, "", columns + "DATE       ");
    expected += line(body + "03-15-1991 ");
    expected += line("") + line("Number totaled =  1 ") + line("");
    EXPECT_EQ(run.printed(), expected);
}

TEST(PrintedReport, SortedOrderVisitsTheRecordsInItsOrder) {
    ReportRun run;
    sales(run)
        .record({"Rec2", "", 1.0, 1})
        .record({"Rec3", "", 1.0, 1})
        .deleted_record({"Rec4", "", 1.0, 1})
        .record({"Rec5", "", 1.0, 1})
        .sorted({5, 4, 2, 3})
        .current();
    run.fixture.write();
    run.keys(business_keys("P", "", false, "1{Enter}1{Enter}") + "AP");
    std::string printed = run.printed();
    size_t five = printed.find("Rec5"), two = printed.find("Rec2"), three = printed.find("Rec3");
    ASSERT_NE(three, std::string::npos) << printed;
    EXPECT_LT(five, two);
    EXPECT_LT(two, three);
    EXPECT_EQ(printed.find("Rec4"), std::string::npos);
}

TEST(PrintedReport, SelectedRecordsOnly) {
    ReportRun run;
    sales(run)
        .record({"Ann", "Boston", 20.0, 1})
        .record({"Bob", "Salem", 60.0, 1})
        .record({"Cy", "Boston", 50.0, 1})
        .current();
    run.fixture.write();
    // Paid from 10 to 50, then City BOSTON typed in lower case.
    run.keys(business_keys("A", "", false, "1{Enter}1{Enter}") +
             "S3{Enter}10{Enter}50{Enter}Y2{Enter}boston{Enter}{Enter}NP");
    std::string printed = run.printed();
    EXPECT_NE(printed.find(line("Ann" + blanks(8))), std::string::npos) << printed;
    EXPECT_NE(printed.find(line("Cy" + blanks(9))), std::string::npos);
    EXPECT_EQ(printed.find("Bob"), std::string::npos);
    EXPECT_NE(printed.find(line("Number totaled =  2 ")), std::string::npos);
}

TEST(PrintedReport, EscWhilePrintingStopsAndStartsOver) {
    ReportRun run;
    FixtureFolder& folder = sales(run);
    for (int i = 0; i < 10; ++i) folder.record({"R", "", 1.0, 1});
    folder.current();
    run.fixture.write();
    run.keys(business_keys("A", "", false, "1{Enter}1{Enter}") + "AP{poll:Esc}");
    EXPECT_EQ(run.printed(), page_header(1, "", "Name      " + blanks(1)));
    EXPECT_EQ(run.resume(), Resume::FirstQuestion);
    EXPECT_FALSE(run.rig.printer().job_open());
    EXPECT_EQ(run.rig.printer().jobs_cut_short(), 1);  // its pages are not a whole report
}

// SIGTERM, SIGHUP or SIGINT during a report: it ends as soon as Esc would, what was printed is
// kept as a job cut short, and the program ends instead of starting over.
TEST(PrintedReport, TerminationSignalWhilePrintingKeepsTheJobCutShortAndEnds) {
    ReportRun run;
    FixtureFolder& folder = sales(run);
    for (int i = 0; i < 10; ++i) folder.record({"R", "", 1.0, 1});
    folder.current();
    run.fixture.write();
    run.keys(business_keys("A", "", false, "1{Enter}1{Enter}") + "A");
    run.rig.device().stop_after_polls(1);
    run.keys("P{Esc}");
    EXPECT_EQ(run.resume(), Resume::End);
    ASSERT_EQ(run.rig.printer().jobs().size(), 1u);
    EXPECT_EQ(run.rig.printer().jobs()[0], page_header(1, "", "Name      " + blanks(1)));
    EXPECT_EQ(run.rig.printer().jobs_cut_short(), 1);
    EXPECT_FALSE(run.rig.printer().job_open());
    EXPECT_FALSE(run.rig.device().script_done()) << "no key is read after the signal";
}

// A screen report that searches a long data file for the records it shows takes no key until
// its next pause, but a termination signal still ends it there and then.
TEST(ScreenReport, TerminationSignalWhileSearchingRecordsEnds) {
    ReportRun run;
    FixtureFolder& folder = sales(run);
    folder.record({"R", "", 1.0, 1});
    folder.current();
    run.fixture.write();
    // Ten million records of zero bytes (a sparse file), none of them selected.
    std::filesystem::resize_file(run.rig.data_dir() / "SALES.F", 10'000'000LL * folder.computed_record_length());
    run.keys(business_keys("A", "", false, "1{Enter}1{Enter}") + "S1{Enter}R{Enter}R{Enter}{Enter}");
    run.rig.device().stop_when_keys_run_out();
    run.keys("S");
    EXPECT_EQ(run.resume(), Resume::End);
}

}  // namespace
}  // namespace orvex::reportgen::testing
