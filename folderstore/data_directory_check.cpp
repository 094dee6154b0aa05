/*
 * Looks up the control files from the current directory and, when one is absent, builds the
 * sentence a program gives instead of starting.
 */
#include "folderstore/data_directory_check.h"

#include <system_error>

namespace orvex::folderstore {

std::vector<std::string> missing_data_directory_files(const DosFileSystem& files) {
    std::vector<std::string> missing;
    for (auto name : data_directory_files) {
        auto path = files.resolve(name);
        std::error_code ec;
        // The error_code overload makes a failed lookup count as missing instead of throwing; a
        // directory that bears the name is missing too.
        if (!path || !std::filesystem::is_regular_file(*path, ec)) missing.emplace_back(name);
    }
    return missing;
}

std::optional<std::string> not_a_data_directory(const DosFileSystem& files, std::string_view program) {
    auto missing = missing_data_directory_files(files);
    if (missing.empty()) return std::nullopt;
    std::string names;
    // Joins the names as prose: "NC" alone, "NC or C2" for two, "NC, C2 or CT2" for three.
    for (std::size_t k = 0; k < missing.size(); ++k)
        names += (k == 0 ? "" : k + 1 == missing.size() ? " or " : ", ") + missing[k];
    std::string name(program);
    return name + ": " + files.current_host_directory().string() + " is not a data directory (it has no " + names +
           "); make one with \"orvexdb init\" (or a sample one with \"make demo\" in the source tree, or with "
           "make_demo.sh in /usr/share/doc/orvex-tools when installed) and start " +
           name + " there";
}

}  // namespace orvex::folderstore
