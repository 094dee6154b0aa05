/*
 * Turns DOS path text into checked, upper-case components and tests names against wildcard
 * patterns, without touching the disk. The parser cuts at backslashes and normalises each piece,
 * but leaves ".", ".." and wildcards in the result for its callers to apply or refuse. Comparisons
 * fold case through the same helper as the normaliser, so both agree on which letters are equal.
 */
#include "platform/files/dos_path.h"

namespace orvex {

namespace {
constexpr size_t max_host_name = 255;

// Only a to z change; bytes from 128 up pass through whatever the locale.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

std::string upper_ascii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = upper(c);
    return out;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

bool has_wildcards(std::string_view component) { return component.find_first_of("*?") != std::string_view::npos; }

std::string normalise_component(std::string_view component) {
    std::string name = upper_ascii(component);
    if (name == "." || name == "..") return name;
    // Only blanks before the last dot and at the end are dropped: "my file .txt " becomes "MY
    // FILE.TXT".
    size_t dot = name.rfind('.');
    if (dot != std::string::npos) {
        size_t base_end = dot;
        while (base_end > 0 && name[base_end - 1] == ' ') --base_end;
        name.erase(base_end, dot - base_end);
    }
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

Result<DosPath> parse_dos_path(std::string_view name) {
    // Read as unsigned, or bytes from 128 up could count as negative and be refused as control
    // characters.
    for (unsigned char c : name)
        if (c < 32) return fail(DosError::BadFileName);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);

    DosPath path;
    if (name.size() >= 2 && name[1] == ':') {
        char letter = upper(name[0]);
        if (letter < 'A' || letter > 'Z') return fail(DosError::BadFileName);
        path.drive = letter;
        name.remove_prefix(2);
    }
    // "C:\" alone sets both flags and gives no components, while "C:X" stays relative to that
    // drive's directory.
    if (!name.empty() && name.front() == '\\') path.from_root = true;
    if (!name.empty() && name.back() == '\\') path.trailing_separator = true;

    size_t pos = 0;
    while (pos <= name.size()) {
        size_t end = name.find('\\', pos);
        if (end == std::string_view::npos) end = name.size();
        std::string_view raw = name.substr(pos, end - pos);
        pos = end + 1;
        if (raw.empty()) continue;  // "\" at either end, or doubled
        if (raw.find_first_of("/:") != std::string_view::npos) return fail(DosError::BadFileName);
        std::string component = normalise_component(raw);
        // A piece made only of blanks is refused here, unlike the empty piece skipped above.
        if (component.empty() || component.size() > max_host_name) return fail(DosError::BadFileName);
        path.components.push_back(std::move(component));
    }
    return path;
}

bool matches_pattern(std::string_view pattern, std::string_view name) {
    // Also matches names without a dot, which the loop below would reject.
    if (pattern == "*.*") return true;
    // Iterative glob with one backtrack point: linear in practice, no recursion.
    size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || upper(pattern[p]) == upper(name[n]))) {
            ++p, ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            // Lets the last star take one more character and retries from there. "A*B" on "AXBB"
            // first stops after the third character, then comes back here and matches the final B.
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace orvex
