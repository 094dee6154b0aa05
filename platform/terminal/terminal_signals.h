#pragma once
// Signal handling for the real terminal. Handlers only set flags, wake the key wait through a
// pipe, and (for suspend and crashes) put the terminal's modes back with async-signal-safe
// calls; everything else happens in the key loop when it wakes.

#include <string_view>
#include <termios.h>

namespace orvex::terminal_signals {

// What a signal leaves for the key loop; each is taken (read and cleared) once.
enum class Pending { Resized, Resumed };

// Installs the handlers for the terminal open on `tty_fd`. `cooked` and `raw` are the modes
// to switch between; `restore` the bytes that hand the screen back (attributes reset, cursor
// shown, autowrap on, keyboard protocols off); `reenter` the bytes that turn the keyboard
// protocols on again after a resume. false: another terminal is already installed.
bool install(int tty_fd, const termios& cooked, const termios& raw, std::string_view restore, std::string_view reenter);
void uninstall();
// New bytes for the handlers, once the start-up queries showed which protocols are on.
void set_bytes(std::string_view restore, std::string_view reenter);

// The read end of the pipe a signal writes to, for poll(); drain it when it is readable.
int wake_fd();
void drain_wakes();

bool take(Pending what);
bool termination_requested();
// The signal number of the first termination request, 0 when none came.
int termination_signal();

// A child program has the terminal: keyboard signals are the child's, suspend stops us as we
// are, and nothing switches modes.
void set_child_running(bool running);

}  // namespace orvex::terminal_signals
