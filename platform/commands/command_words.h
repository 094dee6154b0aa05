#pragma once
// A command line taken apart as the interpreter runs it: words split on blanks and tabs, with
// no quoting and no shell characters, so nothing in a list entry can change what runs beyond
// the program it names and the words it is handed.

#include <string>
#include <string_view>
#include <vector>

namespace orvex {

std::vector<std::string> split_command_words(std::string_view line);

}  // namespace orvex
