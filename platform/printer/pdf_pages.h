#pragma once
// A printer job drawn as a PDF as its bytes come, a page at a time: the continuous pages of
// the job renderer, or the label sheets of the label sheet renderer.

#include <functional>
#include <string_view>

#include "platform/dos_error.h"

namespace orvex {

class PdfPages {
public:
    // Takes the PDF's bytes in order, in blocks; a failure stops the document and is what
    // feed and finish then return.
    using Sink = std::function<Result<void>(std::string_view)>;

    virtual ~PdfPages() = default;
    // More of the job's bytes; a page is drawn and handed to the sink as soon as it is full.
    virtual Result<void> feed(std::string_view bytes) = 0;
    // The job is complete: its last page and the document's end go to the sink.
    virtual Result<void> finish() = 0;
    virtual int pages() const = 0;  // pages handed to the sink so far
};

}  // namespace orvex
