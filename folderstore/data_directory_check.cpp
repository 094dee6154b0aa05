/*
 * Decides whether a program may start in the current directory and words the line it ends with
 * when it may not. Two checks run in order, first for the control files and then for a folder, and
 * each yields either a finished message or nothing. Names go through the DosFileSystem lookup, and
 * the size and type queries report errors through an error_code instead of throwing. Files are
 * opened for reading at most.
 */
#include "folderstore/data_directory_check.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "folderstore/folder_index.h"
#include "folderstore/folder_layout.h"

namespace orvex::folderstore {

std::vector<std::string> missing_data_directory_files(const DosFileSystem& files) {
    std::vector<std::string> missing;
    for (auto name : data_directory_files) {
        auto path = files.resolve(name);
        std::error_code ec;
        // A directory of that name, or a file whose status cannot be read, counts as missing too.
        if (!path || !std::filesystem::is_regular_file(*path, ec)) missing.emplace_back(name);
    }
    return missing;
}

std::optional<std::string> not_a_data_directory(const DosFileSystem& files, std::string_view program) {
    auto missing = missing_data_directory_files(files);
    if (missing.empty()) return std::nullopt;
    std::string names;
    // Two missing names join as "NC or CT2", three as "NC, C2 or CT2".
    for (std::size_t k = 0; k < missing.size(); ++k)
        names += (k == 0 ? "" : k + 1 == missing.size() ? " or " : ", ") + missing[k];
    std::string name(program);
    return name + ": " + files.current_host_directory().string() + " is not a data directory (it has no " + names +
           "); make one with \"orvexdb init\" (or a sample one with \"make demo\" in the source tree, or with "
           "make_demo.sh in /usr/share/doc/orvex-tools when installed) and start " +
           name + " there";
}

namespace {

std::uintmax_t host_size(const DosFileSystem& files, std::string_view name) {
    auto path = files.resolve(name);
    std::error_code ec;
    // On failure file_size returns the largest uintmax_t, which would pass for a CT2 full of
    // layouts; hence the test of ec before size is used.
    const auto size = path ? std::filesystem::file_size(*path, ec) : 0;
    return ec ? 0 : size;
}

// A whole record of FOLDER1.IDX that is not a free slot; a missing index names none.
bool index_names_a_folder(const DosFileSystem& files) {
    auto path = files.resolve(folder_index_file);
    if (!path) return false;
    std::ifstream in(*path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // An index that cannot be opened yields no bytes, so zero records; 20 bytes count as two
    // records.
    const auto records = folder_index_record_count(static_cast<std::int64_t>(bytes.size()));
    for (std::int64_t k = 0; k < records; ++k)
        if (!is_free_slot(std::string_view(bytes).substr(static_cast<size_t>(k) * folder_index_record_length,
                                                         folder_index_record_length)))
            return true;
    return false;
}

}  // namespace

std::optional<std::string> no_folder_yet(const DosFileSystem& files, std::string_view program) {
    // As `orvexdb init` leaves it: neither a layout in CT2 nor a name in the index, which the
    // report and switcher programs and the folder tool each go by.
    if (host_size(files, "CT2") >= static_cast<std::uintmax_t>(layout_record_length) || index_names_a_folder(files))
        return std::nullopt;
    std::string name(program);
    return name + ": No current folder: " + files.current_host_directory().string() +
           " holds no folder yet; make one with \"orvexdb import NAME FILE.csv\" and start " + name + " again";
}

std::optional<std::string> start_refusal(const DosFileSystem& files, std::string_view program) {
    // This check has to come first: a missing CT2 also measures 0 bytes, and the user would be
    // told to import a folder where "orvexdb init" is needed.
    if (auto line = not_a_data_directory(files, program)) return line;
    return no_folder_yet(files, program);
}

}  // namespace orvex::folderstore
