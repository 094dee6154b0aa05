// Printed mailing labels: 3 and 4 lines, Regular and Condensed Print, as the printer's bytes.

#include <gtest/gtest.h>

#include "folderstore/folder_layout.h"
#include "platform/numbers/dos_numbers.h"
#include "tests/reportgen/output_rig.h"

namespace orvex::reportgen::testing {
namespace {

// Drives the mail format through the program's own questions and compares the labels with the
// expected printer bytes. The tests first write the folder with address_folder, then send the
// answers built by mail_keys, and read the result with run.printed(). Every expected label is six
// lines long, whatever its text lines, so the labels keep one pitch. line() adds the CR LF that
// ends a printed line.
std::string line(std::string_view text) { return std::string(text) + "\r\n"; }

// The picks must hold one {Enter} for each place on the label, even an empty one: five for size
// '3', six for size '4'. With too few, the later keys would answer the wrong questions.
std::string mail_keys(bool condensed, char size, std::string_view picks) {
    std::string keys = "YA{Enter}";
    keys += condensed ? "{Down}{Enter}" : "{Enter}";
    keys += "{Down}{Enter}";  // Mail Format
    keys += size;
    keys += picks;
    keys += "{Enter}";  // "Press ENTER to continue"
    keys += "AP";
    return keys;
}

void address_folder(ReportRun& run) {
    // The deleted record stands between the two live ones, so a label printed for it would push Bo
    // Park's down and fail the whole-output comparisons.
    run.fixture.folder(1, "MAIL", {{"Name", 10}, {"Street", 12}, {"City", 8}, {"State", 2}, {"Zip", 5}, {"Paid$", 8}})
        .record({"Ann Lee", "1 Main St", "Boston", "MA", "02101", 12.5})
        .deleted_record({"Gone", "", "", "", "", 0.0})
        .record({"Bo Park", "9 Elm Rd", "Salem", "OR", "97301", 7.0})
        .current();
    run.fixture.write();
}

// Fields keep their full widths: "Boston" is padded to 8, then come a space, "MA", a space and the
// zip.
const std::string ann1 = "Ann Lee   ", ann2 = "1 Main St   ", ann3 = "Boston   MA 02101";
const std::string bo1 = "Bo Park   ", bo2 = "9 Elm Rd    ", bo3 = "Salem    OR 97301";

TEST(PrintedLabels, ThreeLineRegular) {
    ReportRun run;
    address_folder(run);
    run.keys(mail_keys(false, '3', "1{Enter}2{Enter}3{Enter}4{Enter}5{Enter}"));
    std::string label_ann = line(" " + ann1) + line(" " + ann2) + line(" " + ann3) + line("") + line("") + line("");
    std::string label_bo = line(" " + bo1) + line(" " + bo2) + line(" " + bo3) + line("") + line("") + line("");
    EXPECT_EQ(run.printed(), label_ann + label_bo + line(""));
}

TEST(PrintedLabels, ThreeLineCondensedStartsEveryLabelWithSI) {
    ReportRun run;
    address_folder(run);
    run.keys(mail_keys(true, '3', "1{Enter}2{Enter}3{Enter}4{Enter}5{Enter}"));
    // The SI code takes a line of its own, so two empty lines follow the text here instead of
    // three.
    std::string label_ann = line("\x0f") + line(" " + ann1) + line(" " + ann2) + line(" " + ann3) + line("") + line("");
    std::string label_bo = line("\x0f") + line(" " + bo1) + line(" " + bo2) + line(" " + bo3) + line("") + line("");
    EXPECT_EQ(run.printed(), label_ann + label_bo + line("") + line("\x12"));
}

TEST(PrintedLabels, FourLineRegularAndCondensedWithAMoneyFieldAsStored) {
    for (bool condensed : {false, true}) {
        ReportRun run;
        address_folder(run);
        // Name, Street, Paid$, City, State, Zip.
        run.keys(mail_keys(condensed, '4', "1{Enter}2{Enter}6{Enter}3{Enter}4{Enter}5{Enter}"));
        std::string start = condensed ? line("\x0f") : "";
        std::string end = condensed ? line("") : line("") + line("");
        std::string label = start + line(" " + ann1) + line(" " + ann2) + line(" " + encode_double(12.5)) +
                            line(" " + ann3) + end;
        std::string printed = run.printed();
        EXPECT_TRUE(printed.starts_with(label)) << "condensed " << condensed;
        // Bo Park's label has the same length because the fields are padded. What follows the
        // labels is one CR LF (2 bytes), or in condensed print that and DC2 with its CR LF (5).
        EXPECT_EQ(printed.size(), 2 * label.size() + (condensed ? 5 : 2)) << "condensed " << condensed;
    }
}

TEST(PrintedLabels, EmptyPicksLeaveEmptyPlaces) {
    ReportRun run;
    address_folder(run);
    // Picks 2 and 4 left empty.
    run.keys(mail_keys(false, '3', "1{Enter}{Enter}3{Enter}{Enter}5{Enter}"));
    // An empty pick drops the field but not the spaces around it: "Boston" has two of padding and
    // two separators before the zip.
    std::string label_ann = line(" " + ann1) + line(" ") + line(" Boston    02101") + line("") + line("") + line("");
    EXPECT_TRUE(run.printed().starts_with(label_ann)) << run.printed();
}

}  // namespace
}  // namespace orvex::reportgen::testing
