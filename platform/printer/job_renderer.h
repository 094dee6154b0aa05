#pragma once
// A printer job drawn as PDF pages, so that a job can be looked at and printed anywhere: the
// printer model (printer_model.h) reads the bytes as the dot-matrix printer does, and this
// draws what it lays out: the page's 66 lines and its 80 or 132 columns centred on the sheet,
// emphasized print in bold, code page 437 glyphs.
//
// The PDF is made as the bytes come, a page at a time, so memory stays flat in the job's
// length: a renderer can sit behind a printer destination and see each print call.

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/dos_error.h"
#include "platform/printer/paper.h"
#include "platform/printer/pdf_pages.h"
#include "platform/printer/printer_model.h"

namespace orvex {

// Office printers cannot print up to the sheet's edge: nothing is drawn closer than this.
inline constexpr double printable_margin = 12;  // points, 4.2 mm

// Where the printer's grid lands on a sheet. The dot-matrix page is 8 inches of 80 columns by
// 66 lines at 6 to the inch; inside the printable margins it keeps that size where it fits
// and is scaled down where it does not: across by the printable width (A4 is narrower than 8
// inches and two margins), and down by the same scale, or by a smaller one where 66 lines
// need it (Letter's 11 inches are the page's own length). The grid is centred on the sheet.
struct PageGrid {
    double across = 1;      // the scale of a column's width
    double line_pitch = 0;  // points from one line to the next
    double top = 0;         // the top of the first line
    double width = 0;       // of the sheet

    double advance(Pitch pitch) const;
    // The left edge of a line's first column in that pitch: each pitch's line is centred.
    double line_start(Pitch pitch) const;
};
PageGrid page_grid(Paper paper);

class JobRenderer final : public PdfPages {
public:
    JobRenderer(Paper paper, Sink sink);
    ~JobRenderer() override;
    JobRenderer(const JobRenderer&) = delete;
    JobRenderer& operator=(const JobRenderer&) = delete;

    // More of the job's bytes; a page is drawn and handed to the sink as soon as it is full.
    Result<void> feed(std::string_view bytes) override;
    // The job is complete: its last page and the document's end go to the sink. A job that
    // printed nothing is one blank page.
    Result<void> finish() override;

    int pages() const override;  // pages handed to the sink so far

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvex
