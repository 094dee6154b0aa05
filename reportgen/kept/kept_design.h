#pragma once
// A report design kept as text, so that the same report can be printed again without the
// dialogue (from a script, from cron). It holds everything that decides the printed bytes
// (heading, order, print type, format, label size, picks and spacings, the selection) and the
// folder's fields as they were when it was kept: a design whose folder has since changed is
// refused rather than printed with its columns on the wrong fields.
//
// The text form (documented in orvex-files(5)): a version line, then one item a line, then
// "end", so that a file cut short is told from a whole one. Texts are quoted; a byte outside
// printable ASCII, a quote or a backslash is written \xHH, so every byte comes back as kept
// and nothing in the file can drive a terminal that shows it.
//
//   orvex report design 1
//   kept "06-15-1991" "12:00:00"
//   folder 1 "C:SALES   .F"
//   record-length 44
//   fields 4
//   field 1 10 "Name"               field number, width, name (trailing blanks removed)
//   heading "Monthly sales"
//   order stored                    or sorted
//   print regular                   or condensed
//   format business                 or mail; mail adds "labels 3" or "labels 4", and
//   sheet "Avery 5160"              the sheet of labels its PDF was drawn on, if any
//   lines 1                         1, or 2 when the body line takes two printer lines
//   pick 1 1 2                      pick number, field number (21 the date), spacing
//   select criteria                 all, criteria, or ands
//   criterion 1 3 "10" "50"         criterion number, field, low and high as compared
//   end

#include <optional>
#include <string>
#include <string_view>

#include "folderstore/folder_layout.h"
#include "reportgen/per_field.h"
#include "reportgen/report_state.h"

namespace orvex::reportgen {

inline constexpr int kept_design_version = 1;

// The folder a design was made on, as far as it decides where the fields lie.
struct KeptFolder {
    int number = 0;
    std::string data_file_name;  // the 12 characters of C2
    int number_of_fields = 0;
    int record_length = 0;
    std::array<int, folderstore::max_fields + 1> widths{};         // 1..20
    std::array<std::string, folderstore::max_fields + 1> names{};  // 1..20, trailing blanks removed

    // The folder name as C2 gives it (characters 3-10, trailing blanks removed).
    std::string folder_name() const;
};

struct KeptDesign {
    std::string kept_date;  // "mm-dd-yyyy"
    std::string kept_time;  // "hh:mm:ss"
    KeptFolder folder;
    ReportDesign design;      // the sorted order itself is not kept: it is read when printing
    Selection selection;      // mode, ANDS mode and the criteria
    std::string label_sheet;  // a Mail Format design's sheet of labels ("" for continuous pages)
};

// The design and selection of `state` as they stand at the output choice.
KeptDesign keep_design(const ReportState& state, std::string date, std::string time);

std::string design_text(const KeptDesign& design);

enum class DesignProblem { Damaged, UnknownVersion };
struct DesignRefusal {
    DesignProblem problem;
    std::string message;  // "line 7: a pick names field 30 of a folder of 4 fields"
};

// The text form read back. Anything it does not fully understand is refused: a version of
// another number, an item it does not know, a value out of range, a file without its end.
Result<KeptDesign, DesignRefusal> read_design(std::string_view text);

// Why a kept design no longer fits the folder as it is now (a field renamed, widened, added
// or removed, another record length), or nothing when it fits.
std::optional<std::string> misfit(const KeptFolder& kept, const folderstore::FolderLayout& now);

// Puts the kept design and selection into a freshly loaded program state.
void put_design(const KeptDesign& kept, ReportState& state);

// One line that names a design for a person: format, print type, order, selection, heading.
std::string design_summary(const KeptDesign& design);

// A text as the design file quotes it: "..." with \xHH for anything but printable ASCII.
std::string quoted(std::string_view text);

}  // namespace orvex::reportgen
