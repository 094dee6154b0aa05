// orvexdb's CSV reading and import passes over arbitrary bytes: rows or a located error, never
// a crash; what it writes back reads in again as the same rows; a file the first pass accepts
// is a layout the loader accepts and records of that layout, each with a real date.

#include <cstdlib>
#include <string_view>
#include <vector>

#include "folderstore/record_writers.h"
#include "orvexdb/cell_values.h"
#include "orvexdb/csv_table.h"
#include "orvexdb/import_plan.h"
#include "orvexdb/text_codec.h"

using namespace orvex::orvexdb;

namespace {

orvex::Result<std::vector<CsvRow>, InputError> rows_of(std::string_view bytes) {
    std::vector<CsvRow> rows;
    TRY(read_csv_rows(bytes, [&](const CsvRow& row) {
        rows.push_back(row);
        return true;
    }));
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto rows = rows_of(bytes);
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
    const ValueRules rules{"01-01-2026", size % 2 ? Transliteration::Closest : Transliteration::Refuse};
    StringSource csv(bytes);
    std::string kept;
    if (auto plan = measure_csv(csv, {}, rules, "in.csv", [&](std::string_view b) -> Outcome<> {
            kept += b;
            return {};
        })) {
        auto v = layout_values(*plan);
        if (!orvex::folderstore::parse_layout_record(1, orvex::folderstore::layout_record(v))) std::abort();
        std::string records;
        StringSource rows(kept);
        if (!write_records(rows, *plan, "", [&](std::string_view b) -> Outcome<> {
                records += b;
                return {};
            }))
            std::abort();
        const auto length = static_cast<std::size_t>(v.record_length);
        if (records.size() != (plan->records + 1) * length) std::abort();
        // Every stored date is one the report's date criteria can read: a real mm-dd-yyyy.
        for (std::size_t at = 2 * length; at <= records.size(); at += length) {
            auto date = records.substr(at - orvex::folderstore::date_field_width, orvex::folderstore::date_field_width);
            if (date.starts_with("**")) date = orvex::folderstore::date_of_deleted_record(date);
            if (date_created_value(date) != date) std::abort();
        }
    }
    auto again = rows_of(written);
    if (!again || again->size() != rows->size()) std::abort();
    for (std::size_t i = 0; i < rows->size(); ++i)
        if ((*again)[i].cells != (*rows)[i].cells) std::abort();
    return 0;
}
