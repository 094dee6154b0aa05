#include "orvexdb/record_changes.h"

#include <algorithm>

#include "folderstore/record_writers.h"
#include "folderstore/sorted_order.h"
#include "platform/numbers/dos_numbers.h"
#include "orvexdb/cell_values.h"
#include "orvexdb/file_changes.h"
#include "orvexdb/record_cells.h"
#include "orvexdb/sort_memory.h"

namespace orvex::orvexdb {

using namespace folderstore;

namespace {

std::string field_label(const std::vector<std::string>& names, int f) {
    if (f == date_field) return "Date Created";
    return std::to_string(f) + " " + names[static_cast<std::size_t>(f - 1)];
}

// A value as its field stores it, before fitting to the field's width.
struct Stored {
    int field = 0;
    std::string bytes;
};

// Byte offsets of fields 1..21 for `widths`.
std::array<std::size_t, 22> offsets_of(const std::array<int, 22>& widths) {
    std::array<std::size_t, 22> at{};
    std::size_t offset = 0;
    for (int f = 1; f <= date_field; ++f) {
        at[static_cast<std::size_t>(f)] = offset;
        offset += static_cast<std::size_t>(widths[static_cast<std::size_t>(f)]);
    }
    return at;
}

void put_field(std::string& record, std::size_t at, int width, std::string_view bytes) {
    std::string fitted(bytes.substr(0, static_cast<std::size_t>(width)));
    fitted.resize(static_cast<std::size_t>(width), ' ');
    record.replace(at, fitted.size(), fitted);
}

}  // namespace

Result<PlannedChanges, std::vector<InputError>> plan_changes(const FolderRef& folder,
                                                             const std::vector<RecordEdit>& edits,
                                                             const std::string& today, Widening widening) {
    const auto kinds = field_kinds(folder);
    const auto names = field_names(folder);
    const auto& old_widths = folder.layout.widths;
    auto widths = old_widths;
    std::vector<InputError> problems;

    // Every value first, so that all the problems are told at once and the widths are known
    // before any record is laid out.
    std::vector<std::vector<Stored>> values(edits.size());
    for (std::size_t e = 0; e < edits.size(); ++e) {
        for (const auto& cell : edits[e].cells) {
            auto refuse = [&](std::string message) {
                problems.push_back({cell.line, cell.column, std::move(message)});
            };
            const int f = cell.field;
            if (f == date_field) {
                auto date = date_created_value(cell.text);
                if (!date) {
                    refuse(date.error());
                    continue;
                }
                values[e].push_back({f, date->empty() ? today : *date});
                continue;
            }
            const auto kind = kinds[static_cast<std::size_t>(f - 1)];
            if (kind != FieldKind::Text) {
                auto number = number_value(cell.text, kind);
                if (!number) {
                    refuse(number.error() + " in the " + (kind == FieldKind::Money ? "money" : "number") + " field " +
                           field_label(names, f));
                    continue;
                }
                if (old_widths[static_cast<std::size_t>(f)] < 8) {
                    refuse("field " + field_label(names, f) + " is narrower than the 8 bytes of a number");
                    continue;
                }
                values[e].push_back({f, encode_double(*number)});
                continue;
            }
            auto text = text_value(cell.text, Transliteration::Refuse);
            if (!text) {
                refuse(text.error());
                continue;
            }
            const int wide = static_cast<int>(text->bytes.size());
            auto& width = widths[static_cast<std::size_t>(f)];
            if (wide > old_widths[static_cast<std::size_t>(f)] && widening == Widening::Refuse) {
                refuse("\"" + trimmed(cell.text) + "\" has " + std::to_string(wide) + " characters; field " +
                       field_label(names, f) + " holds " + std::to_string(old_widths[static_cast<std::size_t>(f)]) +
                       " (--widen widens the field)");
                continue;
            }
            width = std::max(width, wide);
            values[e].push_back({f, std::move(text->bytes)});
        }
    }
    const int old_length = folder.layout.record_length;
    int growth = 0;
    for (int f = 1; f <= max_fields; ++f)
        growth += widths[static_cast<std::size_t>(f)] - old_widths[static_cast<std::size_t>(f)];
    const int length = old_length + growth;
    if (problems.empty() && length > widest_record)
        problems.push_back({0,
                            0,
                            "the wider fields would make records " + std::to_string(length) +
                                " bytes wide; the format allows " + std::to_string(widest_record)});
    const bool adding = std::any_of(
        edits.begin(), edits.end(), [](const RecordEdit& e) { return e.kind == RecordEdit::Kind::Add; });
    if (problems.empty() && (adding || growth > 0) && folder.data_length % old_length != 0)
        problems.push_back({0,
                            0,
                            "the data file of folder " + folder.name + " is " + std::to_string(folder.data_length) +
                                " bytes, not a whole number of " + std::to_string(old_length) +
                                "-byte records; records cannot be added to it or "
                                "widened"});
    if (!problems.empty()) return fail(std::move(problems));

    PlannedChanges planned;
    planned.record_length = length;
    LayoutValues layout = folder.layout;
    layout.widths = widths;
    layout.record_length = length;
    const auto old_at = offsets_of(old_widths);
    const auto at = offsets_of(widths);
    const auto count = folder.record_count();
    // Each record laid out again with the new widths: the old bytes of every field, filled with
    // blanks to its new width, and whatever lies behind Date Created.
    auto relaid = [&](std::int64_t k) {
        auto old = folder.record(k);
        if (growth == 0) return old;
        std::string record(static_cast<std::size_t>(length), ' ');
        for (int f = 1; f <= date_field; ++f)
            put_field(record,
                      at[static_cast<std::size_t>(f)],
                      widths[static_cast<std::size_t>(f)],
                      std::string_view(old).substr(old_at[static_cast<std::size_t>(f)],
                                                   static_cast<std::size_t>(old_widths[static_cast<std::size_t>(f)])));
        const auto tail = old_at[date_field] + date_field_width;
        record.replace(at[date_field] + date_field_width, old.size() - tail, old, tail, old.size() - tail);
        return record;
    };
    if (growth == 0) {
        planned.data = folder.data;
    } else {
        planned.data.reserve(static_cast<std::size_t>(count) * static_cast<std::size_t>(length));
        for (std::int64_t k = 1; k <= count; ++k) planned.data += relaid(k);
        for (int f = 1; f <= max_fields; ++f)
            if (widths[static_cast<std::size_t>(f)] != old_widths[static_cast<std::size_t>(f)])
                planned.widened.emplace_back(f, widths[static_cast<std::size_t>(f)]);
        planned.layout = layout_record(layout);
    }

    const auto record_bytes = static_cast<std::size_t>(length);
    planned.first_added = count + 1;
    // A new record before its values: text empty, money and number 0, dated today.
    std::vector<std::string> empty_fields(kinds.size());
    for (std::size_t f = 0; f < kinds.size(); ++f)
        if (kinds[f] != FieldKind::Text) empty_fields[f] = encode_double(0);
    const std::string new_record = data_record(layout, empty_fields, today);
    for (std::size_t e = 0; e < edits.size(); ++e) {
        const auto& edit = edits[e];
        std::string record;
        std::string before;
        if (edit.kind == RecordEdit::Kind::Add) {
            record = new_record;
        } else {
            record = planned.data.substr(static_cast<std::size_t>(edit.record - 1) * record_bytes, record_bytes);
            before = record;
        }
        if (edit.kind == RecordEdit::Kind::Delete) {
            auto date = std::string_view(record).substr(at[date_field], date_field_width);
            put_field(record, at[date_field], date_field_width, deleted_date_field(date));
        }
        for (const auto& v : values[e])
            put_field(
                record, at[static_cast<std::size_t>(v.field)], widths[static_cast<std::size_t>(v.field)], v.bytes);
        if (edit.kind == RecordEdit::Kind::Add) {
            planned.data += record;
            ++planned.added;
            continue;
        }
        if (record == before) continue;
        if (edit.kind == RecordEdit::Kind::Delete) {
            ++planned.deleted;
        } else {
            ++planned.changed;
            for (int f = 1; f <= date_field; ++f) {
                auto from = at[static_cast<std::size_t>(f)];
                auto width = static_cast<std::size_t>(widths[static_cast<std::size_t>(f)]);
                if (record.compare(from, width, before, from, width) != 0 &&
                    std::find(planned.changed_fields.begin(), planned.changed_fields.end(), f) ==
                        planned.changed_fields.end())
                    planned.changed_fields.push_back(f);
            }
        }
        planned.data.replace(static_cast<std::size_t>(edit.record - 1) * record_bytes, record_bytes, record);
    }
    return planned;
}

bool FileStamp::operator==(const FileStamp& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec;
}

FileStamp stamp_of(const std::filesystem::path& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return {};
    return {st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

Outcome<ReadFolder> read_folder(const DataDirectory& dir, std::string_view name) {
    // Stamped before the bytes are read: a change made meanwhile shows as a changed stamp.
    auto located = TRY(dir.find_folder(name, FolderBytes::Header));
    ReadFolder read;
    read.data = stamp_of(located.data_path);
    read.layouts = stamp_of(TRY(dir.host_path("CT2")));
    read.folder = TRY(dir.find_folder(name));
    if (read.folder.data_path != located.data_path || read.folder.number != located.number)
        return fail("folder " + located.name + " changed while it was being read; try again");
    return read;
}

Outcome<> commit_changes(DataDirectory& dir, const ReadFolder& read, const PlannedChanges& changes) {
    const auto& folder = read.folder;
    auto ct2_path = TRY(dir.host_path("CT2"));
    if (!(stamp_of(folder.data_path) == read.data) || !(stamp_of(ct2_path) == read.layouts))
        return fail("folder " + folder.name + " was changed by another program meanwhile");
    FileChanges files;
    files.put(folder.data_file_name, changes.data);
    if (changes.layout) {
        auto ct2 = TRY(dir.read("CT2"));
        auto at = static_cast<std::size_t>(folder.number - 1) * layout_record_length;
        if (ct2.size() < at + layout_record_length)
            return fail("CT2 no longer holds the layout of folder " + folder.name);
        ct2.replace(at, layout_record_length, *changes.layout);
        files.put("CT2", std::move(ct2));
    }
    return files.commit(dir);
}

std::string sorted_order_note(const DataDirectory& dir, const FolderRef& folder, const PlannedChanges& changes) {
    if (!dir.exists(sorted_order_file_name(folder.number))) return "";
    auto key = remembered_sort(dir, folder.number);
    // Deleted records keep their places (the report skips them), and a wider field moves
    // nothing; new records have none, and a changed value may belong elsewhere.
    bool stale = changes.added > 0 ||
                 (key ? std::find(changes.changed_fields.begin(), changes.changed_fields.end(), key->field) !=
                            changes.changed_fields.end()
                      : changes.changed > 0);
    if (!stale) return "";
    return "sorted order is now out of date: orvexdb sort " + folder.name + (key ? "" : " FIELD");
}

std::string change_summary(const DataDirectory& dir, const FolderRef& folder, const PlannedChanges& changes) {
    auto records = [](int n) { return std::to_string(n) + (n == 1 ? " record" : " records"); };
    std::string out = "folder " + folder.name + ": ";
    std::string parts;
    auto add = [&](std::string part) { parts += (parts.empty() ? "" : ", ") + part; };
    if (changes.changed) add(records(changes.changed) + " changed");
    if (changes.added) {
        // The numbers export, edit and set know them by.
        auto first = std::to_string(changes.first_added - 1),
             last = std::to_string(changes.first_added - 2 + changes.added);
        add((parts.empty() ? records(changes.added) : std::to_string(changes.added)) + " added (No " + first +
            (changes.added > 1 ? "-" + last : "") + ")");
    }
    if (changes.deleted)
        add((parts.empty() ? records(changes.deleted) : std::to_string(changes.deleted)) + " marked deleted");
    out += parts;
    if (!changes.widened.empty()) {
        const auto names = field_names(folder);
        for (auto [f, width] : changes.widened)
            out += "; field " + field_label(names, f) + " widened to " + std::to_string(width);
        out += " (record length " + std::to_string(changes.record_length) + ")";
    }
    if (auto note = sorted_order_note(dir, folder, changes); !note.empty()) out += "\n" + note;
    return out;
}

}  // namespace orvex::orvexdb
