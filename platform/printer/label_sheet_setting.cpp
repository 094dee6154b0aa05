/*
 * Reads a label sheet request from the environment as raw text and turns it into a shared job.
 * Nothing is judged while reading; label_sheet_job checks the outline, finds the sheet, then
 * checks the start against that sheet's cells.
 */
#include "platform/printer/label_sheet_setting.h"

#include <charconv>
#include <cstdlib>

#include "platform/text/terminal_text.h"

namespace orvex {

namespace {

std::string setting(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

LabelSheetRequest label_sheet_request_from_environment() {
    return {setting("ORVEX_LABELS"), setting("ORVEX_LABELS_START"), setting("ORVEX_LABELS_OUTLINE")};
}

Result<std::shared_ptr<const LabelSheetJob>, std::string> label_sheet_job(const LabelSheetRequest& request,
                                                                          const std::filesystem::path& templates) {
    // An unnamed sheet succeeds with a null pointer, before start or outline is looked at, so a
    // caller has to test the pointer as well as the result.
    if (request.name.empty()) return std::shared_ptr<const LabelSheetJob>();
    auto job = std::make_shared<LabelSheetJob>();
    if (request.outline == "1")
        job->outline = true;
    else if (!request.outline.empty() && request.outline != "0")
        return fail("ORVEX_LABELS_OUTLINE is 1 (the cells drawn) or 0, not \"" + printable_text(request.outline) +
                    "\"");
    auto sheet = find_label_sheet(request.name, templates);
    if (!sheet) return fail(sheet.error());
    job->sheet = std::move(*sheet);
    const int cells = static_cast<int>(job->sheet.cells.size());
    if (!request.start.empty()) {
        int start = 0;
        auto [end, ec] = std::from_chars(request.start.data(), request.start.data() + request.start.size(), start);
        // from_chars stops at the first character that is not a digit, so the end check is what
        // refuses "12x". On a sheet of 30 cells "30" passes, "0" and "31" fail.
        if (ec != std::errc() || end != request.start.data() + request.start.size() || start < 1 || start > cells)
            return fail("the first label's cell must be 1 to " + std::to_string(cells) + " on a sheet of " +
                        job->sheet.name() + ", not \"" + printable_text(request.start) + "\"");
        job->start = start;
    }
    return std::shared_ptr<const LabelSheetJob>(std::move(job));
}

}  // namespace orvex
