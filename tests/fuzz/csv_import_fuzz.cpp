// orvexdb's CSV reading and import plan over arbitrary bytes: rows or a located error, never a
// crash; what it writes back reads in again as the same rows; a plan it accepts is a layout the
// loader accepts.

#include <cstdlib>
#include <string_view>

#include "folderstore/record_writers.h"
#include "orvexdb/cell_values.h"
#include "orvexdb/csv_table.h"
#include "orvexdb/import_plan.h"
#include "orvexdb/text_codec.h"

using namespace orvex::orvexdb;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto rows = parse_csv(bytes);
    if (!rows) {
        if (rows.error().line < 1 || rows.error().message.empty()) std::abort();
        return 0;
    }
    std::string written;
    for (const auto& row : *rows) {
        for (const auto& cell : row.cells) {
            auto stored = utf8_to_cp437(cell);
            if (stored) {
                auto again = utf8_to_cp437(cp437_to_utf8(*stored));
                if (!again || *again != *stored) std::abort();
            }
        }
        append_csv_row(written, row.cells);
    }
    auto mode = size % 2 ? Transliteration::Closest : Transliteration::Refuse;
    if (auto plan = plan_folder(*rows, "01-01-2026", mode)) {
        orvex::folderstore::LayoutValues v;
        v.record_length = 10;
        for (int column : plan->field_columns) {
            ++v.number_of_fields;
            v.widths[static_cast<std::size_t>(v.number_of_fields)] =
                plan->columns[static_cast<std::size_t>(column)].width;
            v.record_length += plan->columns[static_cast<std::size_t>(column)].width;
        }
        if (!orvex::folderstore::parse_layout_record(1, orvex::folderstore::layout_record(v))) std::abort();
        for (const auto& row : plan->rows) {
            if (orvex::folderstore::data_record(v, row.fields, row.date).size() !=
                static_cast<std::size_t>(v.record_length))
                std::abort();
            // Every stored date is one the report's date criteria can read: a real mm-dd-yyyy.
            if (date_created_value(row.date) != row.date) std::abort();
        }
    }
    auto again = parse_csv(written);
    if (!again || again->size() != rows->size()) std::abort();
    for (std::size_t i = 0; i < rows->size(); ++i)
        if ((*again)[i].cells != (*rows)[i].cells) std::abort();
    return 0;
}
