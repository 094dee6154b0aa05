#pragma once
// The folder index FOLDER1.IDX (8-byte records of blank-filled names, changed in place only)
// and the rule that turns a folder name into its data file's name.

#include <string>
#include <string_view>

namespace orvex::folderstore {

inline constexpr std::string_view folder_index_file = "FOLDER1.IDX";
constexpr int folder_index_record_length = 8;

// The name followed by blanks up to 8 characters (cut at 8).
std::string pad_folder_name(std::string_view name);
// Drive prefix (2 characters) + padded name + ".F": 12 characters.
std::string folder_data_file_name(std::string_view drive_prefix, std::string_view folder_name);

}  // namespace orvex::folderstore
