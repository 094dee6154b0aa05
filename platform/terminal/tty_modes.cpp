/*
 * Derives raw modes from the cooked ones and sets either on a terminal.
 */
#include "platform/terminal/tty_modes.h"

#include <cerrno>

namespace orvex {

termios raw_modes(const termios& cooked) {
    termios raw = cooked;
    raw.c_iflag &= ~(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK | INPCK);
    raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_oflag &= ~OPOST;
    // CSIZE covers several bits, so it is cleared before CS8 goes in.
    raw.c_cflag = (raw.c_cflag & ~(CSIZE | PARENB)) | CS8;
    // A read returns with the first byte, without a timer.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    return raw;
}

bool set_modes(int fd, const termios& modes) {
    while (tcsetattr(fd, TCSADRAIN, &modes) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

}  // namespace orvex
