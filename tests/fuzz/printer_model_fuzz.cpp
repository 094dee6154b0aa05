// The printer model over arbitrary bytes, with nothing drawn, so that it runs fast enough for
// long runs. Never a crash; every character on one of the page's 66 lines and inside the
// carriage, its right edge within its pitch's line; one character for each printing byte
// that is not an ESC code; a page count that the form feeds and line advances allow (runs of
// blank pages cut to the model's bound); and the
// same layout and end state whether the job comes whole or in print calls of any size.

#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/printer/printer_model.h"

namespace {

struct Recorder final : orvex::PaperOutput {
    std::vector<orvex::PrintedCharacter> characters;
    std::vector<std::size_t> page_ends;  // characters printed before each
    void print(const orvex::PrintedCharacter& c) override { characters.push_back(c); }
    void end_page() override { page_ends.push_back(characters.size()); }
};

void check(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte seeds the sizes of the print calls; the rest is the job.
    std::uint32_t seed = data[0];
    std::string_view job(reinterpret_cast<const char*>(data) + 1, size - 1);

    Recorder whole;
    orvex::PrinterModel reference(whole);
    reference.feed(job);
    reference.finish();

    Recorder pieces;
    orvex::PrinterModel model(pieces);
    for (std::size_t at = 0; at < job.size();) {
        seed = seed * 1103515245 + 12345;
        std::size_t piece = (seed >> 16) % 70;  // empty calls too
        model.feed(job.substr(at, piece));
        at += piece;
    }
    model.finish();
    check(pieces.characters == whole.characters);
    check(pieces.page_ends == whole.page_ends);
    check(model.state() == reference.state());

    std::size_t line_feeds = 0, form_feeds = 0, printing = 0;
    bool escape = false;
    for (char ch : job) {
        auto c = static_cast<unsigned char>(ch);
        if (escape) {
            escape = false;
            continue;
        }
        escape = c == 27;
        line_feeds += c == '\n';
        form_feeds += c == '\f';
        printing += c >= 32 && c != 127;
    }
    check(whole.characters.size() == printing);

    // Every character is on a page that ended, the last one at the finish.
    check(!whole.page_ends.empty() && whole.page_ends.back() == whole.characters.size());
    std::size_t next_end = 0;
    const orvex::PrintedCharacter* last = nullptr;
    for (std::size_t i = 0; i < whole.characters.size(); ++i) {
        for (; whole.page_ends[next_end] <= i; ++next_end) last = nullptr;
        const auto& c = whole.characters[i];
        orvex::PrinterPitch pitch = orvex::printer_pitch(c.pitch);
        check(c.line >= 0 && c.line < orvex::printer_lines_per_page);
        check(c.position >= 0 && c.position + pitch.advance <= pitch.end());
        check(c.code >= 32 && c.code != 127);
        check(!last || last->line <= c.line);  // the paper only moves up
        last = &c;
    }

    // A page ends at a form feed, at its 66th line advance, or at the end of the job. The
    // advances are the line feeds and the lines run past the carriage's end; after a wrap
    // the next one takes at least 77 characters, unless a feed left the carriage near the end.
    std::size_t pages = static_cast<std::size_t>(reference.pages());
    std::size_t wraps = line_feeds + form_feeds + 1 + printing / 77;
    check(pages == whole.page_ends.size());
    check(pages >= 1);
    // Runs of more blank pages than the model draws in a row lose the rest; below that, every
    // form feed and every 66 line feeds end a page.
    if (form_feeds + line_feeds / orvex::printer_lines_per_page <= orvex::printer_blank_pages_in_a_row)
        check(pages >= form_feeds && pages >= line_feeds / orvex::printer_lines_per_page);
    check(pages <= form_feeds + (line_feeds + wraps) / orvex::printer_lines_per_page + 1);
    return 0;
}
