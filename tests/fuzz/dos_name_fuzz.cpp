// DOS names over arbitrary bytes: the parser and the resolver never name a host path outside
// the drive's mount, whatever ".", "..", blanks, slashes or control bytes the name holds.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <filesystem>

#include "platform/files/dos_filesystem.h"
#include "platform/files/dos_path.h"
#include "tests/fuzz/scratch_directory.h"

using namespace orvex;
namespace fs = std::filesystem;

namespace {

// Compares the normalised paths as text, without touching the disk. The character after the root
// must be a slash or the end; otherwise /tmp/ab would pass as lying inside /tmp/a.
bool inside(const fs::path& path, const fs::path& root) {
    auto normal = path.lexically_normal().string(), top = root.lexically_normal().string();
    return normal.compare(0, top.size(), top) == 0 && (normal.size() == top.size() || normal[top.size()] == '/');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    // Runs once per process, since the directories and the file serve all later inputs.
    static const bool made = [] {
        fs::create_directories(orvex::fuzzing::scratch_directory() / "SUB" / "DEEP");
        orvex::fuzzing::put_file("Sales.f", "x");
        return true;
    }();
    (void)made;
    std::string pattern = in.ConsumeRandomLengthString(16);
    std::string cd = in.ConsumeRandomLengthString(24);
    // Takes whatever bytes are left, so it has to come after the two strings of limited length.
    std::string name = in.ConsumeRemainingBytesAsString();

    if (auto path = parse_dos_path(name)) {
        // A name may be refused, but a parsed one must give components that each stay a single
        // step in a host path.
        for (const auto& component : path->components)
            if (component.empty() || component.find('/') != std::string::npos ||
                component.find('\0') != std::string::npos)
                std::abort();
    }
    for (unsigned char ch : normalise_component(name))
        if (ch >= 'a' && ch <= 'z') std::abort();
    (void)matches_pattern(pattern, name);

    static auto files = DosFileSystem::from_setting(orvex::fuzzing::scratch_directory(), nullptr);
    if (!files) std::abort();
    // The directory change below is made on a copy, so that one input does not move the starting
    // point of the next.
    DosFileSystem fs_copy = *files;
    // The drive is mounted one level above the data directory, so ".." may go up that far.
    const fs::path root = orvex::fuzzing::scratch_directory().parent_path();
    (void)fs_copy.change_directory(cd);
    if (!inside(fs_copy.current_host_directory(), root)) std::abort();
    if (auto host = fs_copy.resolve(name); host && !inside(*host, root)) std::abort();
    if (auto found = fs_copy.matching(pattern))
        for (const auto& entry : *found)
            if (entry.find('/') != std::string::npos) std::abort();
    return 0;
}
