// The one key loop of reportgen: which step the resume point names, and whether it needs a key.

#include "reportgen/report_program.h"

#include <chrono>

#include "reportgen/key_input.h"
#include "reportgen/kept/design_store.h"
#include "reportgen/help.h"
#include "reportgen/design/design.h"
#include "reportgen/design/rapid_scan.h"
#include "reportgen/output/output.h"
#include "reportgen/selection/selection.h"
#include "reportgen/startup.h"

namespace orvex::reportgen {

// Tells the loop what to supply before the next step(). Drawing the output choice wants nothing
// and moves on to OutputChoice, which wants a key; P then sets RunPrintedReport, which again wants
// nothing, so the report starts without a second key.
Wants ReportProgram::wants() const {
    switch (state.resume) {
    case Resume::Start:
    case Resume::OutputChoiceDraw:
    case Resume::RunPrintedReport:
    case Resume::RunScreenReport:
    // The wait is timed inside step(), so it needs no key.
    case Resume::WaitThenStartOver: return Wants::Nothing;
    case Resume::FirstQuestion:
    case Resume::OrderQuestion:
    case Resume::Entry:
    case Resume::LabelSize:
    case Resume::LabelsContinue:
    case Resume::NoRoomAnswer:
    case Resume::AllSelect:
    case Resume::AnotherCriterion:
    case Resume::OutputChoice:
    case Resume::StartupFailed:
    case Resume::ScreenReportPause:
    case Resume::EndOfRecords:
    case Resume::TotalsScreen:
    case Resume::RapidScanStart:
    case Resume::RapidScanRecord:
    case Resume::RapidScanEnd:
    case Resume::HelpPage: return Wants::Key;
    case Resume::End: return Wants::End;
    }
    return Wants::End;  // not reached: every resume point is listed above
}

// Runs the one handler the resume point names. Handlers move the program on by setting
// state.resume, so a new resume point needs a case both here and in wants().
Result<void> ReportProgram::step(std::optional<Key> key) {
    // The default Key only fills the gap when none was supplied; the steps for which wants()
    // answers Nothing do not pass k on.
    const Key k = key.value_or(Key{});
    switch (state.resume) {
    case Resume::Start: return start(*this);
    case Resume::FirstQuestion: return on_first_question_key(*this, k);
    case Resume::OrderQuestion: return on_order_question_key(*this, k);
    case Resume::Entry: return on_entry_key(*this, k);
    case Resume::LabelSize: return on_label_size_key(*this, k);
    case Resume::LabelsContinue: return on_labels_continue_key(*this, k);
    case Resume::NoRoomAnswer: return on_no_room_key(*this, k);
    case Resume::AllSelect: return on_all_select_key(*this, k);
    case Resume::AnotherCriterion: return on_another_criterion_key(*this, k);
    case Resume::OutputChoiceDraw:
        // The design is complete here, whichever output it goes to next.
        keep_last_design(*this);
        // Drawing leads to OutputChoice, and a refused key stays there, so the design is not kept
        // again and the screen is not redrawn for each wrong key.
        return draw_output_choice(*this);
    case Resume::OutputChoice: return on_output_choice_key(*this, k);
    // The whole report runs within this one step. It resets the page number and totals itself, so
    // it can be stepped again after an error.
    case Resume::RunPrintedReport: return run_printed_report(*this);
    case Resume::RunScreenReport: return run_screen_report(*this);
    case Resume::ScreenReportPause: return on_screen_pause_key(*this, k);
    case Resume::EndOfRecords: return on_end_of_records_key(*this, k);
    case Resume::TotalsScreen: return on_totals_key(*this, k);
    case Resume::RapidScanStart: return on_rapid_scan_start_key(*this, k);
    case Resume::RapidScanRecord: return on_rapid_scan_record_key(*this, k);
    case Resume::RapidScanEnd: return on_rapid_scan_end_key(*this, k);
    case Resume::HelpPage: return on_help_page_key(*this, k);
    case Resume::WaitThenStartOver:
        // A message shown before starting over stays readable for a moment.
        console().pause(std::chrono::milliseconds(1500));
        start_over(*this);
        return {};
    case Resume::StartupFailed: return on_startup_failed_key(*this, k);
    // The resume point stays at End, so a further step changes nothing.
    case Resume::End: return {};
    }
    return {};
}

int run_reportgen(System& system, std::shared_ptr<const LabelSheetJob> label_sheet) {
    // The lambda moves from the captured parameter, so only its first call hands over the label
    // sheet; a second would pass an empty pointer.
    return run_to_end<ReportProgram>(system, [&](ReportProgram& p) { p.label_sheet = std::move(label_sheet); });
}

}  // namespace orvex::reportgen
