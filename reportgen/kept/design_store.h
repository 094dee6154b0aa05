#pragma once
// Where kept report designs live: REPORTS in the data directory, the last design of each
// folder as FOLDER.LAST and the designs kept under a name as NAME.RPT. A file is written
// whole to a temporary name beside it and then moved over the old one, so a reader (a cron
// job printing while the user designs) sees the old design or the new one, never half.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/dos_filesystem.h"
#include "reportgen/report_program.h"

namespace orvex::reportgen {

inline constexpr std::string_view designs_directory = "REPORTS";

// "REPORTS\SALES.LAST".
std::string last_design_file(std::string_view folder_name);
// "REPORTS\MONTHLY.RPT".
std::string named_design_file(std::string_view name);
// A name a design may be kept under: 1 to 8 letters, digits, "_" or "-", so that it is a
// file name on every host and no path.
bool is_design_name(std::string_view name);

// The file behind a DOS name of the data directory, written through a temporary file and a
// rename that replaces; REPORTS is made when missing. The rename is the last step: a
// failure before it leaves the old file as it was.
Result<void> write_design_file(const DosFileSystem& files, std::string_view dos_name, std::string_view text);

// A whole file's bytes; 53 when it is missing.
Result<std::string> read_host_text(const std::filesystem::path& path);

struct KeptFile {
    std::string name;  // the folder name (last designs) or the name it was kept under
    bool last = false;
    std::filesystem::path path;
};
// The files of REPORTS, named designs first, each group in name order; none when there is
// no REPORTS.
std::vector<KeptFile> kept_design_files(const DosFileSystem& files);

// At the output choice: the design as it stands becomes the folder's last design. Keeping it
// is a service beside the report: a failure to write it is no error of the report and
// changes nothing on the screen.
void keep_last_design(ReportProgram& p);

}  // namespace orvex::reportgen
