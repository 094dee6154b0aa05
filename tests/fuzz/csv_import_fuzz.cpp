// orvexdb's CSV reading over arbitrary bytes: rows or a located error, never a crash, and what
// it writes back reads in again as the same rows.

#include <cstdlib>
#include <string_view>

#include "tools/orvexdb/csv_table.h"
#include "tools/orvexdb/text_codec.h"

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
            if (stored && utf8_to_cp437(cp437_to_utf8(*stored)) != stored) std::abort();
        }
        append_csv_row(written, row.cells);
    }
    auto again = parse_csv(written);
    if (!again || again->size() != rows->size()) std::abort();
    for (std::size_t i = 0; i < rows->size(); ++i)
        if ((*again)[i].cells != (*rows)[i].cells) std::abort();
    return 0;
}
