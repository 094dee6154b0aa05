// ALRM over arbitrary bytes and any folder number: the alarm time is eight bytes or an error
// number, never a read outside the record.

#include <fuzzer/FuzzedDataProvider.h>

#include "folderstore/memo_alarm.h"
#include "platform/files/dos_filesystem.h"
#include "tests/fuzz/scratch_directory.h"

using namespace orvex;
using namespace orvex::folderstore;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    fuzzing::empty_scratch_directory();
    auto folder = in.ConsumeIntegral<int>();
    fuzzing::put_file("ALRM", in.ConsumeRemainingBytesAsString());

    auto files = DosFileSystem::from_setting(fuzzing::scratch_directory(), nullptr);
    if (!files) std::abort();
    RecordFiles records(*files);
    auto time = read_alarm_time(records, folder);
    if (time) {
        if (time->size() != 8 || folder < 1) std::abort();
    } else if (folder >= 1) {
        std::abort();  // a readable ALRM gives every folder a time, zero bytes past its end
    }
    records.close_all();
    return 0;
}
