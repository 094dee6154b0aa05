#include "orvexdb/file_changes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/directory_lock.h"

namespace orvex::orvexdb {

namespace fs = std::filesystem;

void FileChanges::set(std::string dos_name, std::optional<std::string> bytes, Writer written) {
    for (auto& c : changes_)
        if (c.dos_name == dos_name) {
            c.bytes = std::move(bytes);
            c.written = std::move(written);
            return;
        }
    changes_.push_back({std::move(dos_name), std::move(bytes), std::move(written)});
}

void FileChanges::put_written(std::string dos_name, Writer write) {
    set(std::move(dos_name), std::nullopt, std::move(write));
}

void FileChanges::put(std::string dos_name, std::string bytes) { set(std::move(dos_name), std::move(bytes)); }

void FileChanges::remove(std::string dos_name) { set(std::move(dos_name), std::nullopt); }

void FileChanges::make_directory(std::string dos_name) { directories_.push_back(std::move(dos_name)); }

namespace {

// A new file beside `beside` holding `bytes`, not yet synced: its descriptor stays open for
// the sync. The caller closes it (sync_and_close) or discards it.
struct Temporary {
    fs::path path;
    int fd = -1;
};

Outcome<Temporary> write_temporary(const fs::path& beside, const FileChanges::Writer& write) {
    std::string pattern = (beside.parent_path() / ".orvexdb-XXXXXX").string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) return fail("cannot create a file in " + beside.parent_path().string() + ": " + std::strerror(errno));
    // Write-back of each block is started as it is written, so that the sync before the
    // renames finds little left to do for a large file.
    off_t offset = 0;
    auto sink = [&](std::string_view bytes) -> Outcome<> {
        TRY(write_all(fd, bytes, beside));
        ::sync_file_range(fd, offset, static_cast<off_t>(bytes.size()), SYNC_FILE_RANGE_WRITE);
        offset += static_cast<off_t>(bytes.size());
        return {};
    };
    if (auto written = write(sink); !written) {
        ::close(fd);
        ::unlink(pattern.c_str());
        return fail(written.error());
    }
    ::fchmod(fd, 0644);
    return Temporary{fs::path(pattern), fd};
}

Outcome<Temporary> write_temporary(const fs::path& beside, const std::string& bytes) {
    return write_temporary(beside, [&](const FileChanges::Sink& sink) { return sink(bytes); });
}

Outcome<> sync_and_close(Temporary& t, const fs::path& target) {
    int err = ::fsync(t.fd) == 0 ? 0 : errno;
    if (::close(t.fd) != 0 && err == 0) err = errno;
    t.fd = -1;
    if (err == 0) return {};
    return fail("cannot write " + target.string() + ": " + std::strerror(err));
}

void discard(Temporary& t) {
    if (t.fd >= 0) ::close(t.fd);
    t.fd = -1;
    ::unlink(t.path.c_str());
}

// Written and synced at once, for putting a file back.
Outcome<fs::path> write_synced(const fs::path& beside, const std::string& bytes) {
    auto t = TRY(write_temporary(beside, bytes));
    if (auto synced = sync_and_close(t, beside); !synced) {
        discard(t);
        return fail(synced.error());
    }
    return t.path;
}

}  // namespace

namespace {

// Makes the directories that are not there yet; the ones it made, for taking away again.
Outcome<std::vector<fs::path>> make_directories(DataDirectory& dir, const std::vector<std::string>& names) {
    std::vector<fs::path> made;
    auto undo = [&] {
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
        if (err == EEXIST && fs::is_directory(*target, ec)) continue;
        undo();
        return fail("cannot make the directory " + target->string() + ": " +
                    (err == EEXIST ? std::string("a file of that name is there") : std::string(std::strerror(err))));
    }
    return made;
}

}  // namespace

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
        std::optional<Temporary> temporary;
        std::optional<std::string> before;  // the target's bytes now; nullopt: it does not exist
    };
    std::vector<Ready> ready;
    auto discard_all = [&] {
        for (auto& r : ready)
            if (r.temporary) discard(*r.temporary);
    };
    for (const auto& change : changes_) {
        auto target = dir.host_path(change.dos_name);
        if (!target) {
            discard_all();
            return fail(target.error());
        }
        Ready r{*target, std::nullopt, std::nullopt};
        std::error_code ec;
        if (fs::is_regular_file(*target, ec)) {
            auto bytes = read_whole_file(*target);
            if (!bytes) {
                discard_all();
                return fail(bytes.error());
            }
            r.before = std::move(*bytes);
        }
        if (change.bytes || change.written) {
            auto temporary = change.written ? write_temporary(*target, change.written)
                                            : write_temporary(*target, *change.bytes);
            if (!temporary) {
                discard_all();
                return fail(temporary.error());
            }
            r.temporary = *temporary;
        }
        ready.push_back(std::move(r));
    }
    // Synced once all are written: the first sync commits the others' writes with its own, so
    // the rest find little left to do.
    for (auto& r : ready) {
        if (!r.temporary) continue;
        if (auto synced = sync_and_close(*r.temporary, r.target); !synced) {
            discard_all();
            return fail(synced.error());
        }
    }
    // Everything is on disk; each rename now replaces one file whole, and the programs, which
    // load the current folder under the directory's shared lock, see all of them or none.
    auto hold = DirectoryLock::take(dir.directory(), DirectoryLock::Mode::Exclusive);
    for (std::size_t i = 0; i < ready.size(); ++i) {
        auto& r = ready[i];
        std::error_code ec;
        if (r.temporary)
            fs::rename(r.temporary->path, r.target, ec);
        else
            fs::remove(r.target, ec);
        if (ec) {
            for (std::size_t j = i; j < ready.size(); ++j)
                if (ready[j].temporary) discard(*ready[j].temporary);
            // Put back what was already replaced, newest first, so the directory is as it was.
            for (std::size_t j = i; j-- > 0;) {
                std::error_code ignored;
                if (!ready[j].before) {
                    fs::remove(ready[j].target, ignored);
                } else if (auto old = write_synced(ready[j].target, *ready[j].before)) {
                    fs::rename(*old, ready[j].target, ignored);
                }
            }
            return fail("cannot put " + r.target.string() + " in place: " + ec.message());
        }
    }
    if (int fd = ::open(dir.directory().c_str(), O_RDONLY | O_DIRECTORY); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return {};
}

}  // namespace orvex::orvexdb
