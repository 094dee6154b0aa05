/*
 * Steps the program with the keys of a script until it ends or asks for a key that the script
 * cannot give, and builds the script that designs a Business Format report.
 */
#include "tests/reportgen/output_rig.h"

namespace orvex::reportgen::testing {

void ReportRun::keys(std::string_view script, Stop stop) {
    rig.keys(script);
    for (;;) {
        Wants wants = program.wants();
        if (wants == Wants::End) return;
        std::optional<Key> key;
        if (wants == Wants::Key) {
            key = rig.console().wait_key();
            if (!key) return;
        }
        // A step that waits for no key gets an empty optional. After an error the loop goes on
        // stepping unless AfterError was asked for.
        if (auto result = program.step(key); !result) {
            program.handle_error(result.error());
            errored = true;
            if (stop == Stop::AfterError) return;
        }
    }
}

std::string business_keys(std::string_view order, std::string_view heading, bool condensed, std::string_view picks) {
    std::string keys = "Y";
    keys += order;
    keys += heading;
    keys += "{Enter}";
    keys += condensed ? "{Down}{Enter}" : "{Enter}";
    keys += "{Enter}";  // Business Format
    keys += picks;
    keys += "{Enter}";  // an empty field number ends the picks
    return keys;
}

}  // namespace orvex::reportgen::testing
