/*
 * Carries out drive changes and CD within this process and tells the caller whether the line was
 * one of them. run_builtin_command cleans the line, tries the bare drive form, then cuts off the
 * command word and hands the rest to change_directory. A refused change is reported on the console
 * and still counts as handled, so a true result does not mean that anything changed.
 */
#include "platform/commands/dos_builtins.h"

#include <cctype>
#include <string>

#include "platform/console/console.h"
#include "platform/files/dos_filesystem.h"
#include "platform/files/dos_path.h"

namespace orvex {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool is_drive_only(std::string_view s) {
    // The cast matters: isalpha is undefined for a negative char.
    return s.size() == 2 && s[1] == ':' && std::isalpha(static_cast<unsigned char>(s[0]));
}

char drive_letter(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

void change_directory(std::string_view arg, DosFileSystem& files, Console& console) {
    if (arg.empty()) {  // "CD": shows where the current drive stands
        console.write_line(std::string(1, files.current_drive()) + ":" +
                           files.current_directory(files.current_drive()));
        return;
    }
    bool names_drive = arg.size() >= 2 && arg[1] == ':' && std::isalpha(static_cast<unsigned char>(arg[0]));
    // Tested before the other forms, so a missing drive gets the drive message even with a path
    // behind it, as in "CD Q:\X".
    if (names_drive && !files.is_mounted(drive_letter(arg[0]))) {
        console.write_line(invalid_drive_message);
        return;
    }
    if (is_drive_only(arg)) {  // "CD D:": shows drive D's directory
        char letter = drive_letter(arg[0]);
        console.write_line(std::string(1, letter) + ":" + files.current_directory(letter));
        return;
    }
    if (!files.change_directory(arg)) console.write_line(invalid_directory_message);
}

}  // namespace

std::string_view command_text(std::string_view line) {
    // Cut before trimming, so blanks standing just before the zero byte go too.
    if (auto nul = line.find('\0'); nul != std::string_view::npos) line = line.substr(0, nul);
    return trim(line);
}

bool run_builtin_command(std::string_view line, DosFileSystem& files, Console& console) {
    line = command_text(line);
    if (is_drive_only(line)) {
        if (!files.change_drive(drive_letter(line[0]))) console.write_line(invalid_drive_message);
        return true;
    }
    // The command word ends at a blank, "\" or ".", so "CD\GAMES" and "CD.." are CD commands.
    size_t end = line.find_first_of(" \t\\.");
    std::string word = upper_ascii(line.substr(0, end));
    if (word != "CD" && word != "CHDIR") return false;
    // The character that ended the word stays in the argument: "CD\GAMES" gives "\GAMES" and
    // "CD.." gives "..". The npos case is kept apart because substr would throw on it.
    std::string_view arg = end == std::string_view::npos ? std::string_view{} : trim(line.substr(end));
    change_directory(arg, files, console);
    return true;
}

}  // namespace orvex
