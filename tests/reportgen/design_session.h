#pragma once
// reportgen on the headless rig, driven by key scripts from its start. `keys` feeds more keys
// and runs the loop until the script has run out; the program then waits where it stopped, so
// a test can look at the screen and the state and go on with more keys.

#include <memory>
#include <string_view>

#include "platform/program_loop.h"
#include "reportgen/report_program.h"
#include "tests/support/folder_fixture.h"
#include "tests/support/test_rig.h"

namespace orvex::reportgen::testing {

using orvex::testing::FieldSpec;
using orvex::testing::FolderFixture;

class DesignSession {
public:
    DesignSession() : fixture_(rig_.data_dir()), program_(rig_.system()) {}

    FolderFixture& fixture() { return fixture_; }
    orvex::testing::TestRig& rig() { return rig_; }
    ReportProgram& program() { return program_; }
    ReportState& state() { return program_.state; }
    const Screen& screen() { return rig_.console().screen(); }
    int beeps() const { return const_cast<DesignSession*>(this)->rig_.device().beeps(); }

    DesignSession& keys(std::string_view script) {
        rig_.keys(script);
        run_program(program_, rig_.console());
        return *this;
    }

    bool ended() const { return program_.state.resume == Resume::End; }

private:
    orvex::testing::TestRig rig_;
    FolderFixture fixture_;
    ReportProgram program_;
};

// Folder 1, MAIL, of seven fields (a money and a number field among them) with two records.
// Both folders have an alarm that is not due on the rig's clock.
void write_seven_field_folder(FolderFixture& f, const char* alarm = "23:59:59");  // nullptr: no ALRM
// Folder 2, CLIENTS, of twelve fields.
void write_twelve_field_folder(FolderFixture& f);

// From the first question to the heading entry, records in stored order.
inline constexpr std::string_view to_layout = "YA";

}  // namespace orvex::reportgen::testing
