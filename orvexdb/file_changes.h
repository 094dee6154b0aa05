#pragma once
// Changes to a data directory made all together or not at all.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvexdb/data_directory.h"

namespace orvex::orvexdb {

// New contents for files of the directory, written to temporary files beside them and moved
// into place in the order first given only when every one of them has been written and
// synced; should a move fail, the files already moved get their old contents back. New
// subdirectories are made before the files are moved and removed again when the files cannot
// all be put in place.
class FileChanges {
public:
    void put(std::string dos_name, std::string bytes);
    // A file whose bytes are too many to hold: `write` hands them to its sink a block at a
    // time when the commit writes the temporary files; its failure fails the commit.
    using Sink = std::function<Outcome<>(std::string_view)>;
    using Writer = std::function<Outcome<>(const Sink&)>;
    void put_written(std::string dos_name, Writer write);
    void remove(std::string dos_name);
    // A subdirectory of the data directory, made unless it is there already.
    void make_directory(std::string dos_name);
    Outcome<> commit(DataDirectory& dir);

private:
    struct Change {
        std::string dos_name;
        std::optional<std::string> bytes;  // nullopt: remove (unless written)
        Writer written;
    };
    void set(std::string dos_name, std::optional<std::string> bytes, Writer written = {});  // a later change wins
    Outcome<> commit_files(DataDirectory& dir);
    std::vector<Change> changes_;
    std::vector<std::string> directories_;
};

}  // namespace orvex::orvexdb
