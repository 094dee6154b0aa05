// A maker's sheet template file of arbitrary bytes, read and every sheet it gives drawn on:
// one line or sheets, never a crash; every sheet has cells, a text area inside its cell, and
// a job of labels drawn on it is a PDF with its labels placed.

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/printer/label_sheet_renderer.h"
#include "tests/fuzz/scratch_directory.h"

namespace {

constexpr const char* paper_sizes = R"(<?xml version="1.0"?>
<Glabels-paper-sizes>
  <Paper-size id="A4" width="210mm" height="297mm"/>
  <Paper-size id="US-Letter" width="8.5in" height="11in"/>
</Glabels-paper-sizes>
)";

constexpr const char* job =
    " Ann Lee\r\n 1 Main St\r\n Boston MA 02101\r\n\r\n\r\n\r\n"
    " Bo Park\r\n 9 Elm Rd\r\n Salem OR 97301\r\n\r\n\r\n\r\n\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex;
    fuzzing::empty_scratch_directory();
    fuzzing::put_file("paper-sizes.xml", paper_sizes);
    fuzzing::put_file("fuzz-templates.xml", std::string(reinterpret_cast<const char*>(data), size));
    auto sheets = list_label_sheets({}, fuzzing::scratch_directory());
    if (!sheets) {
        if (sheets.error().empty() || sheets.error().find('\n') != std::string::npos) std::abort();
        return 0;
    }
    for (const LabelSheet& sheet : *sheets) {
        if (sheet.cells.empty()) std::abort();
        for (const LabelArea& cell : sheet.cells) {
            LabelArea a = sheet.text_area(cell);
            if (!std::isfinite(a.x) || !std::isfinite(a.y) || a.width < 0 || a.height < 0) std::abort();
            if (a.x < cell.x - 1e-6 || a.y < cell.y - 1e-6 || a.x + a.width > cell.x + cell.width + 1e-6 ||
                a.y + a.height > cell.y + cell.height + 1e-6)
                std::abort();
        }
        auto on = std::make_shared<LabelSheetJob>();
        on->sheet = sheet;
        std::string pdf;
        LabelSheetRenderer renderer(on, [&](std::string_view bytes) -> Result<void> {
            if (pdf.size() < 8) pdf.append(bytes.substr(0, 8));
            return {};
        });
        if (!renderer.feed(job) || !renderer.finish()) std::abort();
        if (renderer.count().labels != 2 || !pdf.starts_with("%PDF-")) std::abort();
    }
    return 0;
}
