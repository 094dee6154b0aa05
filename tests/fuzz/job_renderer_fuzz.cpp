// The printer job renderer over arbitrary bytes, fed in print calls of varying size: pages or
// nothing, never a crash, never a failure while the PDF's bytes are taken, a page count that
// fits the job, and a document that begins as a PDF.

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/printer/job_renderer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte chooses the paper and the size of the print calls.
    orvex::Paper paper = data[0] & 1 ? orvex::Paper::A4 : orvex::Paper::Letter;
    std::size_t piece = 1 + (data[0] >> 1);
    std::string_view job(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string pdf;
    orvex::JobRenderer renderer(paper, [&](std::string_view bytes) -> orvex::Result<void> {
        if (pdf.size() < 8) pdf.append(bytes.substr(0, 8));
        return {};
    });
    for (std::size_t at = 0; at < job.size(); at += piece)
        if (!renderer.feed(job.substr(at, piece))) std::abort();
    if (!renderer.finish()) std::abort();
    // A page ends only after line feeds, form feeds or lines wrapped at the carriage's width
    // (at least 40 characters each): never more pages than those allow.
    std::size_t advances = 0, printing = 0;
    for (char c : job) {
        advances += c == '\n' || c == '\f';
        printing += static_cast<unsigned char>(c) >= 32;
    }
    advances += printing / 40;
    if (renderer.pages() < 1 || static_cast<std::size_t>(renderer.pages()) > advances + 1) std::abort();
    if (!pdf.starts_with("%PDF-")) std::abort();
    return 0;
}
