#pragma once
// A printer job drawn as PDF pages, so that a job can be looked at and printed anywhere: the
// printer model (printer_model.h) reads the bytes as the dot-matrix printer does, and this
// draws what it lays out. A page is 11 inches at 6 lines per inch, 66 lines, its 80 or 132
// columns centred on the sheet, emphasized print in bold, code page 437 glyphs.
//
// The PDF is made as the bytes come, a page at a time, so memory stays flat in the job's
// length: a renderer can sit behind a printer destination and see each print call.

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/dos_error.h"

namespace orvex {

// The sheet the pages are drawn on, from ORVEX_PAPER: "letter" (the default) or "a4".
enum class Paper { Letter, A4 };
std::optional<Paper> paper_from_setting(const char* setting);  // nothing for another word

class JobRenderer {
public:
    // Takes the PDF's bytes in order, in blocks; a failure stops the document and is what
    // feed and finish then return.
    using Sink = std::function<Result<void>(std::string_view)>;

    JobRenderer(Paper paper, Sink sink);
    ~JobRenderer();
    JobRenderer(const JobRenderer&) = delete;
    JobRenderer& operator=(const JobRenderer&) = delete;

    // More of the job's bytes; a page is drawn and handed to the sink as soon as it is full.
    Result<void> feed(std::string_view bytes);
    // The job is complete: its last page and the document's end go to the sink. A job that
    // printed nothing is one blank page.
    Result<void> finish();

    int pages() const;  // pages handed to the sink so far

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvex
