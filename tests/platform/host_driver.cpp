// A small program on the real host, for the host tests and for trying the hand-over on a
// terminal by hand: shows a line, waits for a key, runs argv[1] through the command
// interpreter, shows a line again, prints one printer line, waits for a key and ends.

#include <string>

#include "platform/host.h"

int main(int argc, char** argv) {
    std::string command = argc > 1 ? argv[1] : "";
    return orvex::run_on_host([&](orvex::System& s) {
        s.console.set_colours(orvex::Colour::White, orvex::Colour::Blue);
        s.console.clear_screen();
        s.console.write_line("Before the child. Press a key.");
        if (!s.console.wait_key()) return 0;
        (void)s.commands.run(command);
        s.console.write_line("After the child, drive " + std::string(1, s.files.current_drive()) + ":" +
                             s.files.current_directory(s.files.current_drive()) + ". Press a key.");
        (void)s.printer.print("driver job", orvex::LineEnd::Yes);
        (void)s.console.wait_key();
        return 0;
    });
}
