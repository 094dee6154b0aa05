// The switchers' five list files over arbitrary bytes: every entry reads at its width, and an
// entry written reads back blank-filled while the other nine stay as they were.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "extras/list_files.h"
#include "platform/files/dos_filesystem.h"
#include "tests/fuzz/scratch_directory.h"

using namespace orvex;
using namespace orvex::extras;

// Takes a list, a place from 0 to 11 and a text from the input, and puts the remaining bytes in
// that list's file. All ten entries are read first, then one is written, and the file is closed
// and opened again before the comparison, so that the check sees what the file holds. Places 0 and
// 11 must be refused, in reading and in writing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool made = [] {
        std::filesystem::create_directories(fuzzing::scratch_directory() / "ORVEX2");
        return true;
    }();
    (void)made;
    constexpr std::array<ListFile, 5> lists = {
        easy_names, easy_programs, advanced_names, advanced_paths, advanced_programs};
    FuzzedDataProvider in(data, size);
    // A reference and not a copy: the choice of directory below compares its address with that of
    // lists[1].
    const ListFile& list = lists[in.ConsumeIntegralInRange<size_t>(0, lists.size() - 1)];
    const int place = in.ConsumeIntegralInRange<int>(0, 11);
    std::string text = in.ConsumeRandomLengthString(40);
    const std::string dos_name = (list.entry_width == 25 || &list == &lists[1] ? "ORVEX2\\" : "") +
                                 std::string(list.name);
    const std::string host_name = (list.entry_width == 25 || &list == &lists[1] ? "ORVEX2/" : "") +
                                  std::string(list.name);
    // The scratch directory is not emptied between inputs, as that would also remove the ORVEX2
    // made once above. put_file truncates the one file this input uses.
    fuzzing::put_file(host_name.c_str(), in.ConsumeRemainingBytesAsString());

    static auto files = DosFileSystem::from_setting(fuzzing::scratch_directory(), nullptr);
    if (!files) std::abort();
    RecordFiles records(*files);
    if (!open_list(records, {dos_name, list.entry_width}, 1)) std::abort();
    std::array<std::string, 11> before;
    for (int k = 1; k <= 10; ++k) {
        auto entry = list_entry(records, 1, k);
        if (!entry || entry->size() != static_cast<size_t>(list.entry_width)) std::abort();
        before[static_cast<size_t>(k)] = *entry;
    }
    if (list_entry(records, 1, 0) || list_entry(records, 1, 11)) std::abort();

    ListRecordBefore kept;
    auto written = write_list_entry(records, 1, place, text, kept);
    if (place < 1 || place > 10) {
        if (written) std::abort();
        return 0;
    }
    if (!written) std::abort();
    records.close_all();
    if (!open_list(records, {dos_name, list.entry_width}, 1)) std::abort();
    for (int k = 1; k <= 10; ++k) {
        // With a width of 25, a text of 40 characters keeps its first 25 and one of 3 gets 22
        // blanks.
        std::string expected = k == place ? text.substr(0, static_cast<size_t>(list.entry_width))
                                          : before[static_cast<size_t>(k)];
        if (k == place) expected.resize(static_cast<size_t>(list.entry_width), ' ');
        if (list_entry(records, 1, k).value_or("") != expected) std::abort();
    }
    records.close_all();
    return 0;
}
