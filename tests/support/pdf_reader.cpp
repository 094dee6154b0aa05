/*
 * Reads PDFs back by running the pdftotext and pdffonts commands and capturing what they print.
 * Word boxes are parsed into pages first; pdf_pages then puts each word back on the character grid
 * the job renderer defines, so that a test can compare lines and columns as printed.
 */
#include "tests/support/pdf_reader.h"

#include "platform/printer/job_renderer.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <regex>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace orvex::testing {

// The command is looked up on PATH. Empty text means that it could not be started or printed
// nothing; its exit status is not passed on.
std::string output_of(const std::vector<std::string>& argv) {
    int out[2];
    // Close-on-exec keeps the pipe's own descriptors out of the child, which holds just the copy
    // on descriptor 1. The parent must close its write end before reading, or the read would never
    // see the end.
    if (::pipe2(out, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char buffer[65536];
    ssize_t n;
    while (spawned == 0 && (n = ::read(out[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    ::close(out[0]);
    if (spawned != 0) return {};
    int status = 0;
    ::waitpid(pid, &status, 0);
    return text;
}

namespace {

// The sheet a page was drawn on, told by its width.
Paper paper_of_width(double width) {
    // Within one unit of A4's width counts as A4; every other width is taken as Letter.
    return std::abs(width - paper_size(Paper::A4).width) < 1 ? Paper::A4 : Paper::Letter;
}

std::string unescaped(std::string s) {
    // The ampersand comes last so that nothing is decoded twice: "&amp;lt;" becomes "&lt;", not
    // "<".
    static const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (auto [from, to] : entities)
        for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1))
            s.replace(at, std::strlen(from), to);
    return s;
}

std::vector<std::string> utf8_chars(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte tells the length of the character, which holds for valid UTF-8 only.
        size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

std::vector<PdfWordPage> pdf_words(const std::filesystem::path& pdf) {
    std::string xml = output_of({"pdftotext", "-bbox", pdf.string(), "-"});
    static const std::regex page_re(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
    static const std::regex word_re(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<PdfWordPage> pages;
    size_t pos = 0;
    while (pos < xml.size()) {
        size_t end = xml.find('\n', pos);
        if (end == std::string::npos) end = xml.size();
        std::string line = xml.substr(pos, end - pos);
        pos = end + 1;
        std::smatch m;
        // A page is added even when no words follow, so blank pages keep their place in the count.
        if (std::regex_search(line, m, page_re))
            pages.push_back({std::stod(m[1]), std::stod(m[2]), {}});
        else if (std::regex_search(line, m, word_re) && !pages.empty())
            pages.back().words.push_back(
                {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), unescaped(m[5])});
    }
    return pages;
}

std::vector<PdfPage> pdf_pages(const std::filesystem::path& pdf) {
    std::vector<std::vector<std::vector<std::string>>> cells;  // page, line, column
    for (const PdfWordPage& page : pdf_words(pdf)) {
        cells.emplace_back(66);
        for (const PdfWord& word : page.words) {
            double x_min = word.x_min, y_min = word.y_min, x_max = word.x_max;
            auto chars = utf8_chars(word.text);
            if (chars.empty()) continue;
            const PageGrid grid = page_grid(paper_of_width(page.width));
            // The average character width tells the pitch: with a normal advance of 7.2 the limit
            // is 5.76, so 10 characters across 50 are condensed. From there on the grid's exact
            // advance replaces the measured one.
            double advance = (x_max - x_min) / static_cast<double>(chars.size());
            const Pitch pitch = advance < 0.8 * grid.advance(Pitch::Normal) ? Pitch::Condensed : Pitch::Normal;
            double left = grid.line_start(pitch);
            advance = grid.advance(pitch);
            // Rounding to the nearest cell absorbs small offsets in the reported boxes.
            long row = std::lround((y_min - grid.top) / grid.line_pitch);
            long column = std::lround((x_min - left) / advance);
            // Words off the 66 lines or left of the grid are dropped; the test for negatives must
            // come before the casts to size_t.
            if (row < 0 || row >= 66 || column < 0) continue;
            auto& cells_of_line = cells.back()[static_cast<size_t>(row)];
            for (size_t i = 0; i < chars.size(); ++i) {
                size_t at = static_cast<size_t>(column) + i;
                // Gaps fill with blanks: a word at column 5 of an empty line gets five before it.
                // A cell is a string because one character may take several bytes.
                if (cells_of_line.size() <= at) cells_of_line.resize(at + 1, " ");
                cells_of_line[at] = chars[i];
            }
        }
    }
    std::vector<PdfPage> pages;
    for (auto& page : cells) {
        PdfPage lines;
        for (auto& line : page) {
            // Trailing blanks go, but empty lines stay, so each page has 66 entries and an index
            // is a line number from 0.
            std::string text;
            for (auto& c : line) text += c;
            while (!text.empty() && text.back() == ' ') text.pop_back();
            lines.push_back(text);
        }
        pages.push_back(std::move(lines));
    }
    return pages;
}

// Here pdftotext arranges the columns itself, without the grid used by pdf_pages.
std::string pdf_layout_text(const std::filesystem::path& pdf) {
    return output_of({"pdftotext", "-layout", pdf.string(), "-"});
}

std::string pdf_fonts(const std::filesystem::path& pdf) { return output_of({"pdffonts", pdf.string()}); }

}  // namespace orvex::testing
