/*
 * Cairo's PDF output comes in through write(), gathers in pending_ and goes to the sink from
 * flush(). They share sink_result_: once it holds a failure, the sink is not called again and
 * cairo gets a write error. finish() returns nothing, so its outcome is read from status()
 * afterwards.
 */
#include "platform/printer/pdf_document.h"

#include <cairo-pdf.h>

namespace orvex {

PdfDocument::PdfDocument(double width, double height, PdfPages::Sink sink) : sink_(std::move(sink)) {
    surface_ = cairo_pdf_surface_create_for_stream(&PdfDocument::write, this, width, height);
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "orvex");
    context_ = cairo_create(surface_);
}

PdfDocument::~PdfDocument() {
    // Destroying an unfinished surface makes cairo write the document's end through write(), so
    // the failure must be set first.
    if (sink_result_) sink_result_ = fail(DosError::DeviceFault);
    cairo_destroy(context_);
    cairo_surface_destroy(surface_);
}

cairo_status_t PdfDocument::write(void* closure, const unsigned char* data, unsigned int length) {
    auto* self = static_cast<PdfDocument*>(closure);
    if (!self->sink_result_) return CAIRO_STATUS_WRITE_ERROR;
    self->pending_.append(reinterpret_cast<const char*>(data), length);
    // A block may exceed the limit: 65,000 bytes pending and 4,096 more go out as one of 69,096.
    if (self->pending_.size() >= 64 * 1024) self->flush();
    return self->sink_result_ ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

void PdfDocument::flush() {
    if (sink_result_ && !pending_.empty()) sink_result_ = sink_(pending_);
    pending_.clear();
}

Result<void> PdfDocument::status() const {
    TRY(sink_result_);
    if (cairo_status(context_) != CAIRO_STATUS_SUCCESS || cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
        return fail(DosError::DeviceFault);
    return {};
}

void PdfDocument::finish() {
    cairo_surface_finish(surface_);
    flush();
}

}  // namespace orvex
