/*
 * Writes a folder's live records as CSV text and turns the edited text back into a list of
 * changes. read_edit_file compares each row with the record its number names, so it needs the same
 * folder contents that edit_file_text wrote from, loaded whole. When it finds problems it returns
 * those instead of changes, and with_problems puts them above the rows as comments. That text can
 * go through read_edit_file again, because comment_block passes over whatever comments stand at
 * the top.
 */
#include "orvexdb/edit_file.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "folderstore/folder_layout.h"
#include "orvexdb/cell_values.h"
#include "orvexdb/import_plan.h"
#include "orvexdb/record_cells.h"

namespace orvex::orvexdb {

using namespace folderstore;

namespace {

// Each line has to start with "#" and end with a line feed: comment_block knows the lines by the
// first, and with_problems counts them by the second.
std::string help_lines(const FolderRef& folder) {
    return "# Folder " + folder.name +
           ": change the values, then save and quit the editor to write them back.\n"
           "# A row with an empty No is a new record; a row taken out marks its record deleted.\n"
           "# Lines starting with # up here are passed over.\n";
}

// The length of the comment block at the top: lines starting with "#", and blank lines.
std::size_t comment_block(std::string_view text) {
    // A byte-order mark counts as part of the block, so it is dropped with it and does not hide a
    // "#" right behind it.
    std::size_t at = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (at < text.size()) {
        auto end = text.find('\n', at);
        auto line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        bool blank = line.find_first_not_of(" \t\r") == std::string_view::npos;
        // An indented "#" ends the block too, as the sign must be the line's first character.
        if (!blank && !line.starts_with('#')) break;
        if (end == std::string_view::npos) return text.size();
        at = end + 1;
    }
    return at;
}

// The header row as written, and as a row read back must still have it: No, the fields, Date
// Created.
std::vector<std::string> header_cells(const FolderRef& folder) {
    std::vector<std::string> cells{std::string(number_column)};
    for (auto& name : field_names(folder)) cells.push_back(std::move(name));
    cells.emplace_back(date_created_column);
    return cells;
}

int lines_in(std::string_view text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

std::string lower(std::string_view s) {
    auto out = trimmed(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

Outcome<std::string> edit_file_text(const FolderRef& folder) {
    std::string out = help_lines(folder);
    auto cells = header_cells(folder);
    append_csv_row(out, cells);
    const auto kinds = field_kinds(folder);
    // Record 1 is the header, so data starts at record 2, shown as No 1. Deleted records keep
    // their numbers: with No 2 deleted the rows go 1, 3.
    for (std::int64_t k = 2; k <= folder.record_count(); ++k) {
        auto record = folder.record(k);
        if (is_deleted_record(folder.field(record, date_field))) continue;
        cells.assign(1, std::to_string(k - 1));
        TRY(append_record_cells(folder, kinds, record, cells));
        append_csv_row(out, cells);
    }
    return out;
}

Result<EditedRecords, std::vector<InputError>> read_edit_file(const FolderRef& folder, std::string_view text) {
    // The comment lines are read as empty lines, which the reader skips but counts.
    const auto block = comment_block(text);
    std::string rows(
        static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(block), '\n')),
        '\n');
    rows += text.substr(block);

    const auto kinds = field_kinds(folder);
    const int fields = folder.layout.number_of_fields;
    const auto columns = static_cast<std::size_t>(fields) + 2;
    EditedRecords result;
    std::vector<InputError> problems;
    std::set<std::int64_t> seen;  // data-file records named
    bool have_header = false, header_ok = true;
    std::vector<std::string> was;
    auto read = read_csv_rows(rows, [&](const CsvRow& row) {
        if (!header_ok) return false;
        if (!have_header) {
            have_header = true;
            const auto wanted = header_cells(folder);
            // Runs to the longer of the two rows, so a missing or an added column is caught as
            // well as a changed name; the first difference is the one reported.
            for (std::size_t i = 0; i < std::max(wanted.size(), row.cells.size()); ++i) {
                if (i < wanted.size() && i < row.cells.size() && lower(row.cells[i]) == lower(wanted[i])) continue;
                std::string all;
                for (const auto& w : wanted) all += (all.empty() ? "" : ",") + w;
                problems.push_back(
                    {row.line,
                     static_cast<int>(i) + 1,
                     "the header row must stay " + all + " (a folder's fields are changed by a new import, not here)"});
                header_ok = false;
                return false;
            }
            return true;
        }
        if (row.cells.size() != columns) {
            // The column is the first missing or first surplus one: with 5 columns, a row of 3
            // values reports column 4 and a row of 7 reports column 6. Reading goes on, to gather
            // the problems of later rows too.
            problems.push_back({row.line,
                                static_cast<int>(std::min(row.cells.size(), columns)) + 1,
                                std::to_string(row.cells.size()) + (row.cells.size() == 1 ? " value" : " values") +
                                    ", but the header row has " + std::to_string(columns) + " columns"});
            return true;
        }
        RecordEdit edit;
        auto number = trimmed(row.cells[0]);
        if (number.empty()) {
            edit.kind = RecordEdit::Kind::Add;
        } else {
            long long n = 0;
            // The limit of 12 digits keeps stoll from overflowing, which would throw.
            bool digits = number.size() <= 12 && std::all_of(number.begin(), number.end(), [](char c) {
                              return std::isdigit(static_cast<unsigned char>(c));
                          });
            if (digits) n = std::stoll(number);
            auto k = n + 1;
            auto refuse = [&](std::string why) { problems.push_back({row.line, 1, std::move(why)}); };
            // record_count() includes the header, so a file of 10 records takes No 1 to 9. No 0
            // would be the header itself and is refused.
            if (!digits || n < 1 || k > folder.record_count()) {
                refuse("No \"" + number + "\" is not a record of folder " + folder.name +
                       "; leave No empty for a new record");
                return true;
            }
            if (is_deleted_record(folder.field(folder.record(k), date_field))) {
                refuse("record " + number + " of folder " + folder.name + " is deleted");
                return true;
            }
            // The other row is not named by its line: the problems go to the top of the file,
            // which moves every line.
            if (!seen.insert(k).second) {
                refuse("record " + number + " is in the file twice");
                return true;
            }
            edit.record = k;
            was.clear();
            if (auto cells = append_record_cells(folder, kinds, folder.record(k), was); !cells) {
                refuse(cells.error());
                return true;
            }
        }
        // Cell 0 is No, which was does not hold, hence f - 1 there. With 3 fields, f = 4 is Date
        // Created: it is compared with was[3], stored under date_field and reported as column 5.
        for (int f = 1; f <= fields + 1; ++f) {
            const auto& cell = row.cells[static_cast<std::size_t>(f)];
            // A record's unchanged values are not read again, so a value the record holds that
            // its CSV form cannot give back exactly stays as it is.
            if (edit.kind == RecordEdit::Kind::Change && cell == was[static_cast<std::size_t>(f - 1)]) continue;
            edit.cells.push_back({f > fields ? date_field : f, cell, row.line, f + 1});
        }
        // An unchanged row makes no edit, but its number is already in seen, which keeps the
        // record from being deleted below.
        if (edit.kind == RecordEdit::Kind::Add || !edit.cells.empty()) result.edits.push_back(std::move(edit));
        return true;
    });
    if (!read) return fail(std::vector<InputError>{read.error()});
    if (!have_header) {
        // Returned before the deletions are worked out, so an emptied file deletes nothing, while
        // a header row with no rows under it deletes all live records.
        result.empty = true;
        return result;
    }
    if (!problems.empty()) return fail(std::move(problems));
    for (std::int64_t k = 2; k <= folder.record_count(); ++k)
        if (!seen.contains(k) && !is_deleted_record(folder.field(folder.record(k), date_field)))
            result.edits.push_back({RecordEdit::Kind::Delete, k, {}});
    return result;
}

ProblemFile with_problems(const FolderRef& folder, std::string_view text, std::vector<InputError> problems) {
    // Shown at most this many, so that a file gone wrong everywhere still opens at its rows.
    constexpr std::size_t shown = 20;
    // The old block, with any earlier problem list in it, is replaced, so lists do not pile up
    // over repeated edits.
    const auto block = comment_block(text);
    auto body = text.substr(block);
    std::string head = "# " + std::to_string(problems.size()) + (problems.size() == 1 ? " problem" : " problems") +
                       "; nothing has been written yet:\n";
    const auto listed = std::min(problems.size(), shown);
    int head_lines = 1 + static_cast<int>(listed) + (problems.size() > shown ? 1 : 0) + 1 +
                     lines_in(help_lines(folder));
    const int shift = head_lines - lines_in(text.substr(0, block));
    for (auto& p : problems)
        if (p.line > 0) p.line += shift;
    for (std::size_t i = 0; i < listed; ++i) {
        const auto& p = problems[i];
        std::string where;
        if (p.line > 0)
            where = "line " + std::to_string(p.line) + (p.column > 0 ? ", column " + std::to_string(p.column) : "") +
                    ": ";
        head += "#  " + where + p.message + "\n";
    }
    if (problems.size() > shown) head += "#  and " + std::to_string(problems.size() - shown) + " more\n";
    head += "#\n";
    return {head + help_lines(folder) + std::string(body), std::move(problems)};
}

}  // namespace orvex::orvexdb
