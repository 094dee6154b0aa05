#pragma once
// The data directory's lock for the commands that change records or make folders: a second
// edit, add or import while one is running would write over the first one's work. The kernel
// drops the lock when its holder ends in any way, so a killed command never leaves the
// directory locked.

#include <filesystem>
#include <string>
#include <string_view>

#include "orvexdb/data_directory.h"

namespace orvex::orvexdb {

// The lock file in the data directory, named as the programs would name it.
inline constexpr std::string_view lock_file = "ORVEXDB.LCK";

class EditLock {
public:
    // Takes the lock or says who holds it. `doing` ("edit CUSTOMER") is kept in the file for
    // that message.
    static Outcome<EditLock> take(const DataDirectory& dir, std::string_view doing);

    EditLock(EditLock&& other) noexcept;
    EditLock& operator=(EditLock&&) = delete;
    ~EditLock();

private:
    EditLock(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) {}
    std::filesystem::path path_;
    int fd_ = -1;
};

}  // namespace orvex::orvexdb
