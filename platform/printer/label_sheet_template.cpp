/*
 * Reads a directory of XML label templates into memory and turns single templates into sheets
 * measured in points. read_templates loads paper sizes and template files into one TemplateSet;
 * each_template walks it, and SheetBuilder resolves, checks and lays out the template it is given.
 * A search by name builds just the first match, while a listing builds each template it walks.
 * Nothing is cached: both read the directory anew, and the set has to outlive the nodes and
 * builders that refer into it. A finished sheet holds its own copies and needs the set no longer.
 */
#include "platform/printer/label_sheet_template.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "platform/text/terminal_text.h"

namespace orvex {

namespace fs = std::filesystem;

// A variable that is set but empty counts as unset and gives the default directory.
fs::path label_template_directory() {
    const char* setting = std::getenv("ORVEX_LABEL_TEMPLATES");
    return setting && *setting ? fs::path(setting) : fs::path(std::string(default_label_template_directory));
}

namespace {

// Only ASCII letters change, so the other bytes of UTF-8 text pass through as they are and the
// locale plays no part.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A name as a person may type it: any case, "-", "_" or blanks between the words.
std::string name_key(std::string_view text) {
    std::string out;
    for (char c : lower(text)) {
        bool gap = c == ' ' || c == '-' || c == '_' || c == '\t';
        // A gap is written once and not at the start, so "Avery--5160" and " avery_5160" both
        // become "avery 5160". "avery5160" has no gap and stays a different key.
        if (gap) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string missing_directory(const fs::path& directory) {
    return "no label sheet templates in " + printable_text(directory.string()) +
           ": install the Debian package glabels-data (apt install glabels-data)";
}

// One template file, whole in memory while its templates are looked at.
struct TemplateFile {
    fs::path path;
    pugi::xml_document document;
};

// Turns the parser's byte offset into a line number from 1 by reading the file again and counting
// the line ends before it. The result is 0 when the file cannot be reopened.
int line_of(const fs::path& path, std::ptrdiff_t offset) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return 0;
    int line = 1;
    for (std::ptrdiff_t at = 0; at < offset; ++at) {
        int c = std::fgetc(f);
        if (c == EOF) break;
        if (c == '\n') ++line;
    }
    std::fclose(f);
    return line;
}

Result<void, std::string> load(TemplateFile& file, const char* root) {
    pugi::xml_parse_result parsed = file.document.load_file(file.path.c_str());
    if (parsed.status == pugi::status_file_not_found || parsed.status == pugi::status_io_error)
        return fail(printable_text(file.path.string()) + " cannot be read");
    if (!parsed)
        return fail(printable_text(file.path.string()) + " is damaged: line " +
                    std::to_string(line_of(file.path, parsed.offset)) + ": " + parsed.description());
    // Whole XML of another kind would otherwise pass as a file that merely holds no templates or
    // papers.
    if (std::string_view(file.document.document_element().name()) != root)
        return fail(printable_text(file.path.string()) + " is damaged: it is not a " + root + " file");
    return {};
}

// The template files of the directory in name order, each read whole, and the paper sizes.
struct TemplateSet {
    // Held by pointer because a pugi::xml_document cannot be copied and its nodes refer into it;
    // the vector can grow without disturbing them.
    std::vector<std::unique_ptr<TemplateFile>> files;
    std::map<std::string, std::pair<double, double>> papers;  // by id, lower case
};

Result<TemplateSet, std::string> read_templates(const fs::path& directory) {
    std::error_code ec;
    if (!fs::is_directory(directory, ec)) return fail(missing_directory(directory));
    TemplateSet set;
    std::vector<fs::path> paths;
    // An error on opening or on a step ends the loop with ec set, and the check after it fails the
    // whole read instead of returning a short list.
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.ends_with("-templates.xml")) paths.push_back(it->path());
    }
    if (ec) return fail(printable_text(directory.string()) + " cannot be read");
    // Directory order is unspecified. Sorting fixes which template a search meets first and the
    // order of a listing.
    std::ranges::sort(paths);
    TemplateFile papers{directory / "paper-sizes.xml", {}};
    // With neither paper sizes nor templates the message says what to install. With templates but
    // no paper sizes, load below reports that one file as unreadable.
    if (!fs::exists(papers.path, ec) && paths.empty()) return fail(missing_directory(directory));
    TRY(load(papers, "Glabels-paper-sizes"));
    for (pugi::xml_node size : papers.document.document_element().children("Paper-size")) {
        auto width = template_length(size.attribute("width").value());
        auto height = template_length(size.attribute("height").value());
        // An unusable size is left out without failing the set; a template that names that paper
        // fails later, in build. When an id is repeated, the last usable entry stays.
        if (width && height && *width > 0 && *height > 0)
            set.papers[lower(size.attribute("id").value())] = {*width, *height};
    }
    for (const fs::path& path : paths) {
        auto file = std::make_unique<TemplateFile>();
        file->path = path;
        TRY(load(*file, "Glabels-templates"));
        set.files.push_back(std::move(file));
    }
    return set;
}

constexpr size_t most_cells = 5000;

// A template's values turned into a sheet; the one line of what is wrong with them.
class SheetBuilder {
public:
    SheetBuilder(const TemplateSet& set, const TemplateFile& file) : set_(set), file_(file) {}

    // Brand and part come from the caller and remain the sheet's name even when `equiv` leads to
    // another node for everything else. what_ is set before the first check because the failure
    // messages begin with it.
    Result<LabelSheet, std::string> build(pugi::xml_node node, std::string brand, std::string part) {
        LabelSheet sheet;
        sheet.brand = std::move(brand);
        sheet.part = std::move(part);
        what_ = "template \"" + sheet.name() + "\" of " + printable_text(file_.path.string());
        // An equivalent names its base by part, under the same brand, in any of the files.
        for (int depth = 0; node.attribute("equiv"); ++depth) {
            std::string base = node.attribute("equiv").value();
            // At most eight steps are followed, so templates that name each other in a circle end
            // in a message, not an endless loop. The brand is that of the template reached so far.
            pugi::xml_node found = depth < 8 ? find_part(node.attribute("brand").value(), base) : pugi::xml_node();
            if (!found) return bad("its equivalent \"" + printable_text(base) + "\" is not there");
            node = found;
        }
        sheet.description = printable_text(node.attribute("_description").value());
        if (sheet.description.empty()) sheet.description = printable_text(node.attribute("description").value());
        sheet.paper = printable_text(node.attribute("size").value());
        // A paper called "other" has no entry to look up, so the template has to carry both sizes
        // itself.
        if (lower(sheet.paper) == "other") {
            TRY(length(node, "width", sheet.paper_width));
            TRY(length(node, "height", sheet.paper_height));
        } else {
            auto paper = set_.papers.find(lower(sheet.paper));
            if (paper == set_.papers.end()) return bad("its paper \"" + sheet.paper + "\" is not in paper-sizes.xml");
            std::tie(sheet.paper_width, sheet.paper_height) = paper->second;
        }
        pugi::xml_node label;
        // The first Label- child alone decides the shape, margin and cells; later ones are not
        // looked at.
        for (pugi::xml_node child : node.children()) {
            std::string_view kind = child.name();
            if (kind.starts_with("Label-")) {
                label = child;
                break;
            }
        }
        std::string_view kind = label ? label.name() : "";
        if (kind == "Label-rectangle" || kind == "Label-ellipse") {
            sheet.shape = kind == "Label-rectangle" ? LabelShape::Rectangle : LabelShape::Ellipse;
            TRY(length(label, "width", sheet.width));
            TRY(length(label, "height", sheet.height));
        } else if (kind == "Label-round" || kind == "Label-cd") {
            sheet.shape = kind == "Label-round" ? LabelShape::Round : LabelShape::Cd;
            TRY(length(label, "radius", sheet.radius));
            // The box of a disc is its diameter each way: radius 60 gives 120 by 120. The hole
            // read below is a radius too, which is why it is compared with radius and not with
            // width.
            sheet.width = sheet.height = 2 * sheet.radius;
            if (sheet.shape == LabelShape::Cd) {
                TRY(length(label, "hole", sheet.hole));
                if (sheet.hole >= sheet.radius) return bad("its hole is as wide as the disc");
                // A card-sized disc is cut to its width and height.
                if (label.attribute("width")) TRY(length(label, "width", sheet.width));
                if (label.attribute("height")) TRY(length(label, "height", sheet.height));
            }
        } else {
            return bad("it has no label shape");
        }
        if (pugi::xml_node margin = label.child("Markup-margin")) {
            auto m = template_length(margin.attribute("size").value());
            // Unlike the sizes that go through length, a margin may be 0, which is also what a
            // label without this element keeps.
            if (!m || *m < 0) return bad("its Markup-margin is not a length");
            sheet.margin = *m;
        }
        // This has to follow the shape, since add_cells copies sheet.width and sheet.height into
        // each cell. Several Layouts add to the same list.
        for (pugi::xml_node layout : label.children("Layout")) TRY(add_cells(layout, sheet));
        if (sheet.cells.empty()) return bad("it has no Layout");
        // Row by row down the sheet, whichever layout a cell comes from.
        std::ranges::stable_sort(sheet.cells, [](const LabelArea& a, const LabelArea& b) {
            // Tops within 0.01 point count as one row, so cells at y 36.000 and 36.004 are ordered
            // by x.
            if (std::abs(a.y - b.y) > 0.01) return a.y < b.y;
            return a.x < b.x;
        });
        return sheet;
    }

private:
    Result<LabelSheet, std::string> bad(const std::string& why) const {
        return fail(what_ + " cannot be used: " + why);
    }
    Result<void, std::string> length(pugi::xml_node node, const char* attribute, double& out) const {
        auto value = template_length(node.attribute(attribute).value());
        // A missing attribute reads as empty text, which template_length refuses, so an absent
        // size fails just as a malformed, zero or negative one does. `out` is left alone on
        // failure.
        if (!value || *value <= 0 || *value > 1e5)
            return fail(what_ + " cannot be used: its " + node.name() + " " + attribute + " is not a length");
        out = *value;
        return {};
    }
    Result<void, std::string> add_cells(pugi::xml_node layout, LabelSheet& sheet) const {
        int nx = layout.attribute("nx").as_int(0), ny = layout.attribute("ny").as_int(0);
        // An offset or step left out (or left empty) is 0, as for a single row or column.
        auto at = [&](const char* attribute) {
            std::string_view value = layout.attribute(attribute).value();
            return value.empty() ? std::optional<double>(0) : template_length(value);
        };
        auto x0 = at("x0"), y0 = at("y0"), dx = at("dx"), dy = at("dy");
        // The four optionals are tested before dx and dy are dereferenced; keep that order. A
        // count left out was read as 0 and fails here. Steps may be 0 but not negative, while x0
        // and y0 may be negative.
        if (nx < 1 || ny < 1 || nx > 1000 || ny > 1000 || !x0 || !y0 || !dx || !dy || *dx < 0 || *dy < 0)
            return fail(what_ + " cannot be used: a Layout is not nx, ny, x0, y0, dx and dy");
        // The makers' largest sheets hold a few hundred labels; a sheet of thousands is a
        // damaged file, and would cost memory on every sheet drawn.
        if (sheet.cells.size() + static_cast<size_t>(nx) * static_cast<size_t>(ny) > most_cells)
            return fail(what_ + " cannot be used: it has more than " + std::to_string(most_cells) + " cells");
        for (int row = 0; row < ny; ++row)
            for (int column = 0; column < nx; ++column)
                sheet.cells.push_back({*x0 + column * *dx, *y0 + row * *dy, sheet.width, sheet.height});
        return {};
    }
    // The brand is compared in any case, the part exactly. The first match in file order wins, and
    // an empty node, which tests false, stands for none.
    pugi::xml_node find_part(std::string_view brand, std::string_view part) const {
        for (const auto& file : set_.files)
            for (pugi::xml_node t : file->document.document_element().children("Template"))
                if (lower(t.attribute("brand").value()) == lower(brand) && t.attribute("part").value() == part)
                    return t;
        return {};
    }

    const TemplateSet& set_;
    const TemplateFile& file_;
    std::string what_;
};

// Each template of the set in file order, with the file it is in; `visit` returns false to stop.
template <typename Visit>
void each_template(const TemplateSet& set, Visit visit) {
    // The return leaves both loops, so a visitor that says stop sees no template from later files
    // either.
    for (const auto& file : set.files)
        for (pugi::xml_node t : file->document.document_element().children("Template"))
            if (!visit(*file, t)) return;
}

}  // namespace

std::optional<double> template_length(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    double value = 0;
    // from_chars ignores the locale, so the decimal sign is a point everywhere. It also accepts
    // "inf" and "nan", which the isfinite test turns away.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end == text.data() || !std::isfinite(value)) return std::nullopt;
    // Everything after the number is the unit, blanks included, so "2 in" is refused while "2in"
    // is 144 points. "66.7mm" gives 66.7 * 72 / 25.4, about 189.07. Signs are not judged here;
    // callers refuse negative lengths where they matter.
    std::string unit = lower(std::string_view(end, text.data() + text.size()));
    if (unit.empty() || unit == "pt") return value;
    if (unit == "in") return value * 72;
    if (unit == "mm") return value * 72 / 25.4;
    if (unit == "cm") return value * 720 / 25.4;
    if (unit == "pc") return value * 12;
    return std::nullopt;
}

std::string label_sheet_media(const LabelSheet& sheet) {
    const std::string paper = lower(sheet.paper);
    if (paper == "us-letter") return "Letter";
    if (paper == "us-legal") return "Legal";
    if (paper == "us-executive") return "Executive";
    // An "a" followed by one or two digits is taken as an A size, so "a4" gives "A4". The lower
    // bound on the length keeps a bare "a" out, as the digit search alone would let it through.
    if (paper.size() >= 2 && paper.size() <= 3 && paper[0] == 'a' &&
        paper.find_first_not_of("0123456789", 1) == std::string::npos)
        return "A" + paper.substr(1);
    char custom[64];
    // Points go back to millimetres with one decimal: 612 by 792 points becomes
    // "Custom.215.9x279.4mm".
    std::snprintf(
        custom, sizeof custom, "Custom.%.1fx%.1fmm", sheet.paper_width * 25.4 / 72, sheet.paper_height * 25.4 / 72);
    return custom;
}

LabelArea LabelSheet::text_area(const LabelArea& cell) const {
    const double cx = cell.x + cell.width / 2, cy = cell.y + cell.height / 2;
    // Shrinks a box by the margin on each side about the cell's centre. A margin larger than half
    // the box leaves a size of 0 at the centre, not a negative one.
    auto centred = [&](double w, double h) {
        w = std::max(0.0, w - 2 * margin);
        h = std::max(0.0, h - 2 * margin);
        return LabelArea{cx - w / 2, cy - h / 2, w, h};
    };
    switch (shape) {
    case LabelShape::Rectangle: return centred(cell.width, cell.height);
    // The largest square in a circle has the side radius * sqrt(2): radius 50 with margin 5 leaves
    // 70.7 - 10, about 60.7. The ellipse below is the same rule with each axis scaled on its own.
    case LabelShape::Round: return centred(radius * std::sqrt(2.0), radius * std::sqrt(2.0));
    case LabelShape::Ellipse: return centred(cell.width / std::sqrt(2.0), cell.height / std::sqrt(2.0));
    case LabelShape::Cd: break;
    }
    // Between the hole and the disc's top: the band whose top corners touch the edge and
    // whose area is largest, no wider than a card-sized disc is cut.
    const double outer = std::max(0.0, radius - margin), inner = hole + margin;
    const double half_cut = std::max(0.0, cell.width / 2 - margin);
    // Stays an empty area if the margins leave no room between hole and edge, because no step then
    // has an area above 0.
    LabelArea best{cx, cy - inner, 0, 0};
    for (int step = 1; step <= 200; ++step) {
        // Tries 200 heights for the band's top and keeps the largest area. With inner 10 and outer
        // 60, step 100 puts the top at 35, where the half width is sqrt(3600 - 1225), about 48.7,
        // unless half_cut is smaller.
        double top = inner + (outer - inner) * step / 200.0;  // above the centre
        double half = std::min(half_cut, std::sqrt(std::max(0.0, outer * outer - top * top)));
        double area = 2 * half * (top - inner);
        if (area > best.width * best.height) best = {cx - half, cy - top, 2 * half, top - inner};
    }
    // A disc cut lower than its band: the band stops at the card's top.
    double card_top = cell.y + margin;
    if (best.y < card_top) {
        // The height is reduced before y moves, since it needs the old y; the bottom edge stays
        // put. A band at 95 of height 30 with card_top 105 becomes 105 and 20. A band wholly above
        // the card goes negative and is set to 0 below.
        best.height -= card_top - best.y;
        best.y = card_top;
    }
    best.height = std::max(0.0, best.height);
    return best;
}

Result<LabelSheet, std::string> find_label_sheet(std::string_view name, const fs::path& directory) {
    auto set = read_templates(directory);
    if (!set) return fail(set.error());
    const std::string wanted = name_key(name);
    // Empty means that no name matched. A template that matched but could not be built is held
    // here as its own failure, so the two cases give different messages.
    std::optional<Result<LabelSheet, std::string>> found;
    each_template(*set, [&](const TemplateFile& file, pugi::xml_node t) {
        std::string brand = printable_text(t.attribute("brand").value()),
                    part = printable_text(t.attribute("part").value());
        // Brand and part are joined before the key is made, so blanks or dashes inside either
        // compare as they do in the typed name. Templates that do not match are skipped unbuilt,
        // and bad values in them do no harm.
        if (name_key(brand + " " + part) != wanted) return true;
        found = SheetBuilder(*set, file).build(t, brand, part);
        return false;
    });
    if (!found)
        return fail("no label sheet is named \"" + printable_text(name) +
                    "\" (orvexdb labels WORDS lists the sheets whose names or descriptions hold the words)");
    return std::move(*found);
}

Result<std::vector<LabelSheet>, std::string> list_label_sheets(const std::vector<std::string>& words,
                                                               const fs::path& directory) {
    auto set = read_templates(directory);
    if (!set) return fail(set.error());
    std::vector<std::string> wanted;
    for (const std::string& w : words) wanted.push_back(lower(w));
    std::vector<LabelSheet> out;
    // The visitor can only say go on or stop, so the error is carried out through this variable.
    std::optional<std::string> problem;
    each_template(*set, [&](const TemplateFile& file, pugi::xml_node t) {
        auto sheet = SheetBuilder(*set, file)
                         .build(t,
                                printable_text(t.attribute("brand").value()),
                                printable_text(t.attribute("part").value()));
        // One template that cannot be built fails the whole listing, even if it would not have
        // matched the words.
        if (!sheet) {
            problem = sheet.error();
            return false;
        }
        std::string text = lower(sheet->brand + " " + sheet->part + " " + sheet->description + " " + sheet->paper);
        // Words match as parts of the text, so "516" finds part 5160, and all of them have to be
        // present. With no words all_of is true and each template is listed.
        if (std::ranges::all_of(wanted, [&](const std::string& w) { return text.find(w) != std::string::npos; }))
            out.push_back(std::move(*sheet));
        return true;
    });
    if (problem) return fail(*problem);
    return out;
}

}  // namespace orvex
