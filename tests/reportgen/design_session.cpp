/*
 * Builds the two stock folders that the design and help tests run on. Each function describes its
 * fields and records to the fixture, makes the folder current and then calls write(), which has to
 * come last and before any keys are fed. Field numbers typed in the key scripts follow the order
 * of the field lists here.
 */
#include "tests/reportgen/design_session.h"

namespace orvex::reportgen::testing {

void write_seven_field_folder(FolderFixture& f, const char* alarm) {
    auto& folder =
        f.folder(1,
                 "MAIL",
                 {{"Name", 20}, {"Street", 25}, {"City", 15}, {"State", 2}, {"Zip", 5}, {"Paid$", 8}, {"Qty#", 8}})
            .record({"Smith", "1 Main St", "Boston", "MA", "02101", 12.5, 3})
            .record({"Jones", "9 Elm Rd", "Salem", "OR", "97301", 1000.0, 12})
            .current();
    // The alarm is added apart from the chain so that a null pointer can leave it out.
    if (alarm) folder.alarm(alarm);
    f.write();
}

void write_twelve_field_folder(FolderFixture& f) {
    f.folder(2,
             "CLIENTS",
             {{"Company", 20},
              {"Contact", 15},
              {"Phone", 12},
              {"Fax", 12},
              {"Street", 25},
              {"City", 15},
              {"State", 2},
              {"Zip", 10},
              {"Country", 10},
              {"Since", 8},
              {"Balance$", 8},
              {"Orders#", 8}})
        .record({"Acme",
                 "R. Runner",
                 "555-0100",
                 "555-0101",
                 "1 Desert Way",
                 "Tucson",
                 "AZ",
                 "85701",
                 "USA",
                 "1988",
                 250.0,
                 4})
        .alarm("23:59:59")
        .current();
    f.write();
}

}  // namespace orvex::reportgen::testing
