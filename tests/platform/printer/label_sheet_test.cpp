// Label sheets: templates read from their XML, and jobs of labels drawn into the sheets'
// cells, read back with the words' positions as a PDF reader finds them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "platform/printer/label_sheet_renderer.h"
#include "platform/printer/label_sheet_setting.h"
#include "platform/printer/lpt1.h"
#include "platform/printer/print_spooler.h"
#include "platform/printer/printer_files.h"
#include "tests/support/folder_fixture.h"
#include "tests/support/label_templates.h"
#include "tests/support/pdf_reader.h"
#include "tests/support/test_rig.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;
using testing::LabelTemplates;
using testing::pdf_words;
using testing::PdfWordPage;
using testing::ScratchDirectory;

// Sheets and PDF positions are measured in points, 72 to the inch, so 25.4 mm make 72 points.
constexpr double mm = 72 / 25.4;

// It returns a value, so it cannot use ASSERT: a sheet that is not found fails the test here, and
// the caller goes on with a default LabelSheet.
LabelSheet sheet_of(const LabelTemplates& t, std::string_view name) {
    auto sheet = find_label_sheet(name, t.path());
    EXPECT_TRUE(sheet) << (sheet ? "" : sheet.error());
    return sheet ? *sheet : LabelSheet{};
}

TEST(LabelSheetTemplate, LengthsInEveryUnit) {
    // Lengths come out in points: 2.625 in is 2.625 * 72 = 189, 2.54 cm is one inch, a pica is 12,
    // and a bare number is points already. Empty text, a unit without a number, an unknown unit
    // and a space before the unit give no value.
    const std::pair<const char*, std::optional<double>> cases[] = {{"2.625in", 189.0},
                                                                   {"25.4mm", 72.0},
                                                                   {"2.54cm", 72.0},
                                                                   {"9pt", 9.0},
                                                                   {"1pc", 12.0},
                                                                   {"165.827", 165.827},
                                                                   {"3.9e-16pt", 3.9e-16},
                                                                   {"", std::nullopt},
                                                                   {"in", std::nullopt},
                                                                   {"3ft", std::nullopt},
                                                                   {"1.5 in", std::nullopt}};
    for (auto [text, points] : cases) {
        auto got = template_length(text);
        // Both must agree on having a value before *got is read, since reading an empty result is
        // undefined.
        ASSERT_EQ(got.has_value(), points.has_value()) << text;
        if (points) { EXPECT_NEAR(*got, *points, 1e-9) << text; }
    }
}

TEST(LabelSheetTemplate, EachKindOfSheetAsItsFileSaysIt) {
    LabelTemplates t;
    LabelSheet letter = sheet_of(t, "Test 5160");
    EXPECT_EQ(letter.paper_width, 612);
    EXPECT_EQ(letter.paper_height, 792);
    ASSERT_EQ(letter.cells.size(), 30u);
    // Cell 1 is one column to the right, at 2.9375 in or 211.5 points. Cell 3 opens the second
    // row, so there are three columns, and 30 cells make ten rows.
    EXPECT_NEAR(letter.cells[1].x, (0.15625 + 2.78125) * 72, 1e-9);  // row by row
    EXPECT_NEAR(letter.cells[3].y, 1.5 * 72, 1e-9);
    EXPECT_EQ(letter.margin, 4.5);

    // Two layouts interleave row by row down the sheet.
    LabelSheet two = sheet_of(t, "test l-2");
    ASSERT_EQ(two.cells.size(), 6u);
    std::vector<std::pair<double, double>> at;
    // Rounded to whole millimetres so that the pairs compare exactly, though cells are kept in
    // points. The right column lies 10 mm lower, so the cells run 20, 30, 70, 80, 120, 130 down
    // the sheet.
    for (const LabelArea& c : two.cells) at.push_back({std::round(c.x / mm), std::round(c.y / mm)});
    EXPECT_EQ(
        at, (std::vector<std::pair<double, double>>{{10, 20}, {110, 30}, {10, 70}, {110, 80}, {10, 120}, {110, 130}}));

    // Names match in any case and with a hyphen for the space: this is the sheet other tests ask
    // for as "Test Roll". Its 288 points of paper width are 4 in, or 101.6 mm.
    LabelSheet roll = sheet_of(t, "TEST-ROLL");
    EXPECT_EQ(roll.paper, "Other");
    EXPECT_NEAR(roll.paper_width, 288, 1e-9);
    EXPECT_NEAR(roll.paper_height, 60 * mm, 1e-9);
    EXPECT_EQ(roll.width, 100);
    EXPECT_EQ(roll.height, 48);
    ASSERT_EQ(roll.cells.size(), 2u);
    EXPECT_EQ(roll.cells[1].x, 160);

    // An equivalent has its own name and its base's sheet.
    LabelSheet equivalent = sheet_of(t, "Test-15160");
    EXPECT_EQ(equivalent.name(), "Test 15160");
    EXPECT_EQ(equivalent.description, "Address Labels");
    EXPECT_EQ(equivalent.cells.size(), 30u);

    // Text stays inside round shapes: the square in the circle, the band above the hole.
    LabelSheet round = sheet_of(t, "Test Round 2");
    LabelArea r = round.text_area(round.cells[0]);
    // The square in a circle of 72 points' radius has sides of 72 * 1.414 = 101.8 points, and 10
    // less leaves 91.8. The next check centres it on the circle, so 5 points go on either side.
    EXPECT_NEAR(r.width, 72 * std::sqrt(2.0) - 10, 1e-9);
    EXPECT_NEAR(r.x + r.width / 2, 36 + 72, 1e-9);
    LabelSheet disc = sheet_of(t, "Test Disc");
    LabelArea d = disc.text_area(disc.cells[0]);
    // The disc's centre is its cell's corner plus the radius of 58 mm. y grows down the page, so
    // being above the hole means a bottom edge at a smaller y: at most 78 - 23 = 55 mm.
    const double cx = 47 * mm + 58 * mm, cy = 20 * mm + 58 * mm;
    EXPECT_LE(d.y + d.height, cy - 23 * mm + 1e-6);  // above the hole and its margin
    // The top left corner of the text must stay within 55 mm of the centre, 3 mm inside the disc's
    // edge.
    const double corner = std::hypot(d.x - cx, d.y - cy);
    EXPECT_LE(corner, 55 * mm + 1e-6);
    // An empty area could meet the bounds above as well, so more than 600 square millimetres must
    // be left for text.
    EXPECT_GT(d.width * d.height, 40 * mm * 15 * mm);
}

TEST(LabelSheetTemplate, EveryProblemIsOneLine) {
    LabelTemplates good;
    ScratchDirectory empty;
    LabelTemplates damaged(R"(<?xml version="1.0"?>
<Glabels-templates>
  <Template brand="Test" part="1" size="A4">
    <Label-rectangle width="1in" height="1in">
  </Template>
</Glabels-templates>
)");
    // Three unusable templates in one file: no columns, a paper without a known size, and an
    // equivalent of a part that is not there. Each is reported when its own name is asked for, so
    // the trouble in "Test 9" must not hide the message for "Test 8" after it.
    LabelTemplates bad_layout(R"(<Glabels-templates>
  <Template brand="Test" part="9" size="A4"><Label-rectangle width="1in" height="1in">
    <Layout nx="0" ny="3" x0="1" y0="1" dx="1" dy="1"/></Label-rectangle></Template>
  <Template brand="Test" part="8" size="B9"><Label-round radius="1in"><Layout nx="1" ny="1"/></Label-round></Template>
  <Template brand="Test" part="7" equiv="6"/>
</Glabels-templates>
)");
    struct Case {
        const fs::path directory;
        std::string name, says;
    };
    // The name with ESC [2J would clear the screen of a terminal that showed it, so its ESC must
    // come back as a question mark.
    const Case cases[] = {
        {empty.root() / "none", "Avery 5160", "install the Debian package glabels-data"},
        {empty.root(), "Avery 5160", "install the Debian package glabels-data"},
        {good.path(), "Test 9999", "no label sheet is named \"Test 9999\""},
        {good.path(), "Test 5160\x1b[2J", "no label sheet is named \"Test 5160?[2J\""},
        {damaged.path(), "Test 1", "test-templates.xml is damaged: line 5: "},
        {bad_layout.path(),
         "Test 9",
         "\"Test 9\" of " + (bad_layout.path() / "test-templates.xml").string() +
             " cannot be used: a Layout is not nx, ny, x0, y0, dx and dy"},
        {bad_layout.path(), "Test 8", "its paper \"B9\" is not in paper-sizes.xml"},
        {bad_layout.path(), "Test 7", "its equivalent \"6\" is not there"},
    };
    for (const Case& c : cases) {
        auto sheet = find_label_sheet(c.name, c.directory);
        ASSERT_FALSE(sheet) << c.name;
        // Only a part of the message is compared, which leaves it free to name files and give
        // advice around that part.
        EXPECT_NE(sheet.error().find(c.says), std::string::npos) << sheet.error();
        EXPECT_EQ(sheet.error().find('\n'), std::string::npos) << sheet.error();
        EXPECT_EQ(sheet.error().find('\x1b'), std::string::npos) << sheet.error();
    }
}

TEST(LabelSheetTemplate, ListHoldsTheSheetsWithEveryWord) {
    LabelTemplates t;
    auto names = [&](std::vector<std::string> words) {
        std::vector<std::string> out;
        auto sheets = list_label_sheets(words, t.path());
        // EXPECT rather than ASSERT, as the lambda returns a value. After a failed listing it
        // returns no names, with the failure already recorded.
        EXPECT_TRUE(sheets);
        if (sheets)
            for (const LabelSheet& s : *sheets) out.push_back(s.name());
        return out;
    };
    EXPECT_EQ(names({"address", "LETTER"}), (std::vector<std::string>{"Test 5160", "Test 15160"}));
    // Every word must be found, in any case: Test L-2 is on A4 too, but "cd" leaves only the disc.
    // With no words nothing is excluded, so all seven test sheets come back.
    EXPECT_EQ(names({"a4", "cd"}), (std::vector<std::string>{"Test Disc"}));
    EXPECT_EQ(names({}).size(), 7u);
    EXPECT_TRUE(names({"nothing-like-it"}).empty());
}

// The sheets of the package itself, where it is installed (make test installs it).
TEST(LabelSheetTemplate, EverySheetOfTheInstalledPackageIsUsable) {
    if (!fs::is_directory(default_label_template_directory)) GTEST_SKIP() << "glabels-data is not installed";
    auto all = list_label_sheets({}, default_label_template_directory);
    ASSERT_TRUE(all) << all.error();
    // A lower bound, so that a package with more sheets still passes.
    EXPECT_GT(all->size(), 1700u);
    for (const LabelSheet& s : *all) {
        // Stops the test before cells[0] would be read from an empty list.
        ASSERT_FALSE(s.cells.empty()) << s.name();
        LabelArea area = s.text_area(s.cells[0]);
        // A margin wider than half the label could turn the size negative, so the smallest labels
        // matter here.
        EXPECT_GE(area.width, 0) << s.name();
        EXPECT_GE(area.height, 0) << s.name();
    }
    auto avery = find_label_sheet("avery 5160", default_label_template_directory);
    ASSERT_TRUE(avery) << avery.error();
    EXPECT_EQ(avery->cells.size(), 30u);
    EXPECT_EQ(avery->width, 189);
}

// Label blocks as the printed report makes them: a blank before every line, empty lines after
// to six printer lines, SI first in condensed print.
std::string label_block(const std::vector<std::string>& lines, bool condensed = false) {
    // SI stands on a line of its own, which counts towards the six: a condensed label of four
    // lines is 1 + 4 + 1 empty, a plain one of three lines is 3 + 3 empty.
    std::string out = condensed ? "\x0f\r\n" : "";
    for (const std::string& l : lines) out += " " + l + "\r\n";
    // Nothing is added to a plain block of six lines, so it ends without an empty line and the
    // caller has to supply one before the next label.
    for (size_t n = lines.size() + (condensed ? 1 : 0); n < 6; ++n) out += "\r\n";
    return out;
}

// Labels whose every word ends in the label's number, from 1.
std::string numbered_labels(int count, int lines = 3) {
    std::string job;
    for (int k = 1; k <= count; ++k) {
        std::string n = std::to_string(k);
        // The last line holds three words, so a label is checked at several places across its
        // width as well as down its lines.
        std::vector<std::string> l = {"Name" + n, "Street" + n, "City" + n + " ST" + n + " Zip" + n};
        if (lines == 4) l.insert(l.begin() + 2, "Floor" + n);
        job += label_block(l);
    }
    // One empty line closes the job, so seven labels make 7 * 6 + 1 = 43 lines.
    return job + "\r\n";
}

struct Drawn {
    std::vector<PdfWordPage> pages;
    LabelCount count;
};

// Runs a job through the renderer into labels.pdf under dir and reads the file back. The start
// cell counts from 1. On the way it checks that the renderer's count and the one left in the
// shared job agree.
Drawn draw(const ScratchDirectory& dir, const LabelSheet& sheet, std::string_view job, int start = 1,
           bool outline = false) {
    auto sheet_job = std::make_shared<LabelSheetJob>();
    sheet_job->sheet = sheet;
    sheet_job->start = start;
    sheet_job->outline = outline;
    fs::path pdf = dir.root() / "labels.pdf";
    {
        // The stream lives only in this inner block, so the file is flushed and closed before
        // pdf_words opens it.
        std::ofstream out(pdf, std::ios::binary | std::ios::trunc);
        LabelSheetRenderer renderer(sheet_job, [&](std::string_view bytes) -> Result<void> {
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            return {};
        });
        // Five bytes at a time split words and lines between calls, so the renderer has to carry
        // its state over. An empty job is not fed at all and goes straight to finish.
        for (size_t at = 0; at < job.size(); at += 5) EXPECT_TRUE(renderer.feed(job.substr(at, 5)));
        EXPECT_TRUE(renderer.finish());
        EXPECT_EQ(renderer.pages(), renderer.count().sheets);
        EXPECT_EQ(*sheet_job->last_job, renderer.count());
    }
    return {pdf_words(pdf), *sheet_job->last_job};
}

// Label numbers by the cell (on its sheet) whose text area holds each word; -1 for a word
// in none.
std::map<std::pair<int, int>, std::set<int>> labels_by_cell(const Drawn& drawn, const LabelSheet& sheet) {
    // The whole word must be letters and then digits: "Zip12" belongs to label 12. Any other word
    // is entered as label -1, which spoils the set a test expects.
    static const std::regex numbered("[A-Za-z]+([0-9]+)");
    std::map<std::pair<int, int>, std::set<int>> out;
    for (size_t page = 0; page < drawn.pages.size(); ++page) {
        for (const auto& w : drawn.pages[page].words) {
            std::smatch m;
            int label = std::regex_match(w.text, m, numbered) ? std::stoi(m[1]) : -1;
            int in = -1;
            for (size_t c = 0; c < sheet.cells.size(); ++c) {
                LabelArea a = sheet.text_area(sheet.cells[c]);
                // In points, about 0.1 mm. All four edges of a word must be inside, so a word
                // running over a border counts as outside.
                const double slack = 0.3;
                if (w.x_min >= a.x - slack && w.x_max <= a.x + a.width + slack && w.y_min >= a.y - slack &&
                    w.y_max <= a.y + a.height + slack)
                    in = static_cast<int>(c);
            }
            // Page and cell both count from 0. A cell without words gets no entry.
            out[{static_cast<int>(page), in}].insert(label);
        }
    }
    return out;
}

TEST(LabelSheetRenderer, EveryLabelInsideItsCellTheFirstAtTheMargin) {
    LabelTemplates t;
    for (const char* name :
         {"Test 5160", "Test L-2", "Test Round 2", "Test Roll", "Test 15160", "Test Oval", "Test Disc"}) {
        SCOPED_TRACE(name);
        LabelSheet sheet = sheet_of(t, name);
        ScratchDirectory dir;
        const int cells = static_cast<int>(sheet.cells.size());
        // As many labels as cells fill exactly one sheet, so a cell skipped or used twice shows up
        // as a wrong number or a second page.
        Drawn drawn = draw(dir, sheet, numbered_labels(cells));
        ASSERT_EQ(drawn.pages.size(), 1u);
        EXPECT_NEAR(drawn.pages[0].width, sheet.paper_width, 0.01);
        EXPECT_NEAR(drawn.pages[0].height, sheet.paper_height, 0.01);
        // The count holds the labels, those cut short, and the sheets.
        EXPECT_EQ(drawn.count, (LabelCount{cells, 0, 1}));
        auto by_cell = labels_by_cell(drawn, sheet);
        EXPECT_FALSE(by_cell.contains({0, -1})) << "a word outside every cell";
        // The inner parentheses keep the comma in the braces from splitting the macro's arguments.
        // For a cell without words [] gives an empty set, which fails the comparison.
        for (int c = 0; c < cells; ++c) EXPECT_EQ((by_cell[{0, c}]), std::set<int>{c + 1}) << "cell " << c + 1;

        // The first word at the text area's top left, within 0.2 mm.
        LabelArea first = sheet.text_area(sheet.cells[0]);
        auto word = std::ranges::find(drawn.pages[0].words, std::string("Name1"), &testing::PdfWord::text);
        ASSERT_NE(word, drawn.pages[0].words.end());
        // Each line of the job begins with a blank, yet the word must sit at the area's edge, so
        // that blank takes no room on a label.
        EXPECT_NEAR(word->x_min, first.x, 0.2 * mm);
        EXPECT_NEAR(word->y_min, first.y, 0.2 * mm);
        if (sheet.shape == LabelShape::Rectangle) {
            EXPECT_NEAR(first.x, sheet.cells[0].x + sheet.margin, 1e-9);
            EXPECT_NEAR(first.y, sheet.cells[0].y + sheet.margin, 1e-9);
        }
    }
}

TEST(LabelSheetRenderer, StartCellAndSheetAfterSheet) {
    LabelTemplates t;
    LabelSheet sheet = sheet_of(t, "Test 5160");
    ScratchDirectory dir;
    // 40 labels from cell 28: 3 on the first sheet, 30 on the second, 7 on the third.
    Drawn drawn = draw(dir, sheet, numbered_labels(40), 28);
    ASSERT_EQ(drawn.pages.size(), 3u);
    EXPECT_EQ(drawn.count, (LabelCount{40, 0, 3}));
    auto by_cell = labels_by_cell(drawn, sheet);
    // Read before the lookups below, because [] adds an entry for a missing key. A word outside
    // the cells would make the number 41.
    EXPECT_EQ(by_cell.size(), 3u + 30u + 7u);
    // The start counts from 1 and these keys from 0, so cell 28 is 27 here. Label 40 is the
    // seventh after 3 + 30, at index 6 of the third sheet.
    EXPECT_EQ((by_cell[{0, 27}]), std::set<int>{1});
    EXPECT_EQ((by_cell[{0, 29}]), std::set<int>{3});
    EXPECT_EQ((by_cell[{1, 0}]), std::set<int>{4});
    EXPECT_EQ((by_cell[{2, 6}]), std::set<int>{40});
}

TEST(LabelSheetRenderer, ThreeAndFourLineAndCondensedLabelsEachFillOneCell) {
    LabelTemplates t;
    LabelSheet sheet = sheet_of(t, "Test 5160");
    ScratchDirectory dir;
    // The closing DC2 ends condensed print and must not count as a fifth label.
    std::string job = label_block({"Name1", "Street1", "City1 ST1 Zip1"}) +
                      label_block({"Name2", "Street2", "Floor2", "City2 ST2 Zip2"}) +
                      label_block({"Name3", "Street3", "City3 ST3 Zip3"}, true) +
                      label_block({"Name4", "Street4", "Floor4", "City4 ST4 Zip4"}, true) + "\r\n\x12";
    Drawn drawn = draw(dir, sheet, job);
    EXPECT_EQ(drawn.count, (LabelCount{4, 0, 1}));
    auto by_cell = labels_by_cell(drawn, sheet);
    for (int c = 0; c < 4; ++c) EXPECT_EQ((by_cell[{0, c}]), std::set<int>{c + 1});
    // Lines one under another at the size the longest line allows; condensed labels no
    // larger than the condensed face.
    std::map<std::string, testing::PdfWord> word;
    for (const auto& w : drawn.pages[0].words) word[w.text] = w;
    double line_2 = word["Street2"].y_min - word["Name2"].y_min, line_4 = word["Street4"].y_min - word["Name4"].y_min;
    // Street to floor must be the same step as name to street, so the fourth line is spaced like
    // the others.
    EXPECT_NEAR(word["Floor2"].y_min - word["Street2"].y_min, line_2, 0.05);
    EXPECT_NEAR(word["City2"].x_min, word["Name2"].x_min, 0.05);
    EXPECT_LT(line_4, line_2);
    double char_width_4 = (word["Name4"].x_max - word["Name4"].x_min) / 5;
    // The longest line, "City4 ST4 Zip4", has 14 characters, and 180 / 14 would allow 12.8 points
    // each. The limits of 4.2 and 7.2 therefore come from the face and not from the cell's width.
    EXPECT_LE(char_width_4, 4.2 + 0.01);
    double char_width_1 = (word["Name1"].x_max - word["Name1"].x_min) / 5;
    EXPECT_LE(char_width_1, 7.2 + 0.01);
    // The lower bound catches a plain label shrunk although it had room.
    EXPECT_GT(char_width_1, 6.0);
}

TEST(LabelSheetRenderer, LongLabelsShrinkToTheCellThenAreCutAt6PointsAndCounted) {
    LabelTemplates t;
    LabelSheet sheet = sheet_of(t, "Test 5160");  // 180 x 63 points of text area
    ScratchDirectory dir;
    // 40 characters in 180 points get 4.5 each, a font size of 4.5 / 0.602 = 7.5, still above 6.
    // 70 characters would need a size of 4.3, so they are drawn at 6 and cut.
    std::string wide(40, 'W'), widest(70, 'X');
    std::string job = label_block({"Short1", wide}) + label_block({"Short2", widest}) +
                      label_block({"A3", "B3", "C3", "D3", "E3", "F3"}) + "\r\n";
    // Twelve lines in one block, with no empty line between them.
    for (int i = 0; i < 12; ++i) job += " L4\r\n";
    Drawn drawn = draw(dir, sheet, job);
    // The two cut labels are the 70 X's, by width, and the twelve lines, by height. That run
    // counts as one label though it is longer than the usual six lines.
    EXPECT_EQ(drawn.count, (LabelCount{4, 2, 1}));
    auto words = drawn.pages[0].words;
    // Searched by prefix, since the length left of the cut word is what the test has to find out.
    auto find = [&](std::string_view prefix) {
        return *std::ranges::find_if(words, [&](const auto& w) { return w.text.starts_with(prefix); });
    };
    LabelArea a0 = sheet.text_area(sheet.cells[0]), a1 = sheet.text_area(sheet.cells[1]);
    auto w = find("WWW");
    EXPECT_EQ(w.text, wide);  // shrunk, whole
    EXPECT_NEAR(w.x_max, a0.x + a0.width, 0.5);
    auto x = find("XXX");
    EXPECT_LT(x.text.size(), widest.size());  // cut at the edge at 6 points
    // 180 / 3.612 is 49.8, so 49 whole characters stay. The 0.01 guards against a quotient just
    // under a whole number.
    EXPECT_EQ(x.text.size(), static_cast<size_t>(a1.width / (6 * 0.602) + 0.01));
    EXPECT_LE(x.x_max, a1.x + a1.width + 0.3);
    // Six lines fit 63 points at a smaller size; twelve do not at 6 points: the last three
    // are left out.
    int l4 = static_cast<int>(std::ranges::count(words, std::string("L4"), &testing::PdfWord::text));
    // Nine lines have 7 points each in the 63, ten would have only 6.3.
    EXPECT_EQ(l4, 9);
}

TEST(LabelSheetRenderer, OutlinesAndAJobWithoutLabels) {
    LabelTemplates t;
    LabelSheet sheet = sheet_of(t, "Test 5160");
    ScratchDirectory dir;
    // With nothing fed, finish alone must still produce a sheet. The page and the counts are
    // checked here, not the drawn lines.
    Drawn drawn = draw(dir, sheet, "", 1, true);
    EXPECT_EQ(drawn.pages.size(), 1u);
    EXPECT_EQ(drawn.count, (LabelCount{0, 0, 1}));
}

TEST(LabelSheetSetting, NameStartAndOutline) {
    LabelTemplates t;
    auto none = label_sheet_job({}, t.path());
    ASSERT_TRUE(none);
    // No sheet named is not an error: the result succeeds and holds a null job, so a caller has to
    // check both.
    EXPECT_EQ(*none, nullptr);
    auto job = label_sheet_job({"test 5160", "30", "1"}, t.path());
    ASSERT_TRUE(job) << job.error();
    EXPECT_EQ((*job)->start, 30);
    EXPECT_TRUE((*job)->outline);
    // 0 and 31 lie just outside the 30 cells, and the others are not plain whole numbers. The
    // message gives the sheet's own name, "Test 5160", though it was asked for in lower case.
    for (const char* start : {"0", "31", "x", "1.5", "-1"}) {
        auto bad = label_sheet_job({"test 5160", start, ""}, t.path());
        ASSERT_FALSE(bad) << start;
        EXPECT_EQ(bad.error(),
                  "the first label's cell must be 1 to 30 on a sheet of Test 5160, not \"" + std::string(start) + "\"");
    }
    // The empty start passes as not set, so the error is about the outline.
    auto outline = label_sheet_job({"test 5160", "", "yes"}, t.path());
    ASSERT_FALSE(outline);
    EXPECT_EQ(outline.error(), "ORVEX_LABELS_OUTLINE is 1 (the cells drawn) or 0, not \"yes\"");
}

// Through the printer and a job directory: the raw bytes do not change, only the PDF; the
// sheet is the one job's.
TEST(LabelSheetJobs, TheRawBytesAreTheSameAndOnlyTheLabelJobIsOnTheSheet) {
    LabelTemplates t;
    auto sheet = label_sheet_job({"Test L-2", "", ""}, t.path());
    ASSERT_TRUE(sheet);
    orvex::testing::TestRig rig;
    const std::string job = numbered_labels(7);
    auto read = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Each round has its own directory and printer, so the plain round is the measure for the
    // other: the same raw bytes, but a different PDF.
    for (bool on_sheet : {false, true}) {
        SCOPED_TRACE(on_sheet);
        JobDirectory directory(rig.data_dir() / (on_sheet ? "SHEET" : "PLAIN"), rig.clock());
        Lpt1 lpt1(directory);
        // Holds for the next job only, which the second print below shows.
        if (on_sheet) lpt1.print_labels_on(*sheet);
        ASSERT_TRUE(lpt1.print(job, LineEnd::No));
        ASSERT_TRUE(lpt1.end_job());
        EXPECT_EQ(read(directory.job_file()), job);
        auto pages = pdf_words(directory.pdf_file());
        ASSERT_EQ(pages.size(), on_sheet ? 2u : 1u);  // 6 cells to a sheet; 43 lines on a page
        EXPECT_NEAR(pages[0].width, on_sheet ? 210 * mm : 612, 0.01);
        // The next job is on continuous pages again.
        ASSERT_TRUE(lpt1.print(job, LineEnd::No));
        ASSERT_TRUE(lpt1.end_job());
        EXPECT_EQ(pdf_words(directory.pdf_file()).size(), 1u);
    }
    // The printer shares the job object with this test, so the count it left there can be read
    // after the printer is gone.
    EXPECT_EQ((*sheet)->last_job->labels, 7);
}

// The spooler is asked for the paper the sheet is on, by the name it knows it by.
TEST(LabelSheetJobs, TheSpoolerIsAskedForTheSheetsPaper) {
    LabelTemplates t;
    orvex::testing::TestRig rig;
    const fs::path script = rig.data_dir() / "fake-lp";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/ARGS\"\ncat >/dev/null\n";
    fs::permissions(script, fs::perms::owner_all);
    // A paper without a standard name is asked for by its size in millimetres: the roll's 288
    // points are 288 / 72 * 25.4 = 101.6.
    const std::pair<const char*, const char*> cases[] = {
        {"Test 5160", "media=Letter"}, {"Test L-2", "media=A4"}, {"Test Roll", "media=Custom.101.6x60.0mm"}};
    for (auto [name, media] : cases) {
        auto sheet = label_sheet_job({name, "", ""}, t.path());
        ASSERT_TRUE(sheet);
        PrintSpooler spooler(rig.data_dir() / "PRINTER", rig.clock(), SpoolerInput::Pdf, {}, script.string());
        Lpt1 lpt1(spooler);
        lpt1.print_labels_on(*sheet);
        ASSERT_TRUE(lpt1.print(numbered_labels(2), LineEnd::No));
        ASSERT_TRUE(lpt1.end_job());
        // The option and its value must be two separate arguments and the last ones. ARGS is read
        // right after end_job, so the command must have finished by then.
        EXPECT_TRUE(rig.read_file("ARGS").ends_with(std::string("\n-o\n") + media + "\n")) << rig.read_file("ARGS");
    }
}

}  // namespace
}  // namespace orvex
