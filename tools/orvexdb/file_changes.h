#pragma once
// Changes to a data directory made all together or not at all.

#include <optional>
#include <string>
#include <vector>

#include "tools/orvexdb/data_directory.h"

namespace orvex::orvexdb {

// New contents for files of the directory, written to temporary files beside them and moved
// into place in the order first given only when every one of them has been written and
// synced; should a move fail, the files already moved get their old contents back.
class FileChanges {
public:
    void put(std::string dos_name, std::string bytes);
    void remove(std::string dos_name);
    Outcome<> commit(DataDirectory& dir);

private:
    struct Change {
        std::string dos_name;
        std::optional<std::string> bytes;  // nullopt: remove
    };
    void set(std::string dos_name, std::optional<std::string> bytes);  // a later change wins
    std::vector<Change> changes_;
};

}  // namespace orvex::orvexdb
