// FOLDER1.IDX over arbitrary bytes: every whole record read as it stands, and free slots told
// apart.

#include <fuzzer/FuzzedDataProvider.h>

#include "folderstore/folder_index.h"
#include "platform/files/dos_filesystem.h"
#include "tests/fuzz/scratch_directory.h"

using namespace orvex;
using namespace orvex::folderstore;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    fuzzing::empty_scratch_directory();
    // Up to 12 characters, so names both shorter and longer than the 8 that are kept get tried.
    std::string name = in.ConsumeRandomLengthString(12);
    std::string index = in.ConsumeRemainingBytesAsString();
    fuzzing::put_file("FOLDER1.IDX", index);

    auto files = DosFileSystem::from_setting(fuzzing::scratch_directory(), nullptr);
    if (!files) std::abort();
    RecordFiles records(*files);
    if (!open_folder_index(records)) std::abort();
    auto names = read_folder_index(records);
    // Rounds down: 20 bytes must give 2 names, and fewer than 8 bytes none.
    if (!names || names->size() != index.size() / 8) std::abort();
    for (std::size_t k = 0; k < names->size(); ++k) {
        const std::string& record = (*names)[k];
        if (record != index.substr(8 * k, 8)) std::abort();
        // Eight blanks and nothing else make a free slot; a record of zero bytes counts as taken.
        if (is_free_slot(record) != (record == std::string(8, ' '))) std::abort();
    }
    // Drive 2, name 8 and ending 2 make 12, whether the name was empty, padded or cut.
    if (folder_data_file_name("C:", name).size() != 12) std::abort();
    records.close_all();
    return 0;
}
