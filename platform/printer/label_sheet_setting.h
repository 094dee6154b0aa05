#pragma once
// The sheet of labels that jobs of mailing labels are drawn on in their PDF, as a user asks
// for it: ORVEX_LABELS names the sheet's template ("Avery 5160"; unset, labels stay on
// continuous pages), ORVEX_LABELS_START the cell of the first sheet the first label goes
// into (1, the top left, unless the sheet is partly used), ORVEX_LABELS_OUTLINE=1 draws the
// cells' outlines for a test print on plain paper. A command's options of the same names
// stand for them.

#include <memory>
#include <string>

#include "platform/printer/label_sheet_renderer.h"

namespace orvex {

struct LabelSheetRequest {
    std::string name;     // "" for continuous pages
    std::string start;    // "" for cell 1
    std::string outline;  // "" or "0": none, "1": drawn
};

LabelSheetRequest label_sheet_request_from_environment();

// The sheet the request names with its first cell, or none when it names no sheet. One line
// when it cannot be had: the template (see find_label_sheet), a start that is not one of the
// sheet's cells, an outline that is not 0 or 1.
Result<std::shared_ptr<const LabelSheetJob>, std::string> label_sheet_job(
    const LabelSheetRequest& request, const std::filesystem::path& templates = label_template_directory());

}  // namespace orvex
