#include "reportgen/output/body_line.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "platform/numbers/dos_numbers.h"

namespace orvex::reportgen {

namespace {

// Short copies, as most fields are, without a library call: overlapping moves that read and
// write only [from, from + n) and [to, to + n).
void copy_text(char* to, const char* from, size_t n) {
    auto move = [&]<size_t w>(std::integral_constant<size_t, w>) {
        std::memcpy(to, from, w);
        std::memcpy(to + n - w, from + n - w, w);
    };
    if (n > 32)
        std::memcpy(to, from, n);
    else if (n >= 16)
        move(std::integral_constant<size_t, 16>{});
    else if (n >= 8)
        move(std::integral_constant<size_t, 8>{});
    else if (n >= 4)
        move(std::integral_constant<size_t, 4>{});
    else if (n >= 2)
        move(std::integral_constant<size_t, 2>{});
    else if (n == 1)
        *to = *from;
}

// Blanks after a field: eight at once when there are no more (the line has room for them,
// see blank_slack), else a library call.
constexpr size_t blank_slack = 8;
void put_blanks(char* to, size_t n) {
    if (n <= 8)
        std::memcpy(to, "        ", 8);
    else
        std::memset(to, ' ', n);
}

}  // namespace

BodyLine::BodyLine(const ReportDesign& design, const FieldKinds& kinds) {
    for (int k : pick_numbers()) {
        int f = design.picks[k];
        if (!is_field_number(f)) break;  // the list of picks ends here
        columns_[static_cast<size_t>(count_++)] = {
            f, k, kinds[f], static_cast<size_t>(std::max(design.print_spacing[k], 0))};
    }
}

Result<void> BodyLine::append(std::string& line, const RecordFields& record, ColumnTotals& totals) const {
    // The values first, and the room the line takes: once they are all there nothing can fail,
    // so the totals change only for a line that is made.
    std::array<std::int64_t, last_pick> units;  // per column
    size_t room = 0;
    int used = 0;
    for (; used < count_; ++used) {
        const Column& c = columns_[static_cast<size_t>(used)];
        std::string_view text = record.text[c.field];
        if (text.empty()) break;  // a pick without a field ends the list too
        if (is_numeric(c.kind)) {
            auto value = rounded_units(TRY(decode_double(text)), value_decimals(c.kind));
            if (!value) return append_by_pictures(line, record, totals);  // beyond what units count
            units[static_cast<size_t>(used)] = *value;
            room += max_value_bytes;
        } else {
            room += text.size();
        }
        room += c.spacing;
    }
    const size_t at = line.size();
    line.resize_and_overwrite(at + room + blank_slack, [&](char* begin, size_t) {
        char* p = begin + at;  // g++ 12 hands over the new capacity, not the size asked for
        for (int i = 0; i < used; ++i) {
            const Column& c = columns_[static_cast<size_t>(i)];
            if (is_numeric(c.kind)) {
                const std::int64_t u = units[static_cast<size_t>(i)];
                p = write_value_units(p, c.kind, u);
                if (u != 0) totals.add(c.pick, u);  // nothing can fail any more
            } else {
                std::string_view text = record.text[c.field];
                copy_text(p, text.data(), text.size());
                p += text.size();
            }
            put_blanks(p, c.spacing);
            p += c.spacing;
        }
        return static_cast<size_t>(p - begin);
    });
    return {};
}

Result<void> BodyLine::append_by_pictures(std::string& line, const RecordFields& record, ColumnTotals& totals) const {
    std::vector<Part> parts;
    return append_parts(line, record, totals, parts);
}

Result<void> BodyLine::append_parts(std::string& line, const RecordFields& record, ColumnTotals& totals,
                                    std::vector<Part>& parts) const {
    parts.clear();
    // The values as printed: their units may be beyond an int64, so the totals take the text.
    PerPick<std::string> printed{};
    for (int i = 0; i < count_; ++i) {
        const Column& c = columns_[static_cast<size_t>(i)];
        std::string_view text = record.text[c.field];
        if (text.empty()) break;
        if (is_numeric(c.kind)) {
            const double value = TRY(decode_double(text));
            const size_t at = line.size();
            (void)append_value(line, c.kind, value);
            printed[c.pick] = line.substr(at);
        } else {
            line += text;
        }
        const size_t field_end = line.size();
        line.append(c.spacing, ' ');
        parts.push_back({field_end, line.size()});
    }
    for (int k : pick_numbers())
        if (!printed[k].empty()) totals.add_printed(k, printed[k]);
    return {};
}

}  // namespace orvex::reportgen
