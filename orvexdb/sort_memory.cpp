/*
 * Finds and replaces one folder's line in the small text file that remembers sort fields. Lookup
 * and rewrite share a splitter and a strict parser, so a line the lookup skips is also one the
 * rewrite drops. Nothing is written to disk here: the rewrite hands the new bytes back to its
 * caller.
 */
#include "orvexdb/sort_memory.h"

#include <charconv>
#include <vector>

namespace orvex::orvexdb {

namespace {

// One line a folder: "NUMBER FIELD ascending|descending".
struct Line {
    int folder = 0;
    SortKey key;
};

std::optional<Line> parse_line(std::string_view text) {
    Line line;
    auto number = [&](int& out) {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        // A number too large for an int sets ec, so the line counts as damaged instead of holding
        // a wrong value.
        if (ec != std::errc() || end == text.data()) return false;
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
        // Exactly one blank may follow: "12 3 descending" parses, but with two blanks the next
        // from_chars meets a blank and fails.
        if (!text.starts_with(' ')) return false;
        text.remove_prefix(1);
        return true;
    };
    if (!number(line.folder) || !number(line.key.field)) return std::nullopt;
    if (text == "ascending")
        line.key.direction = SortDirection::Ascending;
    else if (text == "descending")
        line.key.direction = SortDirection::Descending;
    else
        return std::nullopt;
    if (line.folder < 1 || line.key.field < 1 || line.key.field > 21) return std::nullopt;
    return line;
}

// The views point into `bytes`, which must outlive them. A last line without a line feed is still
// returned.
std::vector<std::string_view> lines_of(std::string_view bytes) {
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        auto end = bytes.find('\n');
        lines.push_back(bytes.substr(0, end));
        if (end == std::string_view::npos) break;
        bytes.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace

std::optional<SortKey> remembered_sort(const DataDirectory& dir, int folder_number) {
    auto bytes = dir.read(sort_memory_file);
    if (!bytes) return std::nullopt;
    for (auto text : lines_of(*bytes))
        if (auto line = parse_line(text); line && line->folder == folder_number) return line->key;
    return std::nullopt;
}

Outcome<std::string> with_remembered_sort(const DataDirectory& dir, int folder_number, SortKey key) {
    // A failed read is passed on, not taken as an empty file, because the result replaces the
    // lines of the other folders too.
    auto bytes = TRY(dir.read(sort_memory_file));
    std::string out;
    for (auto text : lines_of(bytes)) {
        auto line = parse_line(text);
        if (!line || line->folder == folder_number) continue;  // damaged lines go: nothing can use them
        out += std::string(text) + "\n";
    }
    // The folder's line moves to the end: setting folder 3 to field 7 turns "3 2 ascending", "5 1
    // descending" into "5 1 descending", "3 7 ascending".
    out += std::to_string(folder_number) + " " + std::to_string(key.field) +
           (key.direction == SortDirection::Descending ? " descending" : " ascending") + "\n";
    return out;
}

}  // namespace orvex::orvexdb
