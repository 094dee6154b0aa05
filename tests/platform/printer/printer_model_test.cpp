// The printer model: job bytes to characters on lines, columns and pages, with no PDF between.

#include <gtest/gtest.h>

#include <string>

#include "platform/printer/printer_model.h"

namespace orvex {
namespace {

// A whole job laid out at once: its pages, each with its characters in printing order.
using PrintedPage = std::vector<PrintedCharacter>;
std::vector<PrintedPage> lay_out_job(std::string_view job) {
    struct Pages : PaperOutput {
        std::vector<PrintedPage> pages{1};
        void print(const PrintedCharacter& character) override { pages.back().push_back(character); }
        void end_page() override { pages.emplace_back(); }
    } out;
    PrinterModel model(out);
    model.feed(job);
    model.finish();
    out.pages.pop_back();  // the page the last end began, never printed on
    return std::move(out.pages);
}

// Pages as text a reader can check: each page in brackets, its characters in runs of one
// style side by side, "line:column text" with "b" for emphasized and "c" for condensed after
// the column, or "line:@position" where a run is off its pitch's columns.
std::string describe(const std::vector<PrintedPage>& pages) {
    std::string out;
    for (const PrintedPage& page : pages) {
        out += '[';
        const PrintedCharacter* last = nullptr;
        for (const PrintedCharacter& c : page) {
            PrinterPitch pitch = printer_pitch(c.pitch);
            bool joins = last && last->line == c.line && last->pitch == c.pitch && last->emphasis == c.emphasis &&
                         last->position + pitch.advance == c.position;
            if (!joins) {
                if (last) out += "; ";
                out += std::to_string(c.line) + ':';
                int offset = c.position - pitch.margin;
                out += offset >= 0 && offset % pitch.advance == 0 ? std::to_string(offset / pitch.advance)
                                                                  : '@' + std::to_string(c.position);
                if (c.emphasis == Emphasis::On) out += 'b';
                if (c.pitch == Pitch::Condensed) out += 'c';
                out += ' ';
            }
            out += static_cast<char>(c.code);
            last = &c;
        }
        out += ']';
    }
    return out;
}

std::string feeds(int n, const char* feed = "\r\n") {
    std::string out;
    for (int i = 0; i < n; ++i) out += feed;
    return out;
}

std::string blank_pages(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += "[]";
    return out;
}

struct LayoutCase {
    std::string job;
    std::string pages;
};

TEST(PrinterModel, BytesToLinesColumnsStylesAndPages) {
    const std::string w80(80, 'w'), c132(132, 'c');
    const LayoutCase cases[] = {
        {"", "[]"},                                      // nothing printed: one blank page
        {"ab\r\ncd", "[0:0 ab; 1:0 cd]"},                // CR LF: next line, first column
        {"feed\nline", "[0:0 feed; 1:4 line]"},          // LF keeps the column
        {"left\r   right", "[0:0 left; 0:0    right]"},  // CR alone: back over the line
        {std::string("a\x01\x1bXb\x7f"
                     "c\x08\x1b") +
             '\0' + "d",
         "[0:0 abcd]"},  // codes take no place
        {"\x1b"
         "Eab\x1b"
         "Fc",
         "[0:0b ab; 0:2 c]"},  // ESC E / ESC F
        {"\x1b\x1b"
         "E",
         "[0:0 E]"},  // ESC's code is the next byte, ESC too
        {"\x0f"
         "ab\x12\r\ncd",
         "[0:0c ab; 1:0 cd]"},  // SI / DC2
        {"ab\x0f"
         "cd\r\x0f"
         "e",
         "[0:0 ab; 0:@24c cd; 0:0c e]"},  // a pitch change leaves the carriage
        {"\x0f"
         "a\x12"
         "b",
         "[0:0c a; 0:@25 b]"},
        {w80 + "x", "[0:0 " + w80 + "; 1:0 x]"},               // past the 80th column: next line
        {"\x0f" + c132 + "x", "[0:0c " + c132 + "; 1:0c x]"},  // 132 condensed
        {w80 + "\nx", "[0:0 " + w80 + "; 2:0 x]"},             // a line feed at the end, then a wrap
        {feeds(65) + w80 + "x", "[65:0 " + w80 + "][0:0 x]"},  // a wrap off the last line ends the page
        {feeds(66) + "x", "[][0:0 x]"},                        // the 67th line is the next page's first
        {feeds(66, "\n"), "[]"},                               // a full page adds no blank one
        {feeds(67, "\n"), "[][]"},
        {"x\fy", "[0:0 x][0:1 y]"},  // FF keeps the column
        {"\f", "[]"},
        {"\f\f", "[][]"},  // each form feed ejects a sheet
        {"\x1b"
         "Ea\f\x0f"
         "b",
         "[0:0b a][0:@12bc b]"},  // styles outlast the page
        {"a b", "[0:0 a b]"},     // a space takes its place
        {" ", "[0:0  ]"},         // and uses the page
        // Blank pages in a row: the first ten come out, the rest of the run is dropped.
        {std::string(1'000'000, '\f'), blank_pages(10)},
        {feeds(66 * 12, "\n"), blank_pages(10)},  // fed pages are blank too
        {"x" + std::string(12, '\f') + "y" + std::string(12, '\f'),
         "[0:0 x]" + blank_pages(10) + "[0:1 y]" + blank_pages(10)},
    };
    for (const auto& c : cases) EXPECT_EQ(describe(lay_out_job(c.job)), c.pages) << ::testing::PrintToString(c.job);
}

struct Recorder final : PaperOutput {
    std::vector<PrintedCharacter> characters;
    std::vector<size_t> page_ends;  // characters printed before each
    void print(const PrintedCharacter& c) override { characters.push_back(c); }
    void end_page() override { page_ends.push_back(characters.size()); }
};

TEST(PrinterModel, StateBetweenBytesIsExplicit) {
    Recorder out;
    PrinterModel model(out);
    model.feed(
        "\x1b"
        "Eab\r\n\x0f\x1b");
    PrinterState want;
    want.line = 1;
    want.position = 24;  // the carriage stays after "ab"; CR acts at the next character
    want.at_margin = true;
    want.pitch = Pitch::Condensed;
    want.emphasis = Emphasis::On;
    want.escape_pending = true;
    want.page_used = want.page_printed = true;
    EXPECT_EQ(model.state(), want);
    model.feed("F\f");
    EXPECT_EQ(model.state().emphasis, Emphasis::Off);
    EXPECT_FALSE(model.state().escape_pending);
    EXPECT_EQ(model.state().line, 0);
    EXPECT_FALSE(model.state().page_used);
    EXPECT_EQ(model.pages(), 1);
    model.finish();  // the ejected page was the last one
    EXPECT_EQ(model.pages(), 1);
    EXPECT_EQ(out.page_ends, std::vector<size_t>{2});
}

TEST(PrinterModel, PiecesOfAnySizeLayOutAsTheWhole) {
    std::string job =
        "\x1b"
        "EHead\x1b"
        "F\r\n\x0f" +
        std::string(140, 'c') + "\x12\x1b";
    job += "Xq" + feeds(70, "\n") + "end\f" + std::string(90, 'w');
    Recorder whole;
    PrinterModel reference(whole);
    reference.feed(job);
    reference.finish();
    for (size_t piece = 1; piece <= 9; ++piece) {
        Recorder out;
        PrinterModel model(out);
        for (size_t at = 0; at < job.size(); at += piece) model.feed(std::string_view(job).substr(at, piece));
        model.finish();
        EXPECT_EQ(out.characters, whole.characters) << piece;
        EXPECT_EQ(out.page_ends, whole.page_ends) << piece;
        EXPECT_EQ(model.state(), reference.state()) << piece;
    }
}

}  // namespace
}  // namespace orvex
