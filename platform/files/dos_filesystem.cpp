#include "platform/files/dos_filesystem.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/dos_path.h"

namespace orvex {

namespace fs = std::filesystem;

namespace {

bool entry_exists(const fs::path& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

bool is_host_directory(const fs::path& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The host name of `name` in `dir`: the exact name first, then the first case-insensitive
// match in sorted order, so the same file is found on every run.
std::optional<std::string> find_entry(const fs::path& dir, const std::string& name) {
    if (entry_exists(dir / name)) return name;
    std::error_code ec;
    std::vector<std::string> found;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string host = it->path().filename().string();
        if (equal_ignoring_case(host, name)) found.push_back(std::move(host));
    }
    if (found.empty()) return std::nullopt;
    return *std::min_element(found.begin(), found.end());
}

}  // namespace

const DosFileSystem::Drive* DosFileSystem::drive(char letter) const {
    auto it = drives_.find(letter);
    return it == drives_.end() ? nullptr : &it->second;
}

bool DosFileSystem::is_mounted(char letter) const { return drive(letter) != nullptr; }

Result<void> DosFileSystem::mount(char letter, const fs::path& root) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return fail(DosError::BadFileName);
    std::error_code ec;
    fs::path canonical = fs::canonical(root, ec);
    if (ec || !is_host_directory(canonical)) return fail(DosError::PathNotFound);
    drives_[letter] = Drive{canonical, {}, {}};
    return {};
}

Result<std::pair<char, std::vector<std::string>>> DosFileSystem::absolute(const DosPath& path) const {
    char letter = path.drive.value_or(current_drive_);
    const Drive* d = drive(letter);
    if (!d) return fail(DosError::PathNotFound);
    std::vector<std::string> components = path.from_root ? std::vector<std::string>{} : d->directory;
    for (const std::string& c : path.components) {
        if (c == ".") continue;
        if (c == "..") {
            if (!components.empty()) components.pop_back();  // never above the root
            continue;
        }
        components.push_back(c);
    }
    return std::pair{letter, std::move(components)};
}

Result<fs::path> DosFileSystem::host_directory_of(const Drive& d, const std::vector<std::string>& components) const {
    fs::path host = d.root;
    for (size_t i = 0; i < components.size(); ++i) {
        std::optional<std::string> name;
        if (i == 0)
            if (auto alias = d.aliases.find(components[0]); alias != d.aliases.end()) name = alias->second;
        if (!name) name = find_entry(host, components[i]);
        if (!name || !is_host_directory(host / *name)) return fail(DosError::PathNotFound);
        host /= *name;
    }
    return host;
}

Result<DosFileSystem::Split> DosFileSystem::split_file_name(std::string_view dos_name, bool allow_wildcards) const {
    auto path = TRY(parse_dos_path(dos_name));
    if (path.components.empty() || path.trailing_separator) return fail(DosError::BadFileName);
    std::string last = path.components.back();
    if (last == "." || last == "..") return fail(DosError::BadFileName);
    if (!allow_wildcards && has_wildcards(last)) return fail(DosError::BadFileName);
    path.components.pop_back();
    for (const std::string& c : path.components)
        if (has_wildcards(c)) return fail(DosError::PathNotFound);
    auto abs = TRY(absolute(path));
    auto dir = TRY(host_directory_of(*drive(abs.first), abs.second));
    // A file directly below the root may be the start directory under its DOS name.
    if (abs.second.empty())
        if (auto alias = drive(abs.first)->aliases.find(last); alias != drive(abs.first)->aliases.end())
            last = alias->second;
    return Split{std::move(dir), std::move(last)};
}

Result<fs::path> DosFileSystem::resolve(std::string_view dos_name) const {
    auto split = TRY(split_file_name(dos_name, false));
    std::string host = find_entry(split.directory, split.last).value_or(split.last);
    return split.directory / host;
}

bool DosFileSystem::exists(std::string_view dos_name) const {
    auto path = resolve(dos_name);
    return path && entry_exists(*path);
}

Result<std::vector<std::string>> DosFileSystem::matching(std::string_view dos_pattern) const {
    auto split = TRY(split_file_name(dos_pattern, true));
    std::vector<std::string> names;
    if (!has_wildcards(split.last)) {
        if (auto name = find_entry(split.directory, split.last); name && !is_host_directory(split.directory / *name))
            names.push_back(*name);
        return names;
    }
    std::error_code ec;
    for (fs::directory_iterator it(split.directory, ec), end; !ec && it != end; it.increment(ec)) {
        std::string host = it->path().filename().string();
        if (it->is_directory(ec)) continue;
        if (matches_pattern(split.last, host)) names.push_back(std::move(host));
    }
    if (ec) return fail(dos_error_from_errno(ec.value()));
    std::sort(names.begin(), names.end());
    return names;
}

Result<void> DosFileSystem::delete_matching(std::string_view dos_pattern) {
    auto split = TRY(split_file_name(dos_pattern, true));
    auto names = TRY(matching(dos_pattern));
    if (names.empty()) return fail(DosError::FileNotFound);
    for (const std::string& name : names)
        if (::unlink((split.directory / name).c_str()) != 0 && errno != ENOENT)
            return fail(dos_error_from_errno(errno));
    return {};
}

namespace {

// Syncs the directory holding `entry`; 0 or the errno value.
int sync_directory_of(const fs::path& entry) {
    fs::path dir = entry.parent_path();
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return err;
}

// Callers write records that name the new file right after a rename (the folder index, C2);
// the rename must reach the disk first, or a power cut could keep those records and lose it.
// Best effort: the rename has happened, and reporting it as failed would be the worse lie.
void sync_directories(const fs::path& source, const fs::path& target) {
    (void)sync_directory_of(target);
    if (source.parent_path() != target.parent_path()) (void)sync_directory_of(source);
}

}  // namespace

Result<void> DosFileSystem::rename(std::string_view from, std::string_view to) {
    auto source = TRY(resolve(from));
    auto target = TRY(resolve(to));
    if (!entry_exists(source)) return fail(DosError::FileNotFound);
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        sync_directories(source, target);
        return {};
    }
    int err = errno;
    if (err == EINVAL || err == ENOSYS) {
        // A file system without the no-replace flag: a hard link fails on an existing target
        // just the same, so the guarantee holds there too.
        if (::link(source.c_str(), target.c_str()) != 0) return fail(dos_error_from_errno(errno));
        if (::unlink(source.c_str()) != 0) return fail(dos_error_from_errno(errno));
        sync_directories(source, target);
        return {};
    }
    return fail(dos_error_from_errno(err));
}

int DosFileSystem::host_link(const fs::path& existing, const fs::path& new_name) const {
    if (name_calls_.link) return name_calls_.link(existing.c_str(), new_name.c_str());
    // The entry itself, as rename moves it: a symbolic link gets a second name, not its target.
    return ::linkat(AT_FDCWD, existing.c_str(), AT_FDCWD, new_name.c_str(), 0);
}

int DosFileSystem::host_unlink(const fs::path& name) const {
    if (name_calls_.unlink) return name_calls_.unlink(name.c_str());
    return ::unlink(name.c_str());
}

Result<void> DosFileSystem::add_name(std::string_view existing, std::string_view new_name) {
    auto source = TRY(resolve(existing));
    auto target = TRY(resolve(new_name));
    if (!entry_exists(source)) return fail(DosError::FileNotFound);
    if (host_link(source, target) != 0) {
        switch (int err = errno) {
        case EPERM:       // no hard links on this file system (FAT), or none for this file
        case EOPNOTSUPP:  // a network or special file system
        case EXDEV:       // the names lie on different mounts
        case EMLINK:      // the file has as many names as it can hold
            return fail(DosError::IllegalFunctionCall);
        default: return fail(dos_error_from_errno(err));
        }
    }
    // The caller writes records naming the new name next; they must not reach the disk before it.
    if (int err = sync_directory_of(target); err != 0) {
        (void)host_unlink(target);
        (void)sync_directory_of(target);
        return fail(dos_error_from_errno(err));
    }
    return {};
}

Result<void> DosFileSystem::remove_name(std::string_view name) {
    auto path = TRY(resolve(name));
    if (!entry_exists(path)) return fail(DosError::FileNotFound);
    if (host_unlink(path) != 0) return fail(dos_error_from_errno(errno));
    // Best effort: the name is gone, and reporting that as failed would be the worse lie. A
    // power cut before it is on disk leaves the name in place, which names the data still.
    (void)sync_directory_of(path);
    return {};
}

Result<void> DosFileSystem::change_drive(char letter) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (!is_mounted(letter)) return fail(DosError::PathNotFound);
    current_drive_ = letter;
    return {};
}

Result<void> DosFileSystem::change_directory(std::string_view dos_path) {
    auto path = parse_dos_path(dos_path);
    if (!path) return fail(DosError::PathNotFound);
    for (const std::string& c : path->components)
        if (has_wildcards(c)) return fail(DosError::PathNotFound);
    auto abs = TRY(absolute(*path));
    Drive& d = drives_.at(abs.first);
    TRY(host_directory_of(d, abs.second));
    d.directory = std::move(abs.second);
    return {};
}

std::string DosFileSystem::current_directory(char letter) const {
    const Drive* d = drive(letter);
    if (!d) return {};
    std::string out = "\\";
    for (size_t i = 0; i < d->directory.size(); ++i) {
        if (i > 0) out += '\\';
        out += d->directory[i];
    }
    return out;
}

Result<fs::path> DosFileSystem::host_directory(char letter) const {
    const Drive* d = drive(letter);
    if (!d) return fail(DosError::PathNotFound);
    return host_directory_of(*d, d->directory);
}

fs::path DosFileSystem::current_host_directory() const {
    if (auto dir = host_directory(current_drive_)) return *dir;
    const Drive* d = drive(current_drive_);
    return d ? d->root : fs::path("/");
}

}  // namespace orvex
