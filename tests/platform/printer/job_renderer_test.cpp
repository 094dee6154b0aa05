// Printer jobs drawn as PDF pages, read back as a reader sees them (pdftotext, pdffonts).

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>

#include "platform/printer/job_renderer.h"
#include "tests/support/folder_fixture.h"
#include "tests/support/pdf_reader.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;
using testing::pdf_fonts;
using testing::pdf_layout_text;
using testing::pdf_pages;
using testing::ScratchDirectory;

// The job rendered to DIR/job.pdf, fed in pieces of `piece` bytes as print calls come.
fs::path render(const ScratchDirectory& dir, std::string_view job, Paper paper = Paper::Letter, size_t piece = 7,
                int* pages = nullptr) {
    fs::path pdf = dir.root() / "job.pdf";
    std::ofstream out(pdf, std::ios::binary | std::ios::trunc);
    JobRenderer renderer(paper, [&](std::string_view bytes) -> Result<void> {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return {};
    });
    for (size_t at = 0; at < job.size(); at += piece) EXPECT_TRUE(renderer.feed(job.substr(at, piece)));
    EXPECT_TRUE(renderer.finish());
    if (pages) *pages = renderer.pages();
    return pdf;
}

std::string lines(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += "\r\n";
    return out;
}

TEST(JobRenderer, EveryCharacterAtItsLineAndColumn) {
    ScratchDirectory dir;
    std::string job =
        "\x1b"
        "E\x12\r\n";                                                 // line 1: codes only
    job += "Page 1" + std::string(53, ' ') + "Date 06-15-1991\r\n";  // 2
    job += "\r\n";                                                   // 3
    job += std::string(38, ' ') +
           "Sales\r\n\x1b"
           "F";                                                     // 4
    job += "Name  \xDA\xC4\xC4\xBF \xB0\xB1\xB2\xDB \xDC\xDF\r\n";  // 5: box and block glyphs
    job +=
        "a\x01\x1b"
        "Xb\x7f"
        "c\x08\x1b";  // 6: unknown codes take no place
    job += '\0';
    job += "d\r\n";
    job += "left\r    right\r\n";          // 7: CR returns the carriage
    job += "feed\nline\r\n";               // 8-9: LF keeps the column
    job += std::string(80, '_') + "\r\n";  // 10
    auto pages = pdf_pages(render(dir, job));
    ASSERT_EQ(pages.size(), 1u);
    const auto& p = pages[0];
    EXPECT_EQ(p[0], "");
    EXPECT_EQ(p[1], "Page 1" + std::string(53, ' ') + "Date 06-15-1991");
    EXPECT_EQ(p[2], "");
    EXPECT_EQ(p[3], std::string(38, ' ') + "Sales");
    EXPECT_EQ(p[4], "Name  ┌──┐ ░▒▓█ ▄▀");
    EXPECT_EQ(p[5], "abcd");
    EXPECT_EQ(p[6], "leftright");
    EXPECT_EQ(p[7], "feed");
    EXPECT_EQ(p[8], "    line");
    EXPECT_EQ(p[9], std::string(80, '_'));
    for (size_t i = 10; i < 66; ++i) EXPECT_EQ(p[i], "") << i;
}

TEST(JobRenderer, PagesBreakAtThe67thLineAndAtFormFeed) {
    ScratchDirectory dir;
    int count = 0;
    // 66 lines fill page 1; the 67th is page 2's first; a form feed starts page 3 at the
    // column the carriage stood; a job that ends with a full page adds no blank one.
    std::string job = "first" + lines(65) + "last" + lines(1) + "second" + lines(2) + "x\f" + "third" + lines(66);
    auto pages = pdf_pages(render(dir, job, Paper::Letter, 1000, &count));
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(pages[0][0], "first");
    EXPECT_EQ(pages[0][65], "last");
    EXPECT_EQ(pages[1][0], "second");
    EXPECT_EQ(pages[1][2], "x");
    EXPECT_EQ(pages[2][0], " third");

    EXPECT_EQ(pdf_pages(render(dir, "")).size(), 1u);      // nothing printed: one blank page
    EXPECT_EQ(pdf_pages(render(dir, "\f\f")).size(), 2u);  // each form feed ejects a sheet
    // A stream of them makes no more blank sheets than ten in a row.
    EXPECT_EQ(pdf_pages(render(dir, std::string(1'000'000, '\f'), Paper::Letter, 1 << 16)).size(), 10u);
}

TEST(JobRenderer, CondensedPrintPuts132ColumnsOnALine) {
    ScratchDirectory dir;
    std::string wide;
    for (int i = 0; i < 132; ++i) wide += static_cast<char>('0' + i % 10);
    std::string job = "\x0f" + wide + "\r\n\x12" + std::string(80, 'n') + "\r\n";
    for (Paper paper : {Paper::Letter, Paper::A4}) {
        fs::path pdf = render(dir, job, paper);
        auto pages = pdf_pages(pdf);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0][0], wide);
        EXPECT_EQ(pages[0][1], std::string(80, 'n'));
        EXPECT_NE(pdf_layout_text(pdf).find(wide + "\n"), std::string::npos);  // one line, not wrapped
    }
    // A line longer than the carriage goes on on the next line, as the printer does.
    auto pages = pdf_pages(render(dir, std::string(85, 'w') + "\r\n"));
    EXPECT_EQ(pages[0][0], std::string(80, 'w'));
    EXPECT_EQ(pages[0][1], std::string(5, 'w'));
}

TEST(JobRenderer, EmphasizedPrintIsBold) {
    ScratchDirectory dir;
    std::string fonts = pdf_fonts(render(dir,
                                         "plain\r\n\x1b"
                                         "Ebold\x1b"
                                         "F\r\n"));
    EXPECT_NE(fonts.find("DejaVuSansMono-Bold"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find("DejaVuSansMono "), std::string::npos) << fonts;
    fonts = pdf_fonts(render(dir,
                             "plain only\r\n\x1b"
                             "E\x1b"
                             "F"));
    EXPECT_EQ(fonts.find("Bold"), std::string::npos) << fonts;  // no bold character: no bold face
}

TEST(JobRenderer, SinkFailureStopsTheDocument) {
    int calls = 0;
    JobRenderer renderer(Paper::Letter, [&](std::string_view) -> Result<void> {
        ++calls;
        return fail(DosError::OutOfPaper);
    });
    std::string page(66 * 82, 'x');
    Result<void> r;
    for (int i = 0; i < 40 && r; ++i) r = renderer.feed(page);  // pages until the first block goes out
    if (r) r = renderer.finish();
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), DosError::OutOfPaper);
    EXPECT_EQ(calls, 1);  // nothing more once it failed
    EXPECT_FALSE(renderer.feed("more"));
}

// The page as a grey picture, one byte a dot (pdftoppm's PGM), for what a printer would ink.
struct Picture {
    int width = 0, height = 0;
    std::string dots;
    unsigned char at(int x, int y) const {
        return static_cast<unsigned char>(dots[static_cast<size_t>(y * width + x)]);
    }
};

Picture first_page_picture(const fs::path& pdf, int dots_per_inch) {
    std::string pgm = testing::output_of(
        {"pdftoppm", "-gray", "-r", std::to_string(dots_per_inch), "-f", "1", "-l", "1", "-singlefile", pdf.string()});
    Picture p;
    int max = 0, header = 0;
    if (std::sscanf(pgm.c_str(), "P5 %d %d %d%n", &p.width, &p.height, &max, &header) != 3) return {};
    p.dots = pgm.substr(static_cast<size_t>(header) + 1);
    if (p.dots.size() != static_cast<size_t>(p.width) * static_cast<size_t>(p.height)) return {};
    return p;
}

TEST(JobRenderer, EveryMarkIsInsideThePrintableMarginsAndNothingIsCropped) {
    // The page that reaches furthest: full blocks round the edge of all 66 lines and 80
    // columns, the highest accent on the first line, the lowest underline and descender on
    // the last, emphasized (the heavier face) and in condensed print (its own line).
    const std::string side = "\xDB" + std::string(78, ' ') + "\xDB\r\n";
    std::string job = "\x90" + std::string(78, '\xDB') +
                      "\x90\r\n\x1b"
                      "E" +
                      side +
                      "\x1b"
                      "F\x0f" +
                      std::string(132, '\xDB') + "\r\n\x12";
    for (int line = 4; line < 66; ++line) job += side;
    job += "_" + std::string(78, '\xDB') + "y";
    ScratchDirectory dir;
    for (Paper paper : {Paper::Letter, Paper::A4}) {
        SCOPED_TRACE(std::string(media_name(paper)));
        fs::path pdf = render(dir, job, paper);
        auto pages = pdf_pages(pdf);
        ASSERT_EQ(pages.size(), 1u);  // 66 lines on one sheet, none cropped off or pushed over
        std::string blocks;
        for (int i = 0; i < 78; ++i) blocks += "█";
        EXPECT_EQ(pages[0][0], "É" + blocks + "É");
        EXPECT_EQ(pages[0][1], "█" + std::string(78, ' ') + "█");
        EXPECT_EQ(pages[0][65], "_" + blocks + "y");
        EXPECT_NE(pdf_layout_text(pdf).find("É"), std::string::npos);

        // Every word's box, as a reader of the PDF's text gets it, inside the margins.
        static const std::regex word_box(
            R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)")re");
        const std::string boxes = testing::output_of({"pdftotext", "-bbox", pdf.string(), "-"});
        const PaperSize sheet = paper_size(paper);
        int words = 0;
        for (std::sregex_iterator w(boxes.begin(), boxes.end(), word_box), end; w != end; ++w, ++words) {
            const double x0 = std::stod((*w)[1]), y0 = std::stod((*w)[2]), x1 = std::stod((*w)[3]),
                         y1 = std::stod((*w)[4]);
            EXPECT_GE(x0, printable_margin) << w->str();
            EXPECT_GE(y0, printable_margin) << w->str();
            EXPECT_LE(x1, sheet.width - printable_margin) << w->str();
            EXPECT_LE(y1, sheet.height - printable_margin) << w->str();
        }
        EXPECT_GE(words, 66);

        constexpr int dpi = 144;
        const int margin = static_cast<int>(printable_margin * dpi / 72);
        Picture picture = first_page_picture(pdf, dpi);
        ASSERT_GT(picture.width, 2 * margin);
        auto ink_between = [&](int x0, int x1, int y0, int y1) {
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    if (picture.at(x, y) != 255) return true;
            return false;
        };
        const int w = picture.width, h = picture.height;
        EXPECT_FALSE(ink_between(0, w, 0, margin)) << "top";
        EXPECT_FALSE(ink_between(0, w, h - margin, h)) << "bottom";
        EXPECT_FALSE(ink_between(0, margin, 0, h)) << "left";
        EXPECT_FALSE(ink_between(w - margin, w, 0, h)) << "right";
        // And the grid uses the room it has: ink within 2 points of the margins on the sides
        // that bind (A4's width, Letter's height).
        const int near = margin + 2 * dpi / 72;
        if (paper == Paper::A4)
            EXPECT_TRUE(ink_between(0, near, 0, h));
        else
            EXPECT_TRUE(ink_between(0, w, 0, near));
    }
}

}  // namespace
}  // namespace orvex
