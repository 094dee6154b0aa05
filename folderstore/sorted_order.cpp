#include "folderstore/sorted_order.h"

#include <algorithm>

#include "folderstore/control_numbers.h"
#include "folderstore/folder_layout.h"
#include "platform/numbers/dos_numbers.h"

namespace orvex::folderstore {

namespace {

// The entry of one record: "12  " and "  12" are what the sorter writes, read here without
// the general reader; any other form goes through it.
std::int64_t entry_from_text(std::string_view field) {
    size_t i = 0;
    while (i < field.size() && field[i] == ' ') ++i;
    std::int64_t whole = 0;
    size_t digits = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i, ++digits) whole = whole * 10 + (field[i] - '0');
    while (i < field.size() && field[i] == ' ') ++i;
    if (digits == 0 || i < field.size()) return whole_number_from_text(field);
    return whole;
}

}  // namespace

std::string sorted_order_file_name(int folder_number) {
    return "SWAPING" + number_to_text(static_cast<std::int64_t>(folder_number));
}

Result<std::vector<std::int64_t>> load_sorted_order(RecordFiles& records, int folder_number,
                                                     std::int64_t record_count) {
    using file_number::control;
    std::vector<std::int64_t> entries(static_cast<std::size_t>(std::max<std::int64_t>(record_count, 0)) + 1, 0);

    records.close(control);
    if (auto r = records.open(sorted_order_file_name(folder_number), control, 4); !r) return fail(r.error());
    const int four[] = {4};
    if (auto r = records.map_fields(control, four); !r) return fail(r.error());
    auto length = records.length(control);
    if (!length) return fail(length.error());

    // Records past the end of the file read as zero bytes, that is entry 0; reading only the
    // records that exist gives the same entries without a read per missing record.
    auto present = (*length + 3) / 4;
    auto last = std::min<std::int64_t>(record_count - 1, present);
    // Each record is its one field, read where it lies: a sorted order of 9,998 entries is
    // loaded for every presorted report.
    for (std::int64_t k = 1; k <= last; ++k) {
        auto field = records.read_in_place(control, k);
        if (!field) return fail(field.error());
        entries[static_cast<std::size_t>(k)] = entry_from_text(*field);
    }
    records.close(control);
    return entries;
}

}  // namespace orvex::folderstore
