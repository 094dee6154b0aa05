// The file a user hands back from the editor, over arbitrary bytes: changes or located
// problems, never a crash; changes it accepts lay out whole records, every record numbered as
// before.

#include <cstdlib>
#include <string_view>

#include "folderstore/record_writers.h"
#include "orvexdb/edit_file.h"
#include "orvexdb/record_changes.h"
#include "platform/numbers/dos_numbers.h"

using namespace orvex::orvexdb;
using namespace orvex::folderstore;

namespace {

// Name 5, City 6, Paid$ 8: three records, the second deleted.
FolderRef small_folder() {
    FolderRef folder;
    folder.number = 1;
    folder.name = "PEOPLE";
    folder.layout.number_of_fields = 3;
    folder.layout.widths[1] = 5;
    folder.layout.widths[2] = 6;
    folder.layout.widths[3] = 8;
    folder.layout.widths[21] = 10;
    folder.layout.record_length = 29;
    folder.data = data_record(folder.layout, {"Name", "City", "Paid$"}, "1") +
                  data_record(folder.layout, {"Smith", "Boston", orvex::encode_double(12.5)}, "01-02-2024") +
                  data_record(folder.layout, {"Jones", "Salem", orvex::encode_double(3)}, "**20240203") +
                  data_record(folder.layout, {"Brown", "Denver", orvex::encode_double(0)}, "03-04-2024");
    folder.data_length = static_cast<std::int64_t>(folder.data.size());
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FolderRef folder = small_folder();
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto read = read_edit_file(folder, bytes);
    if (!read) {
        for (const auto& p : read.error())
            if (p.message.empty()) std::abort();
        auto marked = with_problems(folder, bytes, read.error());
        if (marked.problems.size() != read.error().size()) std::abort();
        return 0;
    }
    auto widening = size % 2 ? Widening::Widen : Widening::Refuse;
    auto planned = plan_changes(folder, read->edits, "01-01-2026", widening);
    if (!planned) return 0;
    const auto length = static_cast<std::size_t>(planned->record_length);
    if (planned->data.size() != static_cast<std::size_t>(4 + planned->added) * length) std::abort();
    if (planned->layout.has_value() != !planned->widened.empty()) std::abort();
    if (planned->layout && !parse_layout_record(1, *planned->layout)) std::abort();
    // The header and the deleted record are never touched, only laid out again.
    if (!planned->layout && (planned->data.compare(0, length, folder.data, 0, length) != 0 ||
                             planned->data.compare(2 * length, length, folder.data, 2 * length, length) != 0))
        std::abort();
    return 0;
}
