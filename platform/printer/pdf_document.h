#pragma once
// A PDF document drawn with cairo a page at a time and handed to a sink as it is made, in
// blocks of 64 KiB, so that memory stays flat in the document's length.

#include <cairo.h>

#include <string>

#include "platform/printer/pdf_pages.h"

namespace orvex {

class PdfDocument {
public:
    PdfDocument(double width, double height, PdfPages::Sink sink);
    // An unfinished document is dropped: nothing more reaches the sink, whose file may be
    // closed by now.
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    cairo_t* context() const { return context_; }
    // The sink's first failure, or 25 when cairo failed.
    Result<void> status() const;
    // The document's end and what is left of it go to the sink.
    void finish();

private:
    static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length);
    void flush();

    PdfPages::Sink sink_;
    Result<void> sink_result_;  // the first failure of the sink, kept
    std::string pending_;       // bytes not yet handed to the sink
    cairo_surface_t* surface_ = nullptr;
    cairo_t* context_ = nullptr;
};

}  // namespace orvex
