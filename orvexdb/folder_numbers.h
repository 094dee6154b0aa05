#pragma once
// Which CT2 layout belongs to which folder. The folder index lists folders by name and NC holds
// only the current folder's number, so nothing of the suite's files relates any other folder's
// name to its number (its layout in CT2, its ALRM record, its SWAPING file). orvexdb keeps that
// relation for the folders it makes in a file of its own, FOLDERS.MAP: one line a folder, the
// number, a blank and the name. No data record can imitate it, as it is no part of a data file.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace orvex::orvexdb {

inline constexpr std::string_view folder_map_file = "FOLDERS.MAP";

class FolderNumbers {
public:
    // Lines that do not read as a number 1-9999 and a folder name are passed over: a damaged
    // line loses that one folder's entry, never another's.
    static FolderNumbers parse(std::string_view text);
    std::string text() const;

    // The folder's number; a name is held once, so naming it again moves it.
    void set(int number, std::string_view name);
    std::optional<int> number_of(std::string_view name) const;
    // The name the map holds for a number (empty when none).
    std::string name_of(int number) const;

private:
    std::map<int, std::string> names_;
};

}  // namespace orvex::orvexdb
