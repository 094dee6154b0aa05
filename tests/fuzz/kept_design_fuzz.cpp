// A kept report design's text over arbitrary bytes: refused with a reason or read, never a
// crash; what is read writes back to a text that reads to the same design, and the design
// fits the folder it names.

#include <cstdlib>
#include <string_view>

#include "reportgen/kept/kept_design.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto kept = orvex::reportgen::read_design(text);
    if (!kept) {
        if (kept.error().message.empty()) std::abort();
        return 0;
    }
    const std::string written = orvex::reportgen::design_text(*kept);
    auto again = orvex::reportgen::read_design(written);
    if (!again || orvex::reportgen::design_text(*again) != written) std::abort();
    for (unsigned char c : written)
        if (c != '\n' && (c < 32 || c >= 127)) std::abort();  // nothing raw reaches a terminal

    orvex::folderstore::FolderLayout same;
    const auto& f = kept->folder;
    same.number_of_fields = f.number_of_fields;
    same.record_length = f.record_length;
    for (int k = 1; k <= orvex::folderstore::max_fields; ++k) {
        same.widths[k] = f.widths[k];
        same.field_names[k] = f.names[k] + std::string(static_cast<std::size_t>(f.widths[k]) - f.names[k].size(), ' ');
    }
    if (orvex::reportgen::misfit(f, same)) std::abort();
    (void)orvex::reportgen::design_summary(*kept);
    return 0;
}
