// The command lines extras hands to the command interpreter, the suite drive they are built
// with, and the one error handler.

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>

#include "extras/extras_steps.h"

namespace orvex::extras {

namespace {

// Long enough to read a line such as "Bad command or file name" before the screen is drawn
// again.
constexpr std::chrono::milliseconds answer_hold{1500};

bool same_cells(const Screen& a, const Screen& b) {
    for (int row = 1; row <= Screen::rows; ++row)
        for (int column = 1; column <= Screen::columns; ++column)
            if (!(a.at(row, column) == b.at(row, column))) return false;
    return true;
}

void run_line(ExtrasProgram& p, const std::string& line) {
    // 57 (no process can be made) is answered on the screen like any command that cannot be
    // run, and extras goes on with its next step.
    if (auto ran = p.sys.commands.run(line); !ran) {
        Console& c = p.console();
        c.write_line("Cannot run " + line.substr(0, 40) + ": " + std::string(describe(ran.error())));
    }
}

}  // namespace

Result<std::string> read_suite_drive(RecordFiles& records, int file_number) {
    const std::array<int, 1> twelve{12};
    records.close(file_number);
    TRY(records.open("C2", file_number, 12));
    TRY(records.map_fields(file_number, twelve));
    TRY(records.read(file_number, 1));
    std::string drive(TRY(records.field(file_number, 1)).substr(0, 2));
    if (drive.size() == 2 && drive[1] == ':' && std::isalpha(static_cast<unsigned char>(drive[0]))) return drive;
    return std::string();
}

Result<void> read_folder_number(ExtrasProgram& p) {
    auto& records = p.sys.records;
    const std::array<int, 1> four{4};
    p.state.file_at_hand = "NC";
    records.close(file_number::control);
    TRY(records.open("NC", file_number::control, 4));
    TRY(records.map_fields(file_number::control, four));
    TRY(records.read(file_number::control, 1));
    records.close(file_number::control);
    return {};
}

void run_command_line(ExtrasProgram& p, const std::string& line) { run_line(p, line); }

void run_program_lines(ExtrasProgram& p, std::initializer_list<std::string> lines) {
    Console& c = p.console();
    const Screen before = c.screen();
    for (const auto& line : lines) run_line(p, line);
    // A program that ran leaves the cells as they were (the terminal is repainted from them);
    // only an answer of the interpreter changes them.
    if (!same_cells(before, c.screen())) c.pause(answer_hold);
}

void handle_extras_error(ExtrasProgram& p, DosError error) {
    p.sys.close_all();
    Console& c = p.console();
    std::string message = (p.state.file_at_hand.empty() ? std::string("extras") : p.state.file_at_hand) + ": " +
                          std::string(describe(error)) + " (error " + std::to_string(number(error)) + ")";
    message.resize(std::min<size_t>(message.size(), Screen::columns));
    c.set_colours(Colour::Yellow, Colour::Blue);
    c.place_cursor(25, 1, CursorShown::No);
    c.write(message);
    c.set_colours(Colour::White, Colour::Blue);
    p.exit_status = 1;
    p.state.resume = Resume::End;
}

}  // namespace orvex::extras
