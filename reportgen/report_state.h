#pragma once
// reportgen's program-wide state: the loaded folder layout, the user's report design, the
// typed entry, the selection and the resume point of the one key loop. Start-over resets all
// of it in one assignment (`state = ReportState{}`) and reloads the folder.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "folderstore/folder_layout.h"

namespace orvex::reportgen {

// What the loop does next. Entry means: wait for a key and pass it through `take_next_key`
// (read_report_key with the rule of `input_stage`, then dispatch_key). The other waits read
// one key for a screen step of their own; the Run... points run without a key.
enum class Resume {
    Start,             // close all, reset, load the folder, first screen
    FirstQuestion,     // " Print Records, Yes or No ( Y - N )"
    OrderQuestion,     // A(s is) or P(resorted)
    Entry,             // take_next_key in `input_stage`
    LabelSize,         // (3) or (4) line labels
    LabelsContinue,    // "Press ENTER to continue"
    NoRoomAnswer,      // "Continue (Y/N)"
    AllSelect,         // All/Select prompt
    AnotherCriterion,  // " Select on another name  ( Y - N )"
    OutputChoiceDraw,  // draw the output choice, then OutputChoice
    OutputChoice,      // wait for S or P
    RunPrintedReport,  // the printed report, from its start
    WaitThenStartOver, // a message shown before starting over (any key or a pause)
    StartupFailed,     // a load error shown on row 25: a key ends the program
    End,
};

// The typed entry of the input stages.
struct EntryField {
    std::string text;
    int position = 1;  // 1 = nothing typed yet; runs to maximum + 1
    int maximum = 0;
    int row = 1;
    int column = 1;
};

struct Criterion {
    int field = 0;           // 1 .. number of fields, or 21
    std::string low;         // upper-cased, blank-padded to the field's width; empty = free entry
    std::string high;
};

struct ReportDesign {
    std::string heading;
    int sorted_order_flag = 0;              // 1: the folder's sorted order
    std::vector<std::int64_t> sorted_order; // entries 0..N
    int print_type = 0;                     // 1 Regular, 2 Condensed
    int report_format = 0;                  // 1 Business, 2 Mail
    std::array<int, 22> picks{};            // 1..21: field number, 0 none
    std::array<int, 22> print_spacing{};    // 1..21
    std::array<float, 22> sheet_spacing{};  // 1..21 (condensed: / 1.6, at least 1)
    int pick_count = 0;
    int label_lines = 0;                    // 1: 3-line labels, 2: 4-line labels
    int two_line_flag = 1;
    int labels_ready_flag = 0;
};

struct WorkSheetLine {
    int wrapped = 0;
    int last_name_length = 0;
    int running_total = 0;
};

struct Selection {
    int mode = 1;        // 1 All, 2 Select
    int ands_mode = 0;
    int help_context = 0;
    int criterion_number = 0;
    std::array<Criterion, 22> criteria{};  // 1..21
    std::string typed_low;
};

struct ReportState {
    folderstore::FolderLayout layout;
    // The working copies the designer changes in memory; the record buffer's field map keeps
    // the widths of CT2 (layout.widths) whatever condensed scaling does to these.
    std::array<float, 22> working_widths{};
    std::array<std::string, 22> working_names{};
    std::array<std::string, 22> header_names{};

    ReportDesign design;
    WorkSheetLine sheet;
    Selection selection;

    EntryField entry;
    int input_stage = 0;
    int last_key = 0;
    int current_pick = 0;   // p of the pick in progress
    int page_number = 1;

    Resume resume = Resume::Start;
};

}  // namespace orvex::reportgen
