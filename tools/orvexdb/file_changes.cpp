/*
 * Collects file writes, removals and new directories by name, then applies them to a data
 * directory in one commit. The commit makes the directories first, writes each new content to a
 * temporary file beside its target while keeping the old bytes in memory, and only then renames or
 * removes. A failure at any stage unwinds the earlier ones: temporaries are unlinked, replaced
 * files are rewritten from memory, and directories made here are removed.
 */
#include "tools/orvexdb/file_changes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orvex::orvexdb {

namespace fs = std::filesystem;

// A repeated name, compared byte for byte, overwrites its entry but keeps its first position.
// Queue CT2 as empty, then NC, then CT2 with data: CT2 still moves into place before NC, with the
// data.
void FileChanges::set(std::string dos_name, std::optional<std::string> bytes) {
    for (auto& c : changes_)
        if (c.dos_name == dos_name) {
            c.bytes = std::move(bytes);
            return;
        }
    changes_.push_back({std::move(dos_name), std::move(bytes)});
}

void FileChanges::put(std::string dos_name, std::string bytes) { set(std::move(dos_name), std::move(bytes)); }

void FileChanges::remove(std::string dos_name) { set(std::move(dos_name), std::nullopt); }

void FileChanges::make_directory(std::string dos_name) { directories_.push_back(std::move(dos_name)); }

namespace {

// The temporary shares the target's directory so that the later rename stays within one file
// system. Empty `bytes` skip the write loop and leave an empty file.
Outcome<fs::path> write_temporary(const fs::path& beside, const std::string& bytes) {
    std::string pattern = (beside.parent_path() / ".orvexdb-XXXXXX").string();
    // mkstemp overwrites the X's in place, so from here `pattern` holds the real file name.
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) return fail("cannot create a file in " + beside.parent_path().string() + ": " + std::strerror(errno));
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may take fewer bytes than asked, so each pass continues from `done`; an
        // interrupted call is simply repeated.
        auto n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Saved first, because close and unlink may change errno before the message is built.
            int err = errno;
            ::close(fd);
            ::unlink(pattern.c_str());
            return fail("cannot write " + beside.string() + ": " + std::strerror(err));
        }
        done += static_cast<std::size_t>(n);
    }
    ::fchmod(fd, 0644);
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        int err = errno;
        ::unlink(pattern.c_str());
        return fail("cannot write " + beside.string() + ": " + std::strerror(err));
    }
    return fs::path(pattern);
}

}  // namespace

namespace {

// Makes the directories that are not there yet; the ones it made, for taking away again.
Outcome<std::vector<fs::path>> make_directories(DataDirectory& dir, const std::vector<std::string>& names) {
    std::vector<fs::path> made;
    auto undo = [&] {
        // Newest first, since a directory made later may lie inside an earlier one and rmdir takes
        // only empty directories.
        for (auto it = made.rbegin(); it != made.rend(); ++it) ::rmdir(it->c_str());
    };
    for (const auto& name : names) {
        auto target = dir.host_path(name);
        if (!target) {
            undo();
            return fail(target.error());
        }
        if (::mkdir(target->c_str(), 0755) == 0) {
            made.push_back(*target);
            continue;
        }
        int err = errno;
        std::error_code ec;
        // A directory that was already there is accepted but not recorded in `made`, so no undo
        // will take it away.
        if (err == EEXIST && fs::is_directory(*target, ec)) continue;
        undo();
        return fail("cannot make the directory " + target->string() + ": " +
                    (err == EEXIST ? std::string("a file of that name is there") : std::string(std::strerror(err))));
    }
    return made;
}

}  // namespace

// Directories come first because a queued file may belong in one of them.
Outcome<> FileChanges::commit(DataDirectory& dir) {
    auto made = TRY(make_directories(dir, directories_));
    auto result = commit_files(dir);
    if (!result)
        for (auto it = made.rbegin(); it != made.rend(); ++it) ::rmdir(it->c_str());
    return result;
}

Outcome<> FileChanges::commit_files(DataDirectory& dir) {
    struct Ready {
        fs::path target;
        std::optional<fs::path> temporary;
        std::optional<std::string> before;  // the target's bytes now; nullopt: it does not exist
    };
    std::vector<Ready> ready;
    auto discard = [&] {
        for (auto& r : ready)
            if (r.temporary) ::unlink(r.temporary->c_str());
    };
    // Nothing the directory already holds is touched in this loop, so any failure here needs only
    // `discard`.
    for (const auto& change : changes_) {
        auto target = dir.host_path(change.dos_name);
        if (!target) {
            discard();
            return fail(target.error());
        }
        Ready r{*target, std::nullopt, std::nullopt};
        std::error_code ec;
        if (fs::is_regular_file(*target, ec)) {
            // The old bytes must be read before the first rename, as they are the only source for
            // putting the file back.
            auto bytes = read_whole_file(*target);
            if (!bytes) {
                discard();
                return fail(bytes.error());
            }
            r.before = std::move(*bytes);
        }
        if (change.bytes) {
            auto temporary = write_temporary(*target, *change.bytes);
            if (!temporary) {
                discard();
                return fail(temporary.error());
            }
            // Recorded only on success; a failed write_temporary has already unlinked its own
            // file.
            r.temporary = *temporary;
        }
        ready.push_back(std::move(r));
    }
    // Everything is on disk; each rename now replaces one file whole.
    for (std::size_t i = 0; i < ready.size(); ++i) {
        auto& r = ready[i];
        std::error_code ec;
        // Removing a file that does not exist sets no error, so such a removal counts as done.
        if (r.temporary) fs::rename(*r.temporary, r.target, ec);
        else fs::remove(r.target, ec);
        if (ec) {
            // Starts at i, not i + 1, because a failed rename leaves its temporary behind.
            for (std::size_t j = i; j < ready.size(); ++j)
                if (ready[j].temporary) ::unlink(ready[j].temporary->c_str());
            // Put back what was already replaced, newest first, so the directory is as it was.
            for (std::size_t j = i; j-- > 0;) {
                std::error_code ignored;
                // No old bytes means this commit created the file, so undoing it is a removal.
                if (!ready[j].before) {
                    fs::remove(ready[j].target, ignored);
                } else if (auto old = write_temporary(ready[j].target, *ready[j].before)) {
                    fs::rename(*old, ready[j].target, ignored);
                }
            }
            return fail("cannot put " + r.target.string() + " in place: " + ec.message());
        }
    }
    // A rename changes the directory's entries, not the file's data, so the directory needs its
    // own sync to make the new names last.
    if (int fd = ::open(dir.directory().c_str(), O_RDONLY | O_DIRECTORY); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return {};
}

}  // namespace orvex::orvexdb
