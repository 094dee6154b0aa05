#pragma once
// One program through every damaged directory (damaged_directories.h): its key scripts run
// on a fresh rig per case, each script followed by the way out until the program has ended.

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "folderstore/data_directory_check.h"
#include "platform/program_loop.h"
#include "tests/support/damaged_directories.h"
#include "tests/support/golden.h"
#include "tests/support/test_rig.h"

namespace orvex::testing {

struct DamagedRunOptions {
    const char* program;               // its name, as the start check says it
    std::vector<std::string> scripts;  // each from a fresh start of the program
    std::string way_out;               // keys sent one at a time until it ends
    // A change (a line of tree_changes) that the program makes on purpose in a case.
    std::function<bool(std::string_view case_name, std::string_view change)> expected =
        [](std::string_view, std::string_view) { return false; };
};

// Returns the number of cases run.
template <class Program>
int run_through_damaged_directories(const DamagedRunOptions& options) {
    int cases = 0;
    for (const DamagedDirectory& c : damaged_directories()) {
        ++cases;
        TestRig rig;
        write_sound_directory(rig.data_dir());
        c.damage(rig.data_dir());
        const auto before = tree_snapshot(rig.root_dir());
        std::string raw;
        rig.device().on_present([&](const Screen& screen) {
            if (raw.empty()) raw = raw_control_bytes(screen);
        });
        // As on the host: a directory without its control files is refused with a message.
        if (auto refusal = folderstore::start_refusal(rig.files(), options.program)) {
            EXPECT_FALSE(refusal->empty()) << c.name;
            EXPECT_EQ(tree_changes(before, tree_snapshot(rig.root_dir())), "") << c.name;
            continue;
        }
        for (const std::string& script : options.scripts) {
            Program program(rig.system());
            rig.keys(script);
            run_program(program, rig.console());
            for (const auto& item : KeyScript::parse(options.way_out).items_) {
                if (program.wants() == Wants::End) break;
                rig.device().feed(KeyScript().key(item.key));
                run_program(program, rig.console());
            }
            EXPECT_EQ(program.wants(), Wants::End) << c.name << ", keys " << script << "\n"
                                                   << screen_picture(rig.console().screen());
            rig.system().close_all();
        }
        EXPECT_EQ(raw, "") << c.name << ": raw control bytes would reach the terminal";
        std::string unexpected;
        const std::string changes = tree_changes(before, tree_snapshot(rig.root_dir()));
        for (size_t at = 0, end; at < changes.size(); at = end + 1) {
            end = changes.find('\n', at);
            std::string_view line(changes.data() + at, end - at);
            if (!options.expected(c.name, line)) unexpected += std::string(line) + "\n";
        }
        EXPECT_EQ(unexpected, "") << c.name;
    }
    return cases;
}

}  // namespace orvex::testing
