#pragma once
// Damaged and hostile data directories, one table for every program: truncated and missing
// control files, layouts that no record can hold, widths past the record length, NaN and
// infinite doubles, control and ESC bytes in names and values, directories, FIFOs and symbolic
// link loops where files belong, files far longer than their bytes. Each program's test runs
// its key script through all of them and checks what a user would: no crash, no raw control
// byte reaching the terminal, no file changed that the keys did not ask to change, and a way
// out.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/console/screen.h"

namespace orvex::testing {

// The sound directory every case starts from: folders 1 MAIL (current; Name, Paid$, Qty#,
// three records, sorted order, alarm) and 2 SALES, FOLDER1.IDX, the switchers' list files and
// ORVEX2. `data` is the host directory of C:\ORVEX.
void write_sound_directory(const std::filesystem::path& data);

struct DamagedDirectory {
    const char* name;
    std::function<void(const std::filesystem::path& data)> damage;
};
const std::vector<DamagedDirectory>& damaged_directories();

// Every entry under `root`: its type, and for regular files their length and (up to 1 MiB)
// their bytes, so that a comparison shows any change. FIFOs are never opened.
std::map<std::string, std::string> tree_snapshot(const std::filesystem::path& root);
// The entries that differ between two snapshots, one line each ("" when none).
std::string tree_changes(const std::map<std::string, std::string>& before,
                         const std::map<std::string, std::string>& after);

// What a terminal would be sent to show `screen` (a full frame), with the renderer's own
// escape sequences taken out: any control byte left there came from the cells unmapped.
// Empty when there is none; else the offending bytes in hex.
std::string raw_control_bytes(const Screen& screen);

}  // namespace orvex::testing
