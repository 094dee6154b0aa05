/*
 * Splits a command line at blanks and tabs; a run of them counts as one break, and an empty or
 * blank line gives no words.
 */
#include "platform/commands/command_words.h"

namespace orvex {

std::vector<std::string> split_command_words(std::string_view line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

}  // namespace orvex
