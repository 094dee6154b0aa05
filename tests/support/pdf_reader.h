#pragma once
// A printed job's PDF read back as a reader sees it, with poppler's pdftotext and pdffonts:
// each page as its 66 printer lines, every character at the column it was drawn in.

#include <filesystem>
#include <string>
#include <vector>

namespace orvex::testing {

// The standard output of a program run without a shell ("" when it cannot be run).
std::string output_of(const std::vector<std::string>& argv);

// Each page's 66 lines (trailing blanks dropped), from the word boxes pdftotext gives. A
// column counts in the pitch the word was drawn in: 10 or about 17 characters per inch.
using PdfPage = std::vector<std::string>;
std::vector<PdfPage> pdf_pages(const std::filesystem::path& pdf);

// Each page's words where pdftotext finds them: points from the page's top left.
struct PdfWord {
    double x_min, y_min, x_max, y_max;
    std::string text;
};
struct PdfWordPage {
    double width = 0, height = 0;
    std::vector<PdfWord> words;
};
std::vector<PdfWordPage> pdf_words(const std::filesystem::path& pdf);

std::string pdf_layout_text(const std::filesystem::path& pdf);  // pdftotext -layout
std::string pdf_fonts(const std::filesystem::path& pdf);        // pdffonts

}  // namespace orvex::testing
