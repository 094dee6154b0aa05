#pragma once
// Sheets of sticky labels as their makers lay them out, read from the sheet template files of
// Debian's glabels-data (XML, one file per maker and market, plus paper-sizes.xml): the paper,
// the cells in the order labels fill them, the shape of a cell and the margin its text keeps.
// The files are read where the package puts them, never copied into the project; a file that
// is missing or damaged is one line that says so.
//
// A template is named as its file names it, brand and part: "Avery 5160", "avery-5160" and
// "AVERY 5160" are the same sheet. A template that is the same sheet as another under another
// part number (`equiv`) is that one's layout under its own name.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace orvex {

// Where Debian puts the templates; ORVEX_LABEL_TEMPLATES names another directory.
inline constexpr std::string_view default_label_template_directory = "/usr/share/libglabels-3.0/templates";
std::filesystem::path label_template_directory();

enum class LabelShape { Rectangle, Round, Ellipse, Cd };

// Lengths are in points (1/72 inch), x to the right and y down from the sheet's top left.
struct LabelArea {
    double x = 0, y = 0, width = 0, height = 0;
};

struct LabelSheet {
    std::string brand, part, description;  // as the file gives them (UTF-8)
    std::string paper;                     // the paper's id ("US-Letter", "A4"), or "Other"
    double paper_width = 0, paper_height = 0;
    LabelShape shape = LabelShape::Rectangle;
    double width = 0, height = 0;  // the cell's box; a round or cd label's is its disc's
    double radius = 0, hole = 0;   // round and cd labels
    double margin = 0;             // kept clear inside the shape's edge
    std::vector<LabelArea> cells;  // every cell's box, row by row down the sheet

    std::string name() const { return brand + " " + part; }
    // Where the text of a cell at `cell` goes: the largest rectangle of the shape's inside that
    // the margin leaves (above the hole on a cd), at the cell's place.
    LabelArea text_area(const LabelArea& cell) const;
};

// The sheet's paper as the spooler's media option takes it: "Letter", "A4", or
// "Custom.WIDTHxHEIGHTmm" for a paper the spooler may not know by name.
std::string label_sheet_media(const LabelSheet& sheet);

// Converts a template length ("2.625in", "66.7mm", "1.2cm", "9pt", "1pc", or bare points).
std::optional<double> template_length(std::string_view text);

// The sheet `name` names. Fails with one line: no such template, no template directory (and
// what to install), a file that cannot be read or is not whole XML, a template whose values
// cannot make a sheet.
Result<LabelSheet, std::string> find_label_sheet(std::string_view name,
                                                 const std::filesystem::path& directory = label_template_directory());

// Every template whose brand, part, description or paper contains each of `words` (any case),
// in the order of their files, equivalents included.
Result<std::vector<LabelSheet>, std::string> list_label_sheets(
    const std::vector<std::string>& words, const std::filesystem::path& directory = label_template_directory());

}  // namespace orvex
