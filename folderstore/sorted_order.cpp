#include "folderstore/sorted_order.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "folderstore/control_numbers.h"
#include "folderstore/folder_layout.h"
#include "platform/numbers/dos_numbers.h"

namespace orvex::folderstore {

namespace {

// The entry of one record: "12  " and "  12" are what the sorter writes, read here without
// the general reader; any other form goes through it. Four digits, the entry of every record
// from 1000 on and so of most of a large folder's, are taken in one step.
std::int64_t entry_from_text(std::string_view field) {
    if (field.size() == 4) {
        std::uint32_t word;
        std::memcpy(&word, field.data(), 4);
        // Every byte 0x30-0x39: its high nibble 3, and still 3 once 6 is added to it.
        if ((word & 0xF0F0F0F0u) == 0x30303030u && ((word + 0x06060606u) & 0xF0F0F0F0u) == 0x30303030u) {
            const auto digit = [&](int k) { return static_cast<std::int64_t>(field[static_cast<size_t>(k)] - '0'); };
            return digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3);
        }
    }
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
    records.close(control);
    TRY(records.open(sorted_order_file_name(folder_number), control, 4, RecordFiles::OpenFor::Reading));
    const int four[] = {4};
    TRY(records.map_fields(control, four));
    auto length = TRY(records.length(control));

    // Records past the end of the file read as zero bytes, that is entry 0; reading only the
    // records that exist gives the same entries without a read per missing record, and room
    // for only those.
    auto present = (length + 3) / 4;
    auto last = record_count < 2 ? 0
                                 : std::clamp<std::int64_t>(std::min(record_count - 1, present), 0, max_sorted_entries);
    std::vector<std::int64_t> entries(static_cast<std::size_t>(last) + 1, 0);
    // The records are read where they lie, a block's run at a time: a sorted order of 9,998
    // entries is loaded for every presorted report.
    for (std::int64_t k = 1; k <= last;) {
        auto run = TRY(records.read_run_in_place(control, k, last - k + 1));
        for (std::size_t at = 0; at + 4 <= run.size(); at += 4, ++k) {
            auto entry = entry_from_text(run.substr(at, 4));
            entries[static_cast<std::size_t>(k)] = entry > record_count ? 0 : entry;
        }
    }
    records.close(control);
    return entries;
}

}  // namespace orvex::folderstore
