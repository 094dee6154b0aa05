#include "folderops/folder_errors.h"

#include <string>

#include "folderops/index_records.h"
#include "platform/files/dos_path.h"

namespace orvex::folderops {

namespace {

void show_cannot_find(Console& c, std::string_view name, int trailing_blanks) {
    c.place_cursor(25, 1);
    c.write("CANNOT FIND ");
    c.set_colours(Colour::Yellow);
    c.write(name);
    c.set_colours(Colour::White);
    c.write(" FOLDER - PLEASE CHECK DRIVE OR RETRY" + std::string(trailing_blanks, ' '));
}

void show_message(Console& c, std::string_view text, int trailing_blanks) {
    c.place_cursor(25, 1);
    c.write(std::string(text) + std::string(trailing_blanks, ' '));
}

// "CANNOT READ C2 (ERROR 75: PATH/FILE ACCESS ERROR) - PRESS ANY KEY" on row 25, then the
// end at the next key with a status that tells a script nothing was done.
void show_reason_and_end(FolderProgram& p, std::string what, DosError error) {
    std::string line = what + " (ERROR " + std::to_string(number(error)) + ": " + upper_ascii(describe(error)) +
                       ") - PRESS ANY KEY";
    line.resize(80, ' ');
    Console& c = p.console();
    c.place_cursor(25, 1);
    c.write(line);
    p.exit_status = 1;
    p.state.resume = Resume::EndAfterKey;
}

}  // namespace

void handle_folder_error(FolderProgram& p, DosError error) {
    Console& c = p.console();
    c.set_colours(Colour::White, Colour::Blue);
    Resume& resume = p.state.resume;
    // Without C2 and the index there is nothing to list or change; the prompts below would
    // only fail again.
    if (resume == Resume::StartUp) {
        std::string file = p.state.failing_file.empty() ? "C2" : p.state.failing_file;
        show_reason_and_end(p, "CANNOT READ " + file, error);
        return;
    }
    switch (error) {
    case DosError::FileNotFound:
        if (p.state.failing_step == FailingStep::DataFileDeletion) {
            show_cannot_find(c, without_trailing_blanks(p.state.delete_name), 18);
            resume = Resume::DrawDeleteNameLine;
        } else {
            show_cannot_find(c, p.state.old_name, 9);
            resume = Resume::DrawRenamePrompt;
        }
        return;
    case DosError::BadFileMode:
        show_message(c, "BAD FILE MODE", 67);
        resume = Resume::DrawRenamePrompt;
        return;
    case DosError::FileAlreadyExists:
        show_message(c, "FOLDER ALREADY EXISTS, PLEASE CHOOSE ANOTHER NAME", 30);
        resume = Resume::DrawRenamePrompt;
        return;
    case DosError::BadFileName:
        show_message(c, "BAD FOLDER NAME", 65);
        resume = Resume::DrawRenamePrompt;
        return;
    default:
        // Disk not ready, access denied, a full disk: nothing the user can answer here.
        // The files are as they were (a rename undoes its steps); the user is told why
        // nothing changed before the program ends.
        show_reason_and_end(
            p, p.state.operation == Operation::Delete ? "FOLDER NOT DELETED" : "FOLDER NOT RENAMED", error);
        return;
    }
}

}  // namespace orvex::folderops
