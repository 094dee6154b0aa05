#pragma once
// A data directory of the fuzz run's own, emptied before each input: TMPDIR decides where it
// lies (tools/fuzz.sh puts it in memory).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace orvex::fuzzing {

inline const std::filesystem::path& scratch_directory() {
    namespace fs = std::filesystem;
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "orvex-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        fs::create_directory(fs::path(pattern) / "ORVEX");
        return fs::path(pattern) / "ORVEX";
    }();
    return dir;
}

inline void empty_scratch_directory() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(scratch_directory(), ec))
        std::filesystem::remove_all(entry.path(), ec);
}

inline void put_file(const char* name, const std::string& bytes) {
    std::ofstream(scratch_directory() / name, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace orvex::fuzzing
