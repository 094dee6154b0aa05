#pragma once
// The printer on LPT1 as the programs use it: bytes out unchanged, line ends as CR LF, a line
// end added after `line width` characters on a printer line. Output is collected as a job that
// is written to its destination (the one ORVEX_PRINTER names) and is never lost.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/dos_error.h"
#include "platform/console/screen.h"  // LineEnd

namespace orvex {

struct LabelSheetJob;  // label_sheet_renderer.h

// A byte that prints a character and so takes a place on the printer line: all but the
// control codes and DEL. The line width rule and the printer's carriage count the same places.
inline bool is_printing_byte(unsigned char c) { return c >= 32 && c != 127; }

// Bytes [begin, end) of a print.
struct ByteSpan {
    std::size_t begin = 0, end = 0;
};

class Printer {
public:
    virtual ~Printer() = default;
    // 24 device timeout, 25 device fault, 27 out of paper, 68 device unavailable.
    virtual Result<void> print(std::string_view bytes, LineEnd line_end) = 0;
    // The same as print(lines, LineEnd::No) for `lines` that are whole lines, each ended by
    // CR LF, every one shorter than the line width except those within the `unfitted` spans
    // (in order, each from the start of a line to just after its CR LF). A caller that built
    // its lines to fit says so, and the printer looks for where its width rule applies only
    // in those spans.
    virtual Result<void> print_fitted(std::string_view lines, std::span<const ByteSpan> unfitted) {
        (void)unfitted;
        return print(lines, LineEnd::No);
    }
    virtual void set_line_width(int width) = 0;  // 80 or 132
    // Ends the current job (close all files, start over, program end): the job is written out.
    virtual Result<void> end_job() = 0;
    // Said before end_job when the open job ends short of what the program meant to print
    // (the program was stopped, or an error ended the report): where jobs are kept as files,
    // its name says so.
    virtual void cut_short() {}
    // Names the open or next job where jobs are listed by name (the spooler's queue): the
    // report's heading. The name lasts until the job ends.
    virtual void name_job(std::string_view heading) { (void)heading; }
    // The files that hold the last job when its destination failed and it was kept instead
    // (empty when it was not), so that the user can be told where.
    virtual std::vector<std::filesystem::path> kept_job() const { return {}; }
    // Said before the first byte of a job of mailing labels: where a job is also drawn as a
    // PDF, that job's labels go onto `sheet`, one label to a cell. Without it (or with none) a
    // job is drawn on continuous pages; its bytes are the same either way.
    virtual void print_labels_on(std::shared_ptr<const LabelSheetJob> sheet) { (void)sheet; }
};

}  // namespace orvex
