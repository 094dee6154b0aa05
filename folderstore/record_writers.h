#pragma once
// The bytes of the suite's records, for whatever stands in for the suite's record editor,
// sorter and alarm setter. Numbers are written left-justified without a sign position, so
// that four digits fit a four-character field; readers take any form number from text reads.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "folderstore/folder_layout.h"
#include "platform/numbers/dos_numbers.h"

namespace orvex::folderstore {

// A whole number as the control files hold it, blank-filled to `width`; nullopt when it does
// not fit (a record length of 10000 has no four-character form).
std::optional<std::string> control_number_text(long long value, int width = 4);

// NC record 1 and C2 record 1.
std::string current_folder_record(int folder_number);
std::string data_file_record(std::string_view drive_prefix, std::string_view folder_name);

// The 88 bytes of a CT2 record; the values must already pass parse_layout_record.
std::string layout_record(const LayoutValues& values);

// A record of the data file: fields 1-20 left-justified and blank-filled (or cut) to their
// widths, field 21, then blanks to the record length. `fields` holds the stored bytes of
// fields 1..n (a money or number field's 8-byte double from encode_double).
std::string data_record(const LayoutValues& values, const std::vector<std::string>& fields,
                        std::string_view date_created);
// The same record added to the end of `out`, for a writer of many records.
void append_data_record(std::string& out, const LayoutValues& values, const std::vector<std::string>& fields,
                        std::string_view date_created);

// Field 21 of a deleted record: "**" and then, so that the creation date is not lost, the
// date "mm-dd-yyyy" as "yyyymmdd" (other dates cut to 8 characters).
std::string deleted_date_field(std::string_view date_created);
// The creation date kept in a deleted record's field 21 ("" when it kept none).
std::string date_of_deleted_record(std::string_view date_field);

// An ALRM record: bytes 1-10 (the date the alarm was set, unread by the programs), the alarm
// time and one blank. The no-alarm time sorts above every time of day, so it never comes.
inline constexpr std::string_view no_alarm_time = "99:99:99";
std::string alarm_record(std::string_view set_on, std::string_view time);

// A sorted-order record: a data-file record number (2-9999).
std::string sorted_order_record(long long record_number);

}  // namespace orvex::folderstore
