#pragma once
// One CSV cell as a folder stores it, a function per kind of cell, so that any reader of CSV
// rows checks values the same way. A failure's message names the value but not where it
// stands: the caller adds the line and column.

#include <string>
#include <string_view>

#include "folderstore/folder_layout.h"
#include "orvexdb/data_directory.h"
#include "orvexdb/text_codec.h"

namespace orvex::orvexdb {

// A cell without the blanks and tabs around it, as every kind of cell is read.
std::string trimmed(std::string_view s);

// How a date written with slashes or dots orders its day and month: 12/31/2026 (the suite's
// own order) or 31/12/2026, 31.12.2026.
enum class DateOrder { MonthFirst, DayFirst };

// A two-digit year yy is 20yy below this year's last two digits, else 19yy: 1/5/26 is 2026,
// 1/5/75 is 1975.
inline constexpr int two_digit_years_from = 1950;

// A Date Created as "mm-dd-yyyy". Accepts that form, ISO "yyyy-mm-dd", and the forms
// spreadsheets write in CSV: month and day of one or two digits with slashes or dots, the
// year of four digits or two (12/31/2026, 1/5/26; day first with DateOrder::DayFirst), blanks
// around any of them; a date that does not exist (13-45-2024, 02-30-2025) is refused. An
// empty cell gives an empty string: the caller's default date applies.
Outcome<std::string> date_created_value(std::string_view cell, DateOrder order = DateOrder::MonthFirst);

// A money or number value as spreadsheets write them: 12.50, -3, 1e3, 1,234.50 (thousands
// separators in groups of three before the point), a leading $ (-$5, $-5), and a leading
// minus or parentheses for negatives ((12.50), ($12.50)). An empty cell is 0. A value the
// programs could not print and total exactly is refused: more than exact_digits significant
// digits, or (without its sign) 10^13 or more in a money field, 10^15 or more in a number field.
inline constexpr std::size_t exact_digits = 15;
Outcome<double> number_value(std::string_view cell, folderstore::FieldKind kind);

// A text value in code page 437 with the trailing blanks removed (they are the field's fill;
// leading ones are kept).
Outcome<Cp437Text> text_value(std::string_view cell, Transliteration mode);
// The same into `out`, whose room is kept from cell to cell; true when a character was
// transliterated.
Outcome<bool> text_value(std::string_view cell, Transliteration mode, std::string& out);

// The accepted forms, for the help text and for the messages that refuse a value.
inline constexpr std::string_view date_forms = "mm-dd-yyyy, yyyy-mm-dd or m/d/yyyy";
inline constexpr std::string_view day_first_forms = "mm-dd-yyyy, yyyy-mm-dd or d/m/yyyy";

}  // namespace orvex::orvexdb
