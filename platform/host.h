#pragma once
// The real host around a program: the drive table from the current directory and
// ORVEX_DRIVES, the printer from ORVEX_PRINTER, the terminal, the local clock and the command
// interpreter. At every end the program can reach (it returns, or the terminal reports a
// signal and the input ends) all files are closed, the printer job is written out and the
// terminal gets its modes back.

#include <functional>

#include "platform/system.h"

namespace orvex {

// Runs `program` on the host. 0 after it ends; non-zero, with a one-line message on stderr,
// when it cannot start (no terminal, a setting that cannot be used).
int run_on_host(const std::function<void(System&)>& program);

}  // namespace orvex
