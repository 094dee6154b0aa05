/*
 * Keeps the number and name pairs in a map ordered by number, and converts them to and from lines
 * of text. parse adds each good line through set, so text read from a file obeys the same rule of
 * one number per name.
 */
#include "orvexdb/folder_numbers.h"

#include <charconv>

namespace orvex::orvexdb {

namespace {

bool is_name_character(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'; }

}  // namespace

FolderNumbers FolderNumbers::parse(std::string_view text) {
    FolderNumbers numbers;
    while (!text.empty()) {
        auto end = text.find('\n');
        auto line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        auto blank = line.find(' ');
        // The number has one to four characters before the first blank.
        if (blank == std::string_view::npos || blank == 0 || blank > 4) continue;
        int number = 0;
        auto [at, error] = std::from_chars(line.data(), line.data() + blank, number);
        // from_chars stops at the first character that is no digit, so "12x" fails the end check,
        // and "-5" fails the range.
        if (error != std::errc() || at != line.data() + blank || number < 1 || number > 9999) continue;
        auto name = line.substr(blank + 1);
        bool named = !name.empty() && name.size() <= 8;
        for (char c : name) named = named && is_name_character(c);
        if (named) numbers.set(number, name);
    }
    return numbers;
}

std::string FolderNumbers::text() const {
    std::string out;
    for (const auto& [number, name] : names_) out += std::to_string(number) + " " + name + "\n";
    return out;
}

void FolderNumbers::set(int number, std::string_view name) {
    // Setting ABC to 5 after 3 drops entry 3. A different name already held at 5 is overwritten.
    std::erase_if(names_, [&](const auto& entry) { return entry.second == name; });
    names_[number] = std::string(name);
}

std::optional<int> FolderNumbers::number_of(std::string_view name) const {
    for (const auto& [number, held] : names_)
        if (held == name) return number;
    return std::nullopt;
}

std::string FolderNumbers::name_of(int number) const {
    auto found = names_.find(number);
    return found == names_.end() ? std::string() : found->second;
}

}  // namespace orvex::orvexdb
