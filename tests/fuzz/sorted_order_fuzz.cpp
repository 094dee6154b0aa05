// The sorted-order file over arbitrary bytes and any record count: the entries never name a
// record past the data file's last, and their room comes from the file, never from the count.

#include <fuzzer/FuzzedDataProvider.h>

#include "folderstore/sorted_order.h"
#include "platform/files/dos_filesystem.h"
#include "tests/fuzz/scratch_directory.h"

using namespace orvex;
using namespace orvex::folderstore;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    fuzzing::empty_scratch_directory();
    auto folder = in.ConsumeIntegralInRange<int>(-3, 30);
    auto record_count = in.ConsumeIntegral<std::int64_t>();
    fuzzing::put_file(sorted_order_file_name(folder).c_str(), in.ConsumeRemainingBytesAsString());

    auto files = DosFileSystem::from_setting(fuzzing::scratch_directory(), nullptr);
    if (!files) std::abort();
    RecordFiles records(*files);
    auto order = load_sorted_order(records, folder, record_count);
    if (!order) return 0;
    if (order->empty() || order->size() > static_cast<std::size_t>(max_sorted_entries) + 1) std::abort();
    if ((*order)[0] != 0 || records.is_open(3)) std::abort();
    if (record_count < 2 && order->size() != 1) std::abort();
    for (auto entry : *order)
        if (entry != 0 && entry > record_count) std::abort();
    return 0;
}
