// The load sequence and the readers behind it over arbitrary NC, C2, CT2, data-file, sorted-order
// and ALRM bytes: whatever the files hold, the loader either loads or names the problem, and
// nothing reads out of bounds.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "folderstore/folder_layout.h"
#include "folderstore/memo_alarm.h"
#include "folderstore/sorted_order.h"
#include "platform/files/dos_filesystem.h"
#include "platform/files/recordfile.h"
#include "platform/numbers/dos_numbers.h"

namespace fs = std::filesystem;
using namespace orvex;
using namespace orvex::folderstore;

namespace {

const fs::path& data_directory() {
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "orvex-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        fs::create_directory(fs::path(pattern) / "ORVEX");
        return fs::path(pattern) / "ORVEX";
    }();
    return dir;
}

// Writing files is most of a run's time: a file whose bytes did not change is not written
// again. The loader only reads, so nothing else appears in the directory between runs.
void put(const fs::path& dir, const char* name, const std::string& bytes) {
    static std::map<std::string, std::string> written;
    auto [at, added] = written.try_emplace(name);
    if (!added && at->second == bytes) return;
    std::ofstream(dir / name, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    at->second = bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const auto& dir = data_directory();

    // Each control file is either fuzzed or sound, so that runs also reach the steps behind a
    // sound one. A fuzzed C2 may name any file of the scratch drive.
    auto sound = in.ConsumeIntegral<std::uint8_t>();
    // The data file may be far longer than the bytes it holds (a sparse file), up to the
    // largest length a file can report.
    auto extra_length = sound & 8 ? in.ConsumeIntegralInRange<std::int64_t>(0, INT64_MAX / 2) : 0;
    std::string sound_ct2 = "10  8   " + std::string(72, ' ') + "28  2   ";
    put(dir, "NC", sound & 1 ? std::string("1   ") : in.ConsumeRandomLengthString(16));
    put(dir, "C2", sound & 2 ? std::string("C:MAIL    .F") : in.ConsumeRandomLengthString(24));
    put(dir, "CT2", sound & 4 ? sound_ct2 : in.ConsumeRandomLengthString(400));
    put(dir, "SWAPING 1", in.ConsumeRandomLengthString(64));
    put(dir, "ALRM", in.ConsumeRandomLengthString(64));
    put(dir, "MAIL.F", in.ConsumeRemainingBytesAsString());

    auto files = DosFileSystem::from_setting(dir, nullptr);
    if (!files) return 0;
    RecordFiles records(*files);
    records.set_length_call([extra_length](int number, std::int64_t host_length) {
        return number == file_number::data ? host_length + extra_length : host_length;
    });
    auto layout = load_current_folder(records);
    if (!layout) {
        if (layout.error().message.empty()) std::abort();
        return 0;
    }
    if (layout->record_length < 1 || layout->record_count < 1) std::abort();

    // Every data record as the report loops read it.
    for (std::int64_t k = 2; k <= std::min<std::int64_t>(layout->record_count, 64); ++k) {
        if (!records.read(file_number::data, k)) std::abort();
        for (int f = 1; f <= date_field; ++f) {
            auto field = records.field(file_number::data, f);
            if (!field) std::abort();
            if (f <= max_fields && field_kind(layout->field_names[f]) != FieldKind::Text) (void)decode_double(*field);
        }
        (void)is_deleted_record(*records.field(file_number::data, date_field));
    }
    if (auto order = load_sorted_order(records, layout->folder_number, layout->record_count)) {
        if (order->empty() || order->size() > static_cast<std::size_t>(max_sorted_entries) + 1) std::abort();
        for (auto entry : *order)
            if (entry > layout->record_count) std::abort();
    }
    (void)read_alarm_time(records, layout->folder_number);
    records.close_all();
    return 0;
}
