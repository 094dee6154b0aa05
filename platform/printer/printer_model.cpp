/*
 * Turns a job's bytes into print and end_page calls on the PaperOutput. What one byte leaves for
 * the next is held in state_, so an escape sequence or a line may be split between two feeds. A
 * printing byte can set off a line feed, and a line feed the end of a page; finish() comes after
 * the last feed to end a page still in use.
 */
#include "platform/printer/printer_model.h"

#include "platform/printer/printer.h"

namespace orvex {

namespace {

constexpr unsigned char esc = 27, cr = 13, lf = 10, ff = 12, si = 15, dc2 = 18;

}  // namespace

void PrinterModel::feed(std::string_view bytes) {
    for (char ch : bytes) {
        auto c = static_cast<unsigned char>(ch);
        if (state_.escape_pending) {
            state_.escape_pending = false;
            if (c == 'E') state_.emphasis = Emphasis::On;
            if (c == 'F') state_.emphasis = Emphasis::Off;
            continue;  // any other command is not this printer's: it does nothing
        }
        if (is_printing_byte(c)) {
            character(c);
            continue;
        }
        switch (c) {
        case cr: state_.at_margin = true; break;
        case lf: line_feed(); break;
        case ff: end_page(); break;
        case si: state_.pitch = Pitch::Condensed; break;
        case dc2: state_.pitch = Pitch::Normal; break;
        case esc: state_.escape_pending = true; break;
        default: break;
        }
    }
}

void PrinterModel::finish() {
    // After a closing FF page_used is false, so no extra blank page follows.
    if (state_.page_used || state_.pages == 0) end_page();
}

void PrinterModel::character(unsigned char code) {
    PrinterPitch pitch = printer_pitch(state_.pitch);
    // The margin is looked up here, not at the CR, so CR, SI, "A" prints at 18 rather than 0.
    if (state_.at_margin) {
        state_.position = pitch.margin;
        // In normal pitch the 80th character starts at 948 and ends at 960, which still fits; the
        // 81st would end at 972 and wraps.
        state_.at_margin = false;
    } else if (state_.position + pitch.advance > pitch.end()) {
        line_feed();  // past the carriage's width: the printer goes on on the next line
        state_.position = pitch.margin;
    }
    state_.page_used = state_.page_printed = true;
    output_.print({state_.line, state_.position, code, state_.pitch, state_.emphasis});
    state_.position += pitch.advance;
}

void PrinterModel::line_feed() {
    state_.page_used = true;
    if (++state_.line == printer_lines_per_page) end_page();  // the 67th line is the next page's first
}

void PrinterModel::end_page() {
    // The eleventh blank page in a row is dropped: it is not counted, but the line still returns
    // to 0.
    const bool dropped = !state_.page_printed && state_.blank_pages >= printer_blank_pages_in_a_row;
    state_.blank_pages = state_.page_printed ? 0 : state_.blank_pages + (dropped ? 0 : 1);
    if (!dropped) {
        output_.end_page();
        ++state_.pages;
    }
    state_.line = 0;
    state_.page_used = state_.page_printed = false;
}

}  // namespace orvex
