// DosFileSystem::from_setting: the drive table a program starts with.

#include <cctype>

#include "platform/files/dos_filesystem.h"
#include "platform/files/dos_path.h"

namespace orvex {

namespace fs = std::filesystem;

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// The components of `inner` below `outer`, when `outer` holds it.
std::optional<std::vector<std::string>> below(const fs::path& outer, const fs::path& inner) {
    // Compares whole path components, not characters, so /data is no prefix of /database. Both
    // paths must be canonical, as mount and from_setting make them.
    auto o = outer.begin(), i = inner.begin();
    for (; o != outer.end(); ++o, ++i)
        if (i == inner.end() || *o != *i) return std::nullopt;
    std::vector<std::string> components;
    // A path that ends in a separator yields an empty last component, which names no directory.
    for (; i != inner.end(); ++i)
        if (!i->empty()) components.push_back(upper_ascii(i->string()));
    return components;
}

}  // namespace

Result<DosFileSystem> DosFileSystem::from_setting(const fs::path& start_directory, const char* drives_setting) {
    std::error_code ec;
    fs::path start = fs::canonical(start_directory, ec);
    if (ec) return fail(DosError::PathNotFound);

    DosFileSystem files;
    bool default_c = true;
    // The host's root directory is its own parent; then C is mounted on it directly, with no ORVEX
    // alias.
    if (auto parent = start.parent_path(); parent != start) {
        TRY(files.mount('C', parent));
        Drive& c = files.drives_.at('C');
        c.aliases["ORVEX"] = start.filename().string();
        c.directory = {"ORVEX"};
    } else {
        TRY(files.mount('C', start));
    }

    std::string_view setting = drives_setting ? drives_setting : "";
    while (!setting.empty()) {
        size_t end = setting.find(';');
        std::string_view entry = trim(setting.substr(0, end));
        // Without a further semicolon the rest becomes empty, which ends the loop; a trailing
        // semicolon is therefore harmless.
        setting = end == std::string_view::npos ? std::string_view{} : setting.substr(end + 1);
        if (entry.empty()) continue;
        // The shortest entry is a letter, "=" and one path character, such as "D=/".
        if (entry.size() < 3 || entry[1] != '=' || !std::isalpha(static_cast<unsigned char>(entry[0])))
            return fail(DosError::BadFileName);
        char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(entry[0])));
        fs::path root(std::string(entry.substr(2)));
        if (root.is_relative()) root = start / root;
        TRY(files.mount(letter, root));
        // The mount has replaced the whole C entry, alias and current directory included, so the
        // start directory must be located again below.
        if (letter == 'C') default_c = false;
    }

    if (default_c) {
        files.current_drive_ = 'C';
        return files;
    }
    // C was given a mount of its own: the start directory is wherever a mount holds it, the
    // deepest mount first.
    std::optional<char> best;
    size_t best_depth = 0;
    std::vector<std::string> best_components;
    for (auto& [letter, d] : files.drives_) {
        auto components = below(d.root, start);
        if (!components) continue;
        size_t depth = std::distance(d.root.begin(), d.root.end());
        // With C=/a, D=/a/b and start /a/b/c, the depths are 2 and 3 (the leading "/" counts), so
        // D wins with directory {"C"}. On equal depth the lower letter stays, as the map runs in
        // letter order.
        if (!best || depth > best_depth) best = letter, best_depth = depth, best_components = *components;
    }
    if (!best) return fail(DosError::PathNotFound);
    files.current_drive_ = *best;
    files.drives_.at(*best).directory = std::move(best_components);
    return files;
}

}  // namespace orvex
