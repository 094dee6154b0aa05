// The text form of a kept report design: written and read back exactly, damaged files and
// other versions refused with the line that says why, and a folder whose fields changed
// told from one that still fits.

#include "reportgen/kept/kept_design.h"

#include <gtest/gtest.h>

namespace orvex::reportgen {
namespace {

// SALES: Name (10), City (8), Paid$ (8), Qty# (8); a Condensed Mail Format design on it with
// criteria whose values hold every kind of byte a criterion can hold.
KeptDesign sample() {
    KeptDesign k;
    k.kept_date = "06-15-1991";
    k.kept_time = "12:00:00";
    k.folder.number = 3;
    k.folder.data_file_name = "C:SALES   .F";
    k.folder.number_of_fields = 4;
    // The four widths add up to 34, so 10 bytes of the 44 are spare. Tests below depend on that
    // gap: widening City to 30 gives 56 and is refused, while 12 gives 38 and still fits.
    k.folder.record_length = 44;
    // Slot 0 is a placeholder here and in the names, so a field's number is also its index.
    k.folder.widths = {0, 10, 8, 8, 8};
    k.folder.names = {"", "Name", "City", "Paid$", "Qty#"};
    ReportDesign& d = k.design;
    // The quote, backslash, delete and tab must each come out escaped. A heading of plain letters
    // would leave the escaping untested.
    d.heading = "Sales \"East\" \\ \x7f\t";
    d.sorted_order_flag = SortedOrderFlag::Sorted;
    d.print_type = PrintType::Condensed;
    d.report_format = ReportFormat::Mail;
    d.labels_ready_flag = LabelsReadyFlag::Yes;
    d.label_lines = LabelLines::Four;
    d.two_line_flag = TwoLineFlag::TwoLines;
    d.picks[1] = 1;
    // 21 is the top of the range the reader allows for a pick and must survive the round trip
    // although the folder has 4 fields. A pick of 5 is refused below.
    d.picks[2] = 21;
    d.picks[4] = 2;  // pick 3 left empty: an empty place on the label
    // The highest spacing the reader takes; the damaged cases try 71.
    d.print_spacing[1] = 70;
    k.selection.mode = SelectionMode::Select;
    k.selection.ands_mode = AndsMode::On;
    // Criterion values are filled with blanks to the width of their field: 8 for City here, 10 for
    // Name in the next one.
    k.selection.criteria[1] = {2, "NY      ", "NY      "};
    k.selection.criteria[2] = {1, "A\x1f\x7f\x0c      ", "Z         "};
    k.label_sheet = "Avery 5160";
    return k;
}

// Builds the layout a folder would have if nothing had changed since the design was kept, as the
// starting point for the misfit cases.
folderstore::FolderLayout layout_of(const KeptFolder& f) {
    folderstore::FolderLayout now;
    now.folder_number = f.number;
    now.data_file_name = f.data_file_name;
    now.number_of_fields = f.number_of_fields;
    now.record_length = f.record_length;
    for (int k = 1; k <= folderstore::max_fields; ++k) {
        now.widths[k] = f.widths[k];
        // Layout names carry their fill, kept names do not: "City" at width 8 gains 4 blanks. A
        // name must not be longer than its width, or the unsigned subtraction wraps to a huge
        // count.
        now.field_names[k] = f.names[k] + std::string(static_cast<size_t>(f.widths[k]) - f.names[k].size(), ' ');
    }
    return now;
}

TEST(KeptDesign, TextRoundTripsEveryItemAndByte) {
    KeptDesign k = sample();
    std::string text = design_text(k);
    EXPECT_TRUE(text.starts_with("orvex report design 1\n")) << text;
    EXPECT_TRUE(text.ends_with("\nend\n")) << text;
    // Readable: the heading is quoted with its odd bytes escaped and nothing raw.
    EXPECT_NE(text.find("heading \"Sales \\x22East\\x22 \\x5c \\x7f\\x09\"\n"), std::string::npos) << text;
    // Newline is the one byte allowed outside 32 to 126, so the file stays plain text whatever the
    // heading and criteria hold.
    for (unsigned char ch : text) EXPECT_TRUE(ch == '\n' || (ch >= 32 && ch < 127)) << int(ch);

    auto back = read_design(text);
    ASSERT_TRUE(back) << back.error().message;
    // Equal texts cover every item that gets written, but an item lost by the writer would be
    // absent from both. The checks on single fields after this catch such a loss.
    EXPECT_EQ(design_text(*back), text);
    EXPECT_EQ(back->design.heading, k.design.heading);
    EXPECT_EQ(back->selection.criteria[2].low, k.selection.criteria[2].low);
    EXPECT_EQ(back->design.picks, k.design.picks);
    EXPECT_EQ(back->design.labels_ready_flag, LabelsReadyFlag::Yes);
    EXPECT_EQ(back->selection.ands_mode, AndsMode::On);
    EXPECT_EQ(back->folder.folder_name(), "SALES");
    EXPECT_NE(text.find("\nlabels 4\nsheet \"Avery 5160\"\n"), std::string::npos) << text;
    EXPECT_EQ(back->label_sheet, "Avery 5160");
}

// The sample's sheet name stays set here. As the reader refuses "sheet" outside Mail Format, a
// successful read also shows that the writer left it out.
TEST(KeptDesign, BusinessFormatInStoredOrderWithAllRecords) {
    KeptDesign k = sample();
    k.design.report_format = ReportFormat::Business;
    k.design.labels_ready_flag = LabelsReadyFlag::No;
    k.design.label_lines = LabelLines::None;
    k.design.sorted_order_flag = SortedOrderFlag::Stored;
    k.design.print_type = PrintType::Regular;
    // A fresh Selection drops the sample's criteria and goes back to its default mode, which the
    // last check expects to be All.
    k.selection = Selection{};
    std::string text = design_text(k);
    EXPECT_EQ(text.find("labels"), std::string::npos) << text;
    auto back = read_design(text);
    ASSERT_TRUE(back) << back.error().message;
    EXPECT_EQ(design_text(*back), text);
    EXPECT_EQ(back->selection.mode, SelectionMode::All);
}

// Replaces the first line of `text` that begins with `item` by `with` ("" drops it).
std::string changed(std::string text, std::string_view item, std::string_view with) {
    // The leading newline ties the match to the start of a line, so the version line, which has
    // none before it, can't be replaced this way.
    size_t at = text.find("\n" + std::string(item));
    // A misspelt item leaves the text intact, and the refusal test then fails because a good
    // design is read without error.
    if (at == std::string::npos) return text;
    size_t end = text.find('\n', at + 1);
    // The count end - at, taken from at + 1, covers the line and its own newline. Dropping an item
    // therefore leaves no blank line behind.
    text.replace(at + 1, end - at, with.empty() ? "" : std::string(with) + "\n");
    return text;
}

TEST(KeptDesign, DamagedFilesAreRefusedWithTheirReason) {
    // Each case below starts from this valid text and spoils one thing, apart from the first two
    // and the Business one, so the expected reason is the one that applies.
    const std::string good = design_text(sample());
    struct Case {
        std::string text;
        std::string_view reason;
    } cases[] = {
        {"", "empty"},
        {"heading \"x\"\nend\n", "no version line"},               // not a design at all
        {good.substr(0, good.find("\nselect") + 1), "cut short"},  // cut at a line end
        {good.substr(0, good.size() - 4), "cut short"},            // "end" missing
        {good + "pick 9 1 1\n", "nothing may follow"},             // bytes after the end
        {changed(good, "heading", "heading \"open"), "quoted text is damaged"},
        {changed(good, "heading", "heading \"\\xZZ\""), "quoted text is damaged"},
        {changed(good, "heading", "heading \"" + std::string(66, 'x') + "\""), "longer than 65"},
        {changed(good, "heading", "colour blue"), "no item"},
        // What no key types into the entry, such as an escape sequence bound for the printer.
        {changed(good, "heading", "heading \"\\x1b[2J\\x1b]0;PWNED\\x07\""), "the heading holds \"\\x1b\", which no"},
        {changed(good, "heading", "heading \"caf\\x82\""), "the heading holds \"\\x82\""},
        {changed(good, "criterion 1", "criterion 1 2 \"\\x00\" \"B\""), "the low value holds \"\\x00\""},
        {changed(good, "criterion 1", "criterion 1 2 \"A\" \"\\x1b[0m\""), "the high value holds \"\\x1b\""},
        {changed(good, "print", "print tiny"), "does not know"},
        {changed(good, "print", ""), "\"print\" is missing"},
        {changed(good, "labels", ""), "needs \"labels\""},
        {changed(changed(good, "labels", ""), "format", "format business"), "\"sheet\" belongs to Mail Format only"},
        {changed(good, "pick 1", "pick 1 5 1"), "names field 5 of a folder of 4"},
        {changed(good, "pick 1", "pick 1 1 71"), "from 0 to 70"},
        {changed(good, "pick 1", "pick 1 -1 1"), "from 0 to 21"},
        {changed(good, "criterion 1", "criterion 1 9 \"A\" \"B\""), "criterion 1 names field 9"},
        {changed(good, "field 2", "field 2 30 \"City\""), "exceed the record length"},
        {changed(good, "field 2", "field 2 2 \"City\""), "longer than 2"},
        {changed(good, "fields", "fields 4\nfields 4"), "given twice"},
        {changed(good, "pick 2", "pick 1 1 1"), "pick 1 is given twice"},
        {changed(good, "folder", "folder 0 \"C:SALES   .F\""), "from 1 to 32767"},
    };
    for (const Case& c : cases) {
        auto r = read_design(c.text);
        // Stops at the first text wrongly accepted, since there is no error to look at in a
        // successful result.
        ASSERT_FALSE(r) << c.text;
        EXPECT_EQ(r.error().problem, DesignProblem::Damaged) << c.text;
        EXPECT_NE(r.error().message.find(c.reason), std::string::npos) << r.error().message << "\n" << c.text;
    }
}

TEST(KeptDesign, AnotherVersionIsRefusedAsUnknown) {
    std::string text = design_text(sample());
    // Only the first line changes and its newline stays. The rest is still valid, so the version
    // alone causes the refusal, reported as a different problem from damage.
    text.replace(0, text.find('\n'), "orvex report design 2");
    auto r = read_design(text);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().problem, DesignProblem::UnknownVersion);
    EXPECT_NE(r.error().message.find("version 2"), std::string::npos) << r.error().message;
}

TEST(KeptDesign, MisfitNamesTheFirstChangeOfTheFolder) {
    const KeptFolder kept = sample().folder;
    EXPECT_EQ(misfit(kept, layout_of(kept)), std::nullopt);
    // A name written with its fill (by hand) is the same name.
    auto filled = read_design(changed(design_text(sample()), "field 2", "field 2 8 \"City    \""));
    ASSERT_TRUE(filled) << filled.error().message;
    EXPECT_EQ(misfit(filled->folder, layout_of(kept)), std::nullopt);

    struct Case {
        std::string_view what;
        // Lambdas without captures convert to this plain function pointer.
        void (*change)(folderstore::FolderLayout&);
        std::string_view reason;
    } cases[] = {
        {"widened",
         [](folderstore::FolderLayout& n) {
             // Width and filled name change together, as they would in a real layout. The record
             // length stays 44, so the field is the only difference to report, and its name is
             // quoted without the fill.
             n.widths[2] = 12;
             n.field_names[2] = "City        ";
         },
         "field 2 was \"City\", 8 wide, and is now \"City\", 12 wide"},
        {"renamed", [](folderstore::FolderLayout& n) { n.field_names[1] = "Client    "; }, "field 1 was \"Name\""},
        {"added",
         [](folderstore::FolderLayout& n) { n.number_of_fields = 5; },
         "made for 4 fields and the folder now has 5"},
        {"longer records", [](folderstore::FolderLayout& n) { n.record_length = 60; }, "44 bytes long and are now 60"},
    };
    for (const Case& c : cases) {
        // A new layout for every case keeps one change from leaking into the next.
        folderstore::FolderLayout now = layout_of(kept);
        c.change(now);
        auto why = misfit(kept, now);
        ASSERT_TRUE(why) << c.what;
        EXPECT_NE(why->find(c.reason), std::string::npos) << c.what << ": " << *why;
    }
}

}  // namespace
}  // namespace orvex::reportgen
