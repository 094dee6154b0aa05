#pragma once
// extras on the headless rig: a data directory with a current folder and the ORVEX2
// directory, a key script, and afterwards the screen, the beeps, the command lines the
// interpreter was given and the list files' bytes.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "extras/extras_program.h"
#include "tests/support/folder_fixture.h"
#include "tests/support/golden.h"
#include "tests/support/test_rig.h"

namespace orvex::extras::testing {

using orvex::testing::read_host_file;
using orvex::testing::row_text;
using orvex::testing::text_at;
using orvex::testing::write_host_file;

// Ten entries of a list record, each blank-filled (or cut) to the width; "" stays zero bytes,
// as an entry never written reads.
inline std::string list_record(const std::vector<std::string>& entries, size_t width) {
    std::string record(10 * width, '\0');
    for (size_t k = 0; k < entries.size() && k < 10; ++k) {
        if (entries[k].empty()) continue;
        std::string e = entries[k];
        e.resize(width, ' ');
        record.replace(k * width, width, e);
    }
    return record;
}

// Entry k (from 1) of a list file's bytes.
inline std::string entry_of(const std::string& bytes, int k, size_t width) {
    size_t at = (k - 1) * width;
    return at < bytes.size() ? bytes.substr(at, width) : std::string();
}

class ExtrasTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(orvex2());
        // MAIL: record length 60, a header and 9 data records, 600 bytes.
        orvex::testing::FolderFixture f(rig().data_dir());
        auto& mail = f.folder(1, "MAIL", {{"Name", 20}, {"City", 20}, {"St", 2}, {"Paid$", 8}});
        for (int i = 1; i <= 9; ++i) mail.record({"Name " + std::to_string(i), "Boston", "MA", 12.5 * i});
        mail.current();
        f.write();
    }

    orvex::testing::TestRig rig_;
    std::unique_ptr<ExtrasProgram> program_;
    orvex::testing::TestRig& rig() { return rig_; }

    std::filesystem::path orvex2() const { return rig_.data_dir() / "ORVEX2"; }
    void easy_lists(const std::vector<std::string>& names, const std::vector<std::string>& programs) {
        write_host_file(orvex2() / "QK.ZXZ", list_record(names, 25));
        write_host_file(orvex2() / "QK.XZX", list_record(programs, 12));
    }
    std::string easy_names() const { return read_host_file(orvex2() / "QK.ZXZ"); }
    std::string easy_programs() const { return read_host_file(orvex2() / "QK.XZX"); }
    void advanced_lists(const std::vector<std::string>& names, const std::vector<std::string>& paths,
                        const std::vector<std::string>& programs) {
        rig_.write_file("ADVN", list_record(names, 27));
        rig_.write_file("ADVAN", list_record(paths, 27));
        rig_.write_file("ADV", list_record(programs, 12));
    }

    // Types the keys at extras: the program the last run left waiting takes them, or a new
    // one from its start prompt once the last has ended. It runs until the script runs out or
    // it ends.
    void run(std::string_view keys) {
        if (!program_ || program_->wants() == Wants::End) program_ = std::make_unique<ExtrasProgram>(rig_.system());
        rig_.keys(keys);
        run_program(*program_, rig_.console());
        if (program_->wants() == Wants::End) rig_.system().close_all();
    }
    ExtrasProgram& program() { return *program_; }

    const std::vector<std::string>& lines() { return rig_.commands().lines(); }
    const Screen& screen() { return rig_.console().screen(); }
    // Row r without its trailing blanks.
    std::string row(int r) {
        std::string text = row_text(screen(), r);
        return text.erase(text.find_last_not_of(' ') + 1);
    }
    int beeps() { return rig_.device().beeps(); }
    std::string directory() { return rig_.files().current_directory('C'); }
};

}  // namespace orvex::extras::testing
