/*
 * Stores report designs as text files in the designs directory and finds them again. A writer
 * names its target with last_design_file or named_design_file and hands it to write_design_file,
 * which fills a temporary file and renames it over the target. kept_design_files lists that
 * directory by extension and passes over the temporary files, and the paths it returns can be read
 * with read_host_text. keep_last_design runs the writing path for the program's present state.
 */
#include "reportgen/kept/design_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>

#include "platform/files/dos_path.h"
#include "platform/printer/label_sheet_renderer.h"
#include "reportgen/kept/kept_design.h"

namespace orvex::reportgen {

namespace {

constexpr std::string_view last_extension = ".LAST";
constexpr std::string_view named_extension = ".RPT";

std::string designs_path(std::string_view file) { return std::string(designs_directory) + "\\" + std::string(file); }

// A single write may take only part of the text, so the loop drops what was taken and goes on. A
// write interrupted by a signal is tried again with the same bytes.
Result<void> write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(dos_error_from_errno(errno));
        }
        text.remove_prefix(static_cast<size_t>(n));
    }
    return {};
}

// The name part of a host file name when it ends in `extension` (letters without case).
std::optional<std::string> name_before(const std::string& file, std::string_view extension) {
    // A file called just ".RPT" has no name part and gives nothing, while "MONTHLY.rpt" (11
    // characters less 4) gives "MONTHLY".
    if (file.size() <= extension.size()) return std::nullopt;
    std::string_view tail = std::string_view(file).substr(file.size() - extension.size());
    if (!equal_ignoring_case(tail, extension)) return std::nullopt;
    return file.substr(0, file.size() - extension.size());
}

}  // namespace

std::string last_design_file(std::string_view folder_name) {
    return designs_path(std::string(folder_name) + std::string(last_extension));
}

std::string named_design_file(std::string_view name) {
    // Upper case here makes "monthly" and "Monthly" the same file.
    return designs_path(upper_ascii(name) + std::string(named_extension));
}

bool is_design_name(std::string_view name) {
    if (name.empty() || name.size() > 8) return false;
    return std::ranges::all_of(name, [](char ch) {
        return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_' ||
               ch == '-';
    });
}

Result<void> write_design_file(const DosFileSystem& files, std::string_view dos_name, std::string_view text) {
    std::filesystem::path directory = TRY(files.resolve(designs_directory));
    std::error_code ec;
    std::filesystem::create_directory(directory, ec);
    if (ec) return fail(dos_error_from_errno(ec.value()));
    std::filesystem::path target = TRY(files.resolve(dos_name));

    // SALES.LAST gets a temporary ".SALES.LAST.XXXXXX". It lies in the target's own directory,
    // because a rename cannot cross file systems, and its leading dot keeps it out of
    // kept_design_files. mkstemp puts the real letters into this string, so the later rename and
    // unlink use the name it made.
    std::string temporary = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) return fail(dos_error_from_errno(errno));
    auto written = write_all(fd, text);
    // Durable before the rename: after a crash the name holds the old design or the whole new one.
    if (written && ::fsync(fd) != 0) written = fail(dos_error_from_errno(errno));
    // The descriptor is closed even after a failed write. Testing `written` second keeps the first
    // error as the one reported.
    if (::close(fd) != 0 && written) written = fail(dos_error_from_errno(errno));
    if (written && std::rename(temporary.c_str(), target.c_str()) != 0) written = fail(dos_error_from_errno(errno));
    if (!written) ::unlink(temporary.c_str());
    return written;
}

Result<std::string> read_host_text(const std::filesystem::path& path) {
    std::error_code ec;
    // A directory, or a path whose status cannot be read, also counts as not found.
    if (!std::filesystem::is_regular_file(path, ec)) return fail(DosError::FileNotFound);
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(DosError::PermissionDenied);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return fail(DosError::DeviceIoError);
    return text;
}

std::vector<KeptFile> kept_design_files(const DosFileSystem& files) {
    std::vector<KeptFile> out;
    auto directory = files.resolve(designs_directory);
    if (!directory) return out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(*directory, ec)) {
        std::string file = entry.path().filename().string();
        if (file.starts_with(".") || !entry.is_regular_file(ec)) continue;  // temporary files start with "."
        if (auto name = name_before(file, named_extension))
            out.push_back({*name, false, entry.path()});
        else if (auto folder = name_before(file, last_extension))
            out.push_back({*folder, true, entry.path()});
    }
    // false comes before true in this order: B.RPT, C.RPT, then A.LAST.
    std::ranges::sort(
        out, [](const KeptFile& a, const KeptFile& b) { return a.last != b.last ? !a.last : a.name < b.name; });
    return out;
}

void keep_last_design(ReportProgram& p) {
    std::string folder = p.state.layout.folder_name();
    if (folder.empty()) return;
    Console& c = p.console();
    KeptDesign kept = keep_design(p.state, c.date_text(), c.time_text());
    // The sheet is noted for Mail Format only, since the reader refuses a business design that
    // names one.
    if (p.label_sheet && p.state.design.report_format == ReportFormat::Mail)
        kept.label_sheet = p.label_sheet->sheet.name();
    (void)write_design_file(p.sys.files, last_design_file(folder), design_text(kept));
}

}  // namespace orvex::reportgen
