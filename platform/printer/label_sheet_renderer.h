#pragma once
// A job of mailing labels drawn onto sheets of sticky labels: each label block the printer
// would print (its lines with something on them, up to the next empty line) goes into the
// next cell of the sheet, row by row, sheet after sheet. Its text is set in the monospace face
// of the printed pages, inset by the template's margin, as large as lets its longest line and
// all its lines fit the cell, never larger than the printer's own face in the label's pitch
// and never below 6 points; at 6 points a label that still does not fit is cut at the edge
// of its text area, and counted.
//
// The sheets are made as the bytes come, so memory stays flat in the number of labels.

#include <memory>
#include <string>

#include "platform/printer/label_sheet_template.h"
#include "platform/printer/pdf_pages.h"

namespace orvex {

inline constexpr double smallest_label_text = 6;  // points

// How the labels of a job were placed, as its message tells it.
struct LabelCount {
    int labels = 0;  // label blocks placed
    int cut = 0;     // of them, those cut at 6 points
    int sheets = 0;
    friend bool operator==(const LabelCount&, const LabelCount&) = default;
};

// The sheet a job of labels is drawn on and where it begins.
struct LabelSheetJob {
    LabelSheet sheet;
    int start = 1;         // the first cell used on the first sheet, from 1
    bool outline = false;  // every cell's outline drawn, for a test print on plain paper
    // What the last job drawn on it came to; shared, so that the program that printed the job
    // can tell it after the destination drew it.
    std::shared_ptr<LabelCount> last_job = std::make_shared<LabelCount>();
};

// What the last job drawn on the sheet came to, for its message: "2 sheets of Avery 5160, 40
// labels", and how many were cut.
std::string label_count_text(const LabelSheetJob& job);

class LabelSheetRenderer final : public PdfPages {
public:
    LabelSheetRenderer(std::shared_ptr<const LabelSheetJob> job, Sink sink);
    ~LabelSheetRenderer() override;
    LabelSheetRenderer(const LabelSheetRenderer&) = delete;
    LabelSheetRenderer& operator=(const LabelSheetRenderer&) = delete;

    Result<void> feed(std::string_view bytes) override;
    // A job without labels is one empty sheet (its outlines drawn when asked for).
    Result<void> finish() override;
    int pages() const override;  // sheets

    LabelCount count() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvex
