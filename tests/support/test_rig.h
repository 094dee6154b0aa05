#pragma once
// The headless rig every program test runs on: a fresh temporary drive tree (drive C mounted
// at the tree, current directory C:\ORVEX = <tree>/ORVEX), a key script, a fixed clock, a
// printer that keeps its bytes and a command interpreter that records its lines.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/console/clock.h"
#include "platform/console/console.h"
#include "platform/files/dos_filesystem.h"
#include "platform/console/headless_console.h"
#include "platform/files/recordfile.h"
#include "platform/system.h"
#include "tests/support/fake_printer.h"
#include "tests/support/recording_command_interpreter.h"

namespace orvex::testing {

// The rig's clock reads 06-15-1991 12:00:00 until a test sets it.
inline constexpr ClockReading rig_clock_reading{1991, 6, 15, 12, 0, 0};

class TestRig {
public:
    explicit TestRig(std::string_view key_script = "");
    ~TestRig();  // removes the tree
    TestRig(const TestRig&) = delete;
    TestRig& operator=(const TestRig&) = delete;

    std::filesystem::path root_dir() const { return root_; }         // host path of C:\ .
    std::filesystem::path data_dir() const;                          // host path of C:\ORVEX
    void write_file(std::string_view name, std::string_view bytes);  // in data_dir
    std::string read_file(std::string_view name) const;              // "" when missing
    bool exists(std::string_view name) const;

    void keys(std::string_view script);  // more keys (KeyScript::parse syntax)

    HeadlessDevice& device() { return device_; }
    FixedClock& clock() { return clock_; }
    Console& console() { return console_; }
    DosFileSystem& files() { return files_; }
    RecordFiles& records() { return records_; }
    FakePrinter& printer() { return printer_; }
    RecordingCommandInterpreter& commands() { return commands_; }
    System& system() { return system_; }

private:
    std::filesystem::path root_;
    HeadlessDevice device_;
    FixedClock clock_;
    Console console_;
    DosFileSystem files_;
    RecordFiles records_;
    FakePrinter printer_;
    RecordingCommandInterpreter commands_;
    System system_;
};

}  // namespace orvex::testing
