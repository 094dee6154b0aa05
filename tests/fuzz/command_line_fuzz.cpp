// Command lines over arbitrary bytes, as the switcher's lists hand them to the interpreter:
// the words hold no blank and no zero byte, the drive and CD commands keep every directory
// inside its drive, and a failed one changes nothing.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <filesystem>

#include "platform/commands/command_words.h"
#include "platform/commands/dos_builtins.h"
#include "platform/commands/program_lookup.h"
#include "platform/console/clock.h"
#include "platform/console/console.h"
#include "platform/console/headless_console.h"
#include "platform/files/dos_filesystem.h"
#include "tests/fuzz/scratch_directory.h"

using namespace orvex;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool made = [] {
        fs::create_directories(orvex::fuzzing::scratch_directory() / "ORVEX2");
        fs::create_directories(orvex::fuzzing::scratch_directory().parent_path() / "GAMES");
        return true;
    }();
    (void)made;
    static auto files = DosFileSystem::from_setting(orvex::fuzzing::scratch_directory(), nullptr);
    if (!files) std::abort();
    std::string line(reinterpret_cast<const char*>(data), size);

    std::string_view text = command_text(line);
    if (text.find('\0') != std::string_view::npos) std::abort();
    auto words = split_command_words(text);
    if (!text.empty() && words.empty()) std::abort();  // the interpreter takes the first word
    for (const auto& word : words)
        if (word.empty() || word.find_first_of(" \t") != std::string::npos) std::abort();

    HeadlessDevice device;
    FixedClock clock({});
    Console console(device, clock);
    DosFileSystem fs_copy = *files;
    const fs::path root = orvex::fuzzing::scratch_directory().parent_path();
    auto before = fs_copy.current_directory('C');
    bool builtin = run_builtin_command(text, fs_copy, console);
    auto here = fs_copy.current_host_directory().lexically_normal().string();
    if (here.compare(0, root.string().size(), root.string()) != 0) std::abort();
    if (!builtin && fs_copy.current_directory('C') != before) std::abort();
    if (!builtin && !text.empty()) (void)find_program(words.front(), fs_copy);
    return 0;
}
