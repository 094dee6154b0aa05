/*
 * Finds the host file that a command word stands for, without starting it. find_program answers
 * COMMAND with a shell, tries other words in the DOS file system, and last looks up the
 * lower-cased name through find_on_path. The first candidate that passes runnable wins.
 */
#include "platform/commands/program_lookup.h"

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/dos_filesystem.h"
#include "platform/files/dos_path.h"

namespace orvex {

namespace fs = std::filesystem;

namespace {

bool runnable(const fs::path& p) {
    struct stat st;
    // Directories can pass the X_OK test as well, so a regular file is required.
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
}

std::string_view extension(std::string_view name) {
    size_t dot = name.rfind('.');
    size_t sep = name.find_last_of("\\:");
    // A dot before the last separator belongs to a directory: "A.B\PROG" has no extension.
    if (dot == std::string_view::npos || (sep != std::string_view::npos && dot < sep)) return {};
    return name.substr(dot);
}

bool is_program_extension(std::string_view ext) {
    return equal_ignoring_case(ext, ".EXE") || equal_ignoring_case(ext, ".COM") || equal_ignoring_case(ext, ".BAT");
}

}  // namespace

std::string find_on_path(const std::string& name) {
    if (name.empty()) return {};
    if (name.find('/') != std::string::npos) return runnable(name) ? name : std::string{};
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/bin:/bin";
    while (true) {
        size_t end = rest.find(':');
        std::string_view dir = rest.substr(0, end);
        // An empty entry in PATH, as in "/bin::/opt", means the current directory.
        std::string candidate(dir.empty() ? std::string_view(".") : dir);
        candidate += '/';
        candidate += name;
        if (runnable(candidate)) return candidate;
        if (end == std::string_view::npos) return {};
        rest.remove_prefix(end + 1);
    }
}

std::optional<fs::path> find_program(std::string_view word, const DosFileSystem& files) {
    std::string upper = upper_ascii(word);
    if (upper == "COMMAND" || upper == "COMMAND.COM") {
        const char* shell = std::getenv("SHELL");
        std::string found = find_on_path(shell && *shell ? shell : "sh");
        // Second try for a SHELL that is set but names nothing runnable.
        if (found.empty()) found = find_on_path("sh");
        if (found.empty()) return std::nullopt;
        return fs::path(found);
    }

    // A host path is no DOS name: "/" never reaches the host as a separator.
    if (word.find('/') != std::string_view::npos) return std::nullopt;

    std::string given(word);
    std::vector<std::string> candidates{given};
    // "PROG" is tried as PROG, PROG.EXE and PROG.COM, in that order; a name with an extension is
    // tried only as given.
    if (extension(word).empty()) candidates.insert(candidates.end(), {given + ".EXE", given + ".COM"});
    for (const std::string& name : candidates)
        if (auto path = files.resolve(name); path && runnable(*path)) return *path;

    // On PATH only a plain name is looked up: a DOS path names its one place.
    if (word.find_first_of("\\:") != std::string_view::npos) return std::nullopt;
    std::string host(word);
    // Only the DOS program extensions are dropped: "VIM.EXE" is looked up as "vim", while "A.OUT"
    // stays "a.out".
    if (is_program_extension(extension(host))) host.erase(host.size() - extension(host).size());
    for (char& c : host)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // A bare ".EXE" leaves nothing to look up, and the dot names are directories.
    if (host.empty() || host == "." || host == "..") return std::nullopt;
    std::string found = find_on_path(host);
    if (found.empty()) return std::nullopt;
    return fs::path(found);
}

}  // namespace orvex
