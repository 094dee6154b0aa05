#pragma once
// reportgen's program-wide state: the loaded folder layout, the user's report design, the
// typed entry, the selection and the resume point of the one key loop. Start-over resets all
// of it in one assignment (`state = ReportState{}`) and reloads the folder.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "folderstore/folder_layout.h"
#include "platform/console/line_entry.h"
#include "reportgen/per_field.h"

namespace orvex::reportgen {

// What the loop does next. Entry means: wait for a key and pass it through `take_next_key`
// (read_report_key with the rule of `input_stage`, then dispatch_key). The other waits read
// one key for a screen step of their own; the Run... points run without a key.
enum class Resume {
    Start,              // close all, reset, load the folder, first screen
    FirstQuestion,      // " Print Records, Yes or No ( Y - N )"
    OrderQuestion,      // A(s is) or P(resorted)
    Entry,              // take_next_key in `input_stage`
    LabelSize,          // (3) or (4) line labels
    LabelsContinue,     // "Press ENTER to continue"
    NoRoomAnswer,       // "Continue (Y/N)"
    AllSelect,          // All/Select prompt
    AnotherCriterion,   // " Select on another name  ( Y - N )"
    OutputChoiceDraw,   // draw the output choice, then OutputChoice
    OutputChoice,       // wait for S or P
    RunPrintedReport,   // the printed report, from its start
    RunScreenReport,    // the screen report, from its start to its first pause
    ScreenReportPause,  // a screenful written: any key goes on, Esc starts over
    EndOfRecords,       // " *** End of Records ***": a key shows the totals screen
    TotalsScreen,       // the totals screen: a key starts over
    RapidScanStart,     // "Enter # to start scan  ": the start number typed key by key
    RapidScanRecord,    // a record shown: a key shows the next, Esc ends the scan
    RapidScanEnd,       // "**** End of Records ****": a key ends the scan
    HelpPage,           // the help page shown: a key repairs the screen
    WaitThenStartOver,  // a message shown before starting over (any key or a pause)
    StartupFailed,      // a load error shown on row 25: a key ends the program
    End,
};

// What the key loop's entry waits for. The numbers are those the stages have always had
// (5, 7 and 8 do not occur); 0 before the heading screen opens.
enum class InputStage {
    None = 0,
    RegularMarked = 1,    // print-type menu, "Regular Print" marked
    CondensedMarked = 2,  // print-type menu, "Condensed Print" marked
    BusinessMarked = 3,   // format menu, "Business Format" marked
    MailMarked = 4,       // format menu, "Mail Format" marked
    Spacing = 6,          // blanks after the picked field
    FieldNumber = 9,      // number of the field to print
    Heading = 10,
    SelectField = 11,  // field to select on
    LowValue = 12,
    HighValue = 13,
};

constexpr bool is_menu_stage(InputStage s) { return s >= InputStage::RegularMarked && s <= InputStage::MailMarked; }

enum class PrintType { None = 0, Regular = 1, Condensed = 2 };
enum class ReportFormat { None = 0, Business = 1, Mail = 2 };
enum class SortedOrderFlag { Stored = 0, Sorted = 1 };
enum class LabelLines { None = 0, Three = 1, Four = 2 };
enum class TwoLineFlag { OneLine = 1, TwoLines = 2 };  // the body line needs two print lines
enum class LabelsReadyFlag { No = 0, Yes = 1 };
enum class SelectionMode { All = 1, Select = 2 };
enum class AndsMode { Off = 0, On = 1 };
enum class HelpContextFlag { Stage = 0, AllSelect = 1 };

// The typed entry of the input stages.
struct EntryField {
    std::string text;
    int position = 1;  // 1 = nothing typed yet; runs to maximum + 1
    int maximum = 0;
    int row = 1;
    int column = 1;
};

struct Criterion {
    int field = 0;    // 1 .. number of fields, or 21
    std::string low;  // upper-cased, blank-padded to the field's width; empty = free entry
    std::string high;
};

struct ReportDesign {
    std::string heading;
    SortedOrderFlag sorted_order_flag = SortedOrderFlag::Stored;
    std::vector<std::int64_t> sorted_order;  // entries 0..N
    PrintType print_type = PrintType::None;
    ReportFormat report_format = ReportFormat::None;
    PerPick<int> picks{};  // field number, 0 none
    PerPick<int> print_spacing{};
    PerPick<float> sheet_spacing{};  // condensed: / 1.6, at least 1
    int pick_count = 0;
    LabelLines label_lines = LabelLines::None;
    TwoLineFlag two_line_flag = TwoLineFlag::OneLine;
    LabelsReadyFlag labels_ready_flag = LabelsReadyFlag::No;
};

struct WorkSheetLine {
    int wrapped = 0;
    int last_name_length = 0;
    int running_total = 0;
};

struct Selection {
    SelectionMode mode = SelectionMode::All;
    AndsMode ands_mode = AndsMode::Off;
    HelpContextFlag help_context = HelpContextFlag::Stage;
    int criterion_number = 0;
    PerCriterion<Criterion> criteria{};
    std::string typed_low;
};

// Rapid-Scan: the start number typed, and the record shown.
struct RapidScan {
    LineEntry start_text;
    float record_count = 0;           // file length / record length, not rounded
    std::int64_t current_record = 0;  // record number in the data file
    // How far each of rows 18-25 was written for the record before: a value written whole
    // after "%" is wider than its picture, and the next record's must rub it out.
    std::array<std::size_t, 8> value_length{};
};

struct ReportState {
    folderstore::FolderLayout layout;
    // The working copies the designer changes in memory; the record buffer's field map keeps
    // the widths of CT2 (layout.widths) whatever condensed scaling does to these.
    PerField<float> working_widths{};
    PerField<std::string> working_names{};
    PerField<std::string> header_names{};

    ReportDesign design;
    WorkSheetLine sheet;
    Selection selection;

    EntryField entry;
    InputStage input_stage = InputStage::None;
    int last_key = 0;
    int current_pick = 0;  // p of the pick in progress
    int page_number = 1;

    RapidScan scan;
    Resume help_return = Resume::Entry;  // where the help display goes on after its repair

    Resume resume = Resume::Start;
};

}  // namespace orvex::reportgen
