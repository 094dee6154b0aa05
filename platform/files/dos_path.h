#pragma once
// DOS names taken apart before they touch the host: the drive letter, "\" components and the
// name rules (upper case, blank fill before the dot, refused characters). Nothing here reads
// the disk, so every name is checked the same way whatever exists.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_error.h"

namespace orvex {

struct DosPath {
    std::optional<char> drive;            // upper-case letter when the name gives one
    bool from_root = false;               // began with "\"
    std::vector<std::string> components;  // normalised; "." and ".." kept for the resolver
    bool trailing_separator = false;      // "\ORVEX\" names a directory
};

// Splits a DOS name. 64 (bad file name) for a character below 32, a "/" or ":" inside the
// path (neither is a separator here, and no host name may hold them), a component that is
// only blanks, or one longer than a host name can be. Wildcards pass: callers that take a
// pattern allow them, the others refuse them with `has_wildcards`.
Result<DosPath> parse_dos_path(std::string_view name);

// One component as the suite means it: ASCII letters upper-cased, blanks that fill the base
// name up to the dot dropped ("SALES   .F" is "SALES.F"), trailing blanks dropped; blanks
// inside are kept ("SWAPING 3").
std::string normalise_component(std::string_view component);

bool has_wildcards(std::string_view component);

// A DOS pattern against a host name, letters compared without case: "?" one character,
// "*" any run; "*.*" matches every name, with or without an extension.
bool matches_pattern(std::string_view pattern, std::string_view name);

// ASCII upper case, bytes above 127 kept.
std::string upper_ascii(std::string_view text);
bool equal_ignoring_case(std::string_view a, std::string_view b);

}  // namespace orvex
