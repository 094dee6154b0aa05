#include "folderstore/sorted_order.h"

#include <algorithm>

#include "folderstore/control_numbers.h"
#include "folderstore/folder_layout.h"
#include "platform/numbers/dos_numbers.h"

namespace orvex::folderstore {

std::string sorted_order_file_name(int folder_number) {
    return "SWAPING" + number_to_text(static_cast<std::int64_t>(folder_number));
}

Result<std::vector<std::int64_t>> load_sorted_order(RecordFiles& records, int folder_number,
                                                     std::int64_t record_count) {
    using file_number::control;
    records.close(control);
    if (auto r = records.open(sorted_order_file_name(folder_number), control, 4); !r) return fail(r.error());
    const int four[] = {4};
    if (auto r = records.map_fields(control, four); !r) return fail(r.error());
    auto length = records.length(control);
    if (!length) return fail(length.error());

    // Records past the end of the file read as zero bytes, that is entry 0; reading only the
    // records that exist gives the same entries without a read per missing record, and room
    // for only those.
    auto present = (*length + 3) / 4;
    auto last = std::clamp<std::int64_t>(std::min(record_count - 1, present), 0, max_sorted_entries);
    std::vector<std::int64_t> entries(static_cast<std::size_t>(last) + 1, 0);
    for (std::int64_t k = 1; k <= last; ++k) {
        if (auto r = records.read(control, k); !r) return fail(r.error());
        auto field = records.field(control, 1);
        if (!field) return fail(field.error());
        auto entry = whole_number_from_text(*field);
        entries[static_cast<std::size_t>(k)] = entry > record_count ? 0 : entry;
    }
    records.close(control);
    return entries;
}

}  // namespace orvex::folderstore
