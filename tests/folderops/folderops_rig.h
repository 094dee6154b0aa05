#pragma once
// folderops on the headless rig: a data directory written byte by byte (data files, the
// folder index, C2), a key script, and the screen, the beeps and the files afterwards.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "folderops/folder_program.h"
#include "tests/support/folder_fixture.h"
#include "tests/support/golden.h"
#include "tests/support/test_rig.h"

namespace orvex::folderops::testing {

using orvex::testing::row_text;
using orvex::testing::text_at;

// The name blank-filled to 8, as FOLDER1.IDX and C2 hold it.
inline std::string padded(std::string_view name) {
    std::string s(name);
    s.resize(8, ' ');
    return s;
}

class FolderopsTest : public ::testing::Test {
protected:
    // A test that runs several scripts starts each on a fresh rig (fresh_rig, then SetUp).
    std::unique_ptr<orvex::testing::TestRig> rig_holder = std::make_unique<orvex::testing::TestRig>();
    orvex::testing::TestRig& rig() { return *rig_holder; }
    const orvex::testing::TestRig& rig() const { return *rig_holder; }
    void fresh_rig() {
        rig_holder = std::make_unique<orvex::testing::TestRig>();
        SetUp();
    }

    // NAME.F, holding its own name so that a renamed file can be told from a new one.
    void data_file(std::string_view name) { rig().write_file(std::string(name) + ".F", contents_of(name)); }
    static std::string contents_of(std::string_view folder) { return "header record of " + std::string(folder); }

    // FOLDER1.IDX, "" for a free slot.
    void index(const std::vector<std::string>& names) {
        std::string bytes;
        for (const auto& n : names) bytes += padded(n);
        rig().write_file("FOLDER1.IDX", bytes);
    }
    std::string index_bytes() const { return rig().read_file("FOLDER1.IDX"); }

    void current(std::string_view name) { rig().write_file("C2", "C:" + padded(name) + ".F"); }
    std::string c2() const { return rig().read_file("C2"); }

    // Runs folderops until the script runs out (or the program ends before); its exit status.
    int run(std::string_view keys) {
        rig().keys(keys);
        return run_folderops(rig().system());
    }

    const Screen& screen() { return rig().console().screen(); }
    std::string row(int r) { return row_text(screen(), r); }
    int beeps() { return rig().device().beeps(); }
};

}  // namespace orvex::folderops::testing
