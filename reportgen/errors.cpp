// reportgen's one error handler: every failing file, printer or conversion step ends here with
// its DOS error number and is answered with a message and a resume point.

#include <chrono>
#include <string>

#include "reportgen/report_program.h"
#include "reportgen/startup.h"

namespace orvex::reportgen {

namespace {

// A message shown before the program starts over must be read: it is sent to the terminal
// and stays a moment before the start over clears the screen.
constexpr std::chrono::milliseconds message_hold{1500};

// In the background of the moment: blue while a report prints.
void show_message(Console& c, std::string_view text) {
    c.place_cursor(13, 30);
    c.set_colours(blinking(Colour::White));
    c.write(text, LineEnd::Yes);
    c.set_colours(Colour::White);
}

}  // namespace

void ReportProgram::handle_error(DosError error) {
    Console& c = console();
    switch (error) {
    // A printer error ends the report at once: what reached the printer is a job of its
    // own, so a report printed again after it starts a fresh job.
    case DosError::DeviceTimeout:
        (void)sys.printer.end_job();
        state.resume = Resume::OutputChoiceDraw;
        return;
    case DosError::DeviceFault:
        (void)sys.printer.end_job();
        show_message(c, "Please turn on printer");
        state.resume = Resume::OutputChoice;
        return;
    case DosError::OutOfPaper:
        // Back to the choice, like a fault, so paper can be added and the report printed.
        (void)sys.printer.end_job();
        show_message(c, "Out of paper          ");
        state.resume = Resume::OutputChoice;
        return;
    case DosError::DeviceUnavailable:
        show_message(c, "Device not available  ");
        sys.close_all();
        c.pause(message_hold);
        break;
    case DosError::BadRecordNumber:
        show_message(c, "Please resort the folder");
        sys.close_all();
        c.pause(message_hold);
        break;
    default:
        // Every other failure starts over too, but never without a word: a start over
        // that silently came back at every try would leave no report to be had.
        show_message(c, failure_message(error));
        sys.close_all();
        c.pause(message_hold);
        break;
    }
    failed_file.clear();
    start_over(*this);
}

std::string ReportProgram::failure_message(DosError error) const {
    std::string file = failed_file.empty() ? state.layout.short_data_file_name() : failed_file;
    std::string what = file.empty() ? "Cannot go on" : "Cannot read " + file;
    return what + " (error " + std::to_string(number(error)) + ")";
}

}  // namespace orvex::reportgen
