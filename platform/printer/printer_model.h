#pragma once
// A printer job's bytes read as the dot-matrix printer reads them, with nothing drawn: what
// lands where on which page. The paper is continuous, 66 lines to a page; a line is 80
// columns at 10 characters per inch, or 132 in condensed print (SI on, DC2 off), and a
// character is emphasized between ESC "E" and ESC "F". CR returns the carriage, LF feeds a
// line, FF and the 67th line start a page, and a character that would pass the carriage's
// right end goes on at the start of the next line. Every other control byte, and ESC with any
// other code, prints nothing and takes no place. Blank pages (nothing printed on them) come
// out up to `printer_blank_pages_in_a_row` in a row, and the rest of such a run is dropped:
// a few form feeds eject a few sheets, while a stream of them from a damaged or hostile file
// cannot make a document of a million empty pages.
//
// Across the line the carriage moves in steps of 1/120 inch, the unit both pitches share: a
// normal character is 12 steps wide, a condensed one 7. Position 0 is the left end of the
// 80-column line (8 inches); the 132-column line (7.7 inches) is centred on it and starts at
// 18. A pitch change in mid-line leaves the carriage where it stands: only CR, or a line run
// past its end, brings it back to the margin of the pitch then in force.

#include <string_view>
#include <vector>

namespace orvex {

enum class Pitch { Normal, Condensed };
enum class Emphasis { Off, On };

struct PrinterPitch {
    int columns;  // on a line
    int advance;  // steps per character
    int margin;   // where the line starts, in steps
    int end() const { return margin + columns * advance; }
};
constexpr int printer_lines_per_page = 66;
constexpr int printer_blank_pages_in_a_row = 10;
constexpr int printer_steps_per_inch = 120;
constexpr PrinterPitch printer_pitch(Pitch pitch) {
    return pitch == Pitch::Condensed ? PrinterPitch{132, 7, 18} : PrinterPitch{80, 12, 0};
}

// One character put on paper. A space is one too: it takes its place and makes the page a
// used one, though nothing is drawn.
struct PrintedCharacter {
    int line;            // on its page, 0 to 65
    int position;        // of its left edge, in steps
    unsigned char code;  // code page 437, 32 to 255 but 127
    Pitch pitch;
    Emphasis emphasis;
    friend bool operator==(const PrintedCharacter&, const PrintedCharacter&) = default;
};

// Where the printer stands between two bytes.
struct PrinterState {
    int line = 0;           // on the page
    int position = 0;       // of the carriage, in steps
    bool at_margin = true;  // after CR and at the start: the next character starts a line
    Pitch pitch = Pitch::Normal;
    Emphasis emphasis = Emphasis::Off;
    bool escape_pending = false;  // ESC seen, its code not yet
    bool page_used = false;       // something printed or fed on this page
    bool page_printed = false;    // a character printed on this page
    int blank_pages = 0;          // blank pages ended in a row just before this one
    int pages = 0;                // pages ended so far
    friend bool operator==(const PrinterState&, const PrinterState&) = default;
};

// What the printer does, in order, as the bytes come.
class PaperOutput {
public:
    virtual void print(const PrintedCharacter& character) = 0;
    virtual void end_page() = 0;  // the page is full or ejected; the next one starts empty

protected:
    ~PaperOutput() = default;
};

class PrinterModel {
public:
    explicit PrinterModel(PaperOutput& output) : output_(output) {}

    // More of the job's bytes, in any pieces: a page ends as soon as it is full.
    void feed(std::string_view bytes);
    // The job is complete: a page with anything on it ends. A job that printed nothing is
    // one blank page.
    void finish();

    const PrinterState& state() const { return state_; }
    int pages() const { return state_.pages; }

private:
    void character(unsigned char code);
    void line_feed();
    void end_page();

    PaperOutput& output_;
    PrinterState state_;
};

}  // namespace orvex
