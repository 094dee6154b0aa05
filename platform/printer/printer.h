#pragma once
// The printer on LPT1 as the programs use it: bytes out unchanged, line ends as CR LF, a line
// end added after `line width` characters on a printer line. Output is collected as a job that
// is written to its destination (the one ORVEX_PRINTER names) and is never lost.

#include <string_view>

#include "platform/dos_error.h"
#include "platform/console/screen.h"  // LineEnd

namespace orvex {

class Printer {
public:
    virtual ~Printer() = default;
    // 24 device timeout, 25 device fault, 27 out of paper, 68 device unavailable.
    virtual Result<void> print(std::string_view bytes, LineEnd line_end) = 0;
    virtual void set_line_width(int width) = 0;  // 80 or 132
    // Ends the current job (close all files, start over, program end): the job is written out.
    virtual Result<void> end_job() = 0;
    // Said before end_job when the open job ends short of what the program meant to print
    // (the program was stopped): where jobs are kept as files, its name says so.
    virtual void cut_short() {}
};

}  // namespace orvex
